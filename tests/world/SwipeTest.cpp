/*
 * Drives a Swipe component with fed mouse and touch input, one frame at a time, and reads its
 * flags, tap and drag vector after each frame. Input is fed before the frame that consumes it, so
 * each check sees the result of the latest frame. The input state is static and shared by the
 * tests, so the fixture resets it on both sides of each one. The last test lets a
 * SwipeControlsTest read the same component and follows the object it moves.
 */
#include "world/Swipe.h"
#include "world/SwipeControlsTest.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using Engine::Input;
using Engine::Vector2;

class SwipeTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Input::Reset();
        swipe = Engine::GameObject::Create("Swipe")->AddComponent<Swipe>();
        Frames(1);
    }
    void TearDown() override
    {
        // Some tests end with the button still down; without this reset that press would reach
        // whatever test runs next.
        Input::Reset();
        EngineFixture::TearDown();
    }

    void Press(Vector2 at)
    {
        Input::FeedMousePosition(at);
        Input::FeedMouseButton(0, true);
        Frames(1);
    }
    void MoveTo(Vector2 at)
    {
        Input::FeedMousePosition(at);
        Frames(1);
    }
    // Which swipe flag is up: "left", "right", "up", "down", "" for none.
    std::string Flag() const
    {
        // The order matters only if two flags were up at once: the first match would hide the
        // other.
        if (swipe->SwipeLeft()) return "left";
        if (swipe->SwipeRight()) return "right";
        if (swipe->SwipeUp()) return "up";
        if (swipe->SwipeDown()) return "down";
        return "";
    }

    Swipe* swipe = nullptr;
};

}  // namespace

TEST_F(SwipeTest, ADragPastTheDeadZoneIsNamedByItsLongerAxisAndATieIsVertical)
{
    struct Case {
        Vector2 drag;
        const char* flag;
    };
    // The default dead zone is 1 and the limit itself is still inside it: a length of 1.0 gives no
    // flag, 1.01 does. For {-2, 0.5} the x part is longer, so its sign gives "left"; {2, 2} is a
    // tie, so the sign of y gives "up".
    for (const Case c : {Case{{1.0f, 0.0f}, ""}, Case{{0.0f, -1.0f}, ""}, Case{{1.01f, 0.0f}, "right"},
                         Case{{-2.0f, 0.5f}, "left"}, Case{{0.3f, 2.0f}, "up"}, Case{{0.0f, -2.0f}, "down"},
                         Case{{2.0f, 2.0f}, "up"}, Case{{-2.0f, -2.0f}, "down"}, Case{{3.0f, -1.0f}, "right"}}) {
        Press({100.0f, 100.0f});
        EXPECT_TRUE(swipe->Tap());
        MoveTo({100.0f + c.drag.x, 100.0f + c.drag.y});
        EXPECT_EQ(Flag(), c.flag) << c.drag.x << ", " << c.drag.y;
        EXPECT_FALSE(swipe->Tap());
        // The release lets the next case start a new drag from its own press point.
        Input::FeedMouseButton(0, false);
        Frames(1);
    }
}

TEST_F(SwipeTest, ASwipeLastsOneFrameAndEndsTheDrag)
{
    Press({10.0f, 10.0f});
    MoveTo({30.0f, 10.0f});
    EXPECT_TRUE(swipe->SwipeRight());
    EXPECT_FALSE(swipe->IsDragging());
    EXPECT_EQ(swipe->SwipeDelta().x, 0.0f);
    // The button is still held and the pointer moves 30 further, well past the dead zone, so only
    // the ended drag keeps the flags down.
    MoveTo({60.0f, 10.0f});
    EXPECT_EQ(Flag(), "") << "the rest of the press gives nothing";
    Frames(1);
    EXPECT_EQ(Flag(), "");
}

TEST_F(SwipeTest, AShortDragReportsItsVectorWhileHeldAndNothingAfterRelease)
{
    swipe->deadZone = 10.0f;
    Press({50.0f, 50.0f});
    // The drag (3, 4) is 5 long, half the dead zone of 10, so it stays a drag and never becomes a
    // swipe.
    MoveTo({53.0f, 54.0f});
    EXPECT_TRUE(swipe->IsDragging());
    EXPECT_FLOAT_EQ(swipe->SwipeDelta().x, 3.0f);
    EXPECT_FLOAT_EQ(swipe->SwipeDelta().y, 4.0f);
    EXPECT_EQ(Flag(), "");
    Input::FeedMouseButton(0, false);
    Frames(1);
    EXPECT_FALSE(swipe->IsDragging());
    EXPECT_EQ(swipe->SwipeDelta().magnitude(), 0.0f);
}

TEST_F(SwipeTest, TheFirstTouchSwipesAsTheMouseDoes)
{
    Input::FeedTouch(0, Engine::TouchPhase::Began, {200.0f, 300.0f});
    Frames(1);
    EXPECT_TRUE(swipe->Tap());
    // From 300 to 280 is -20 in y, which makes it a downward swipe.
    Input::FeedTouch(0, Engine::TouchPhase::Moved, {200.0f, 280.0f});
    Frames(1);
    EXPECT_TRUE(swipe->SwipeDown());
    Input::FeedTouch(0, Engine::TouchPhase::Ended, {200.0f, 250.0f});
    Frames(1);
    EXPECT_EQ(Flag(), "");
}

TEST_F(SwipeTest, TheTrialMovesItsTargetAUnitPerSwipeAndAlongAHeldDrag)
{
    Engine::GameObject* moved = Engine::GameObject::Create("Target");
    auto* trial = Engine::GameObject::Create("Trial")->AddComponent<SwipeControlsTest>();
    trial->swipeControls = swipe;
    trial->player = moved;
    Frames(1);
    Press({0.0f, 0.0f});
    MoveTo({20.0f, 0.0f});
    // The 20 pixel swipe counts as one whole unit; its length does not scale the step.
    EXPECT_EQ(trial->desiredPosition, (Engine::Vector3{1.0f, 0.0f, 0.0f}));
    Input::FeedMouseButton(0, false);
    // Thirty frames at 60 a second are half a second, enough for 5 units at speed 10, so the
    // target must stop at 1 without overshooting.
    Frames(30);
    EXPECT_EQ(moved->transform().position(), (Engine::Vector3{1.0f, 0.0f, 0.0f})) << "10 units a second";

    // With so wide a dead zone the 300 pixel drag below cannot turn into a swipe and stays a held
    // drag.
    swipe->deadZone = 1000.0f;
    Press({0.0f, 0.0f});
    MoveTo({0.0f, 300.0f});
    const float y = moved->transform().position().y;
    EXPECT_NEAR(y, 10.0f / 60.0f, 1e-4f) << "a held drag pulls at most speed x frame time";
}
