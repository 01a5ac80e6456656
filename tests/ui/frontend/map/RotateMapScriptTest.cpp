/*
 * Feeds touches to a RotateMapScript and checks how far its object turns. Swipe plays one finger
 * from touch to lift, a frame for each phase or move, and Angle reads the rotation back as signed
 * degrees. One test follows a vertical swipe into its easing, the other a sideways swipe that ends
 * without any.
 */
#include "ui/frontend/map/RotateMapScript.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class RotateMapScriptTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        globe = Engine::GameObject::Create("Globe")->AddComponent<RotateMapScript>();
    }
    // One finger down at (100, 100), moved by `by` over `moves` frames, then lifted.
    void Swipe(Engine::Vector2 by, int moves)
    {
        Engine::Vector2 at{100.0f, 100.0f};
        Engine::Input::FeedTouch(0, Engine::TouchPhase::Began, at);
        Frames(1);
        for (int i = 0; i < moves; ++i) {
            // `by` is the step of one frame, not the whole way: {0, 10} over 3 moves ends at (100,
            // 130).
            at += by;
            Engine::Input::FeedTouch(0, Engine::TouchPhase::Moved, at);
            Frames(1);
        }
        Engine::Input::FeedTouch(0, Engine::TouchPhase::Ended, at);
        Frames(1);
    }
    float Angle(int axis) const
    {
        const Engine::Vector3 e = globe->transform().eulerAngles();
        const float a = axis == 0 ? e.x : e.y;
        // Euler angles are read as 0 to 360, so a turn the other way is brought below zero: 342
        // becomes -18.
        return a > 180.0f ? a - 360.0f : a;
    }
    RotateMapScript* globe = nullptr;
};

}  // namespace

TEST_F(RotateMapScriptTest, AnUpwardSwipeTurnsAboutTheSideAxisAndEasesOnAfterTheLift)
{
    Swipe({0.0f, 10.0f}, 3);
    EXPECT_TRUE(globe->isMovingUp);
    EXPECT_TRUE(globe->shouldEase);
    // 0.3 of a degree per unit moved, and the first eased step of 3 on the lift.
    EXPECT_NEAR(Angle(0), 9.0f + 3.0f, 1e-2f);
    const Engine::Vector3 lifted = globe->transform().forward();
    Frames(60);
    EXPECT_FALSE(globe->shouldEase);
    const Engine::Vector3 eased = globe->transform().forward();
    // Both vectors have length one, so a dot product under 0.99 means they are more than about 8
    // degrees apart.
    EXPECT_LT(Engine::Vector3::Dot(lifted, eased), 0.99f) << "the turn went on a little";
    EXPECT_NEAR(eased.x, 0.0f, 1e-4f) << "about the side axis only: sideways turning is off by default";
}

TEST_F(RotateMapScriptTest, WithBothAxesTheLastMovementChoosesOneAndNothingEases)
{
    globe->allowHorizontal = true;
    Swipe({10.0f, 0.0f}, 3);
    EXPECT_TRUE(globe->horizontal);
    EXPECT_TRUE(globe->isMovingRight);
    // Three moves of 10 make 30 units, so this works out at 0.6 of a degree per unit, twice the
    // rate about the side axis.
    EXPECT_NEAR(Angle(1), -18.0f, 1e-2f);
    const float afterSwipe = Angle(1);
    Frames(60);
    EXPECT_NEAR(Angle(1), afterSwipe, 1e-3f);
}
