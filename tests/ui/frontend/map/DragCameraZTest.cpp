// The flat map's drag camera: one unit of z aimed per drag event by the
// drag's vertical sign, the smooth start, momentum after a release, the
// spring or snap back into the limits, the wheel, and the item forwarding.
// Covers DragCameraZ and DragCameraItem.

#include "ui/frontend/map/DragCameraZ.h"

#include "ui/frontend/map/DragCameraItem.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/SpringPosition.h"
#include "platform/widgets/TweenPosition.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Effect = DragCameraZ::DragEffect;

// Calls the flat map camera's press, drag, release, wheel and level-jump methods directly and
// watches the local z of the rig it moves. Each test first calls Build, which makes a holder with
// the camera, a separate rig at z 5 with limits 0 and 10, and one map item below the holder.
// Errors logged meanwhile are collected, so a test can check the camera's complaint about a
// missing setting. Momentum, springs and tweens need frames to run, while a drag event moves the
// rig within the call.
class DragCameraZTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The sink captures this fixture, so the previous one is kept and put back in TearDown
        // before the fixture goes away.
        previousSink_ = Engine::Debug::SetSink([this](Engine::LogLevel level, std::string_view m) {
            if (level == Engine::LogLevel::Error) {
                errors.emplace_back(m);
            }
        });
    }
    void TearDown() override
    {
        Engine::Debug::SetSink(previousSink_);
        DragCameraZ::instance = nullptr;
        EngineFixture::TearDown();
    }
    // The defaults give momentum with a spring, no smooth start and a bounds root. Build replaces
    // the rig, camera and item pointers, so a test that loops over cases resets the world and
    // builds again.
    void Build(Effect effect = Effect::MomentumAndSpring, bool smoothStart = false, bool withBounds = true)
    {
        Engine::GameObject* holder = Engine::GameObject::Create("FlatMap");
        // Inactive until every setting is in place, because the camera checks its bounds root once
        // it runs and switches itself off without one.
        holder->SetActive(false);
        rig = Engine::GameObject::Create("Rig");
        rig->transform().SetLocalPosition({0.0f, 0.0f, 5.0f});
        camera = holder->AddComponent<DragCameraZ>();
        camera->target = rig;
        if (withBounds) {
            camera->rootForBounds = holder;
        }
        camera->dragEffect = effect;
        camera->smoothDragStart = smoothStart;
        camera->minBound = {0.0f, 0.0f, 0.0f};
        camera->maxBound = {0.0f, 0.0f, 10.0f};
        // The item is a child of the holder, which is how it comes to find the camera above it.
        item = Engine::GameObject::Create("Node", &holder->transform())->AddComponent<DragCameraItem>();
        holder->SetActive(true);
        Frames(1);
    }
    float Z() const { return rig->transform().localPosition().z; }

    Engine::GameObject* rig = nullptr;
    DragCameraZ* camera = nullptr;
    DragCameraItem* item = nullptr;
    std::vector<std::string> errors;

private:
    Engine::Debug::Sink previousSink_;
};

}  // namespace

TEST_F(DragCameraZTest, EachDragEventAimsOneUnitByTheDragsVerticalSign)
{
    struct Case {
        const char* name;
        float dy;
        float direction;  // of the move along z
    };
    // The size of the drag does not count: -400 aims no further than -12. A drag with no vertical
    // part counts as downward and moves towards higher z.
    for (const Case& c : {Case{"finger up", 12.0f, -1.0f}, Case{"finger down", -12.0f, 1.0f},
                          Case{"sideways only", 0.0f, 1.0f}, Case{"a long drag", -400.0f, 1.0f}}) {
        SCOPED_TRACE(c.name);
        Engine::ResetWorld();
        Build();
        camera->Press(true);
        camera->Drag({7.0f, c.dy});
        // Multiplying by the expected direction lets one check serve both ways: a move from 5 to
        // 4.8 with direction -1 gives 0.2.
        const float moved = Z() - 5.0f;
        EXPECT_GT(moved * c.direction, 0.0f);
        EXPECT_LT(moved * c.direction, DragCameraZ::kStepPerDrag) << "one smooth step towards a goal one unit away";
        EXPECT_GT(camera->currentMomentum().z * c.direction, 0.0f);
        EXPECT_TRUE(camera->isDragging);
        EXPECT_TRUE(camera->isScrolling);
    }
}

TEST_F(DragCameraZTest, WithASmoothStartTheFirstDragEventOfEachPressDoesNotMove)
{
    Build(Effect::MomentumAndSpring, true);
    camera->Press(true);
    camera->Drag({0.0f, -12.0f});
    // The first event is used up as the start: its delta is stored in startDelta and the rig stays
    // exactly where it was.
    EXPECT_FLOAT_EQ(Z(), 5.0f);
    EXPECT_EQ(camera->startDelta.y, -12.0f);
    camera->Drag({0.0f, -12.0f});
    EXPECT_GT(Z(), 5.0f);
    camera->Press(false);
    const float lifted = Z();
    camera->Press(true);
    camera->Drag({0.0f, -12.0f});
    EXPECT_FLOAT_EQ(Z(), lifted) << "a new press starts smooth again";
}

TEST_F(DragCameraZTest, AReleaseKeepsTheMomentumWhichDecaysToRest)
{
    Build();
    camera->Press(true);
    for (int i = 0; i < 4; ++i) {
        camera->Drag({0.0f, -12.0f});
        Frames(1);
    }
    // The drag ends before the press is let go, the same order in which the item forwards its
    // events below.
    camera->DragEnd();
    camera->Press(false);
    const float lifted = Z();
    Frames(20);
    EXPECT_GT(Z(), lifted + 0.1f) << "the rig coasts on";
    Frames(400);
    // Rest is judged by comparing two readings 30 frames apart, as the decay may leave a tiny
    // remainder.
    const float rest = Z();
    Frames(30);
    EXPECT_NEAR(Z(), rest, 1e-3f);
    EXPECT_LE(rest, 10.0f);
    EXPECT_FALSE(camera->isScrolling);
}

TEST_F(DragCameraZTest, PastALimitTheRigSpringsBackOrSnapsWithoutMomentum)
{
    struct Case {
        const char* name;
        Effect effect;
        float startZ;
        float limit;
    };
    for (const Case& c : {Case{"spring above", Effect::MomentumAndSpring, 10.8f, 10.0f},
                          Case{"spring below", Effect::MomentumAndSpring, -0.05f, 0.0f},
                          Case{"snap above", Effect::Momentum, 10.8f, 10.0f}}) {
        SCOPED_TRACE(c.name);
        Engine::ResetWorld();
        errors.clear();
        Build(c.effect);
        // The rig is put outside its limits by hand after Build, so the return does not depend on
        // a drag getting it there.
        rig->transform().SetLocalPosition({0.0f, 0.0f, c.startZ});
        camera->Press(true);
        if (c.effect == Effect::MomentumAndSpring) {
            camera->Press(false);
            // The release puts the spring on the rig itself, not on the camera's object, and aims
            // it at the nearer limit.
            const auto* spring = rig->GetComponent<Engine::SpringPosition>();
            ASSERT_NE(spring, nullptr);
            EXPECT_FLOAT_EQ(spring->target.z, c.limit);
            EXPECT_FLOAT_EQ(spring->strength, 13.0f);
            Frames(120);
            EXPECT_NEAR(Z(), c.limit, 0.01f);
        } else {
            // This drag pushes further outward from 10.8. Without the spring effect the rig is set
            // on the limit within the call and its momentum is dropped.
            camera->Drag({0.0f, -12.0f});
            EXPECT_FLOAT_EQ(Z(), c.limit) << "no spring without it: the rig stops at the limit";
            EXPECT_FLOAT_EQ(camera->currentMomentum().z, 0.0f);
        }
    }
}

TEST_F(DragCameraZTest, TheGoalOfADragNeverPassesTheLimitsSlack)
{
    Build();
    camera->Press(true);
    // 300 events of one unit each would aim far past 10. The goal is held at the limit plus the
    // slack, and the check for more than 10 shows that the slack can really be entered.
    for (int i = 0; i < 300; ++i) {
        camera->Drag({0.0f, -12.0f});
        Frames(1);
    }
    EXPECT_LE(Z(), 10.0f + DragCameraZ::kSlackAbove + 1e-3f);
    EXPECT_GT(Z(), 10.0f);
    camera->Press(false);
    Frames(120);
    EXPECT_NEAR(Z(), 10.0f, 0.01f);
}

TEST_F(DragCameraZTest, TheWheelPushesAlongTheScaleAndATurnOfDirectionStartsAfresh)
{
    Build();
    camera->scrollWheelFactor = 0.25f;
    // Each call adds its delta times the factor: 0.25 + 0.25 = 0.5. The turn then starts from zero
    // and gives -0.25, where a plain sum would give 0.25.
    camera->Scroll(1.0f);
    camera->Scroll(1.0f);
    EXPECT_FLOAT_EQ(camera->mScroll, 0.5f);
    camera->Scroll(-1.0f);
    EXPECT_FLOAT_EQ(camera->mScroll, -0.25f) << "the other way drops what was left";
    camera->Scroll(2.0f);
    Frames(60);
    EXPECT_GT(Z(), 5.0f);
}

TEST_F(DragCameraZTest, AnItemOnTheMapDrivesTheCameraAboveIt)
{
    Build();
    ASSERT_EQ(item->draggableCamera.get(), camera);
    item->OnPress(true);
    EXPECT_TRUE(camera->mPressed);
    item->OnDrag({0.0f, -12.0f});
    EXPECT_GT(Z(), 5.0f);
    item->OnDragEnd();
    EXPECT_FALSE(camera->isDragging);
    item->OnPress(false);
    EXPECT_FALSE(camera->mPressed);
}

TEST_F(DragCameraZTest, ALevelJumpTweensTheRigToStandBeforeTheLevel)
{
    Build();
    camera->ScrollToLevel({3.0f, 4.0f, 8.0f}, false);
    // The jump is a tween, so the rig arrives over several frames.
    Frames(40);
    EXPECT_NEAR(Z(), 8.0f - DragCameraZ::kLevelLead, 1e-3f);
    EXPECT_NEAR(rig->transform().position().x, 0.0f, 1e-3f) << "only the depth changes";
    EXPECT_FALSE(camera->isScrolling);
}

TEST_F(DragCameraZTest, WithoutItsBoundsRootItSaysSoAndStops)
{
    Build(Effect::MomentumAndSpring, false, false);
    // Asserted, not just expected, because the next line reads the first entry.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "FlatMap needs the 'Root For Bounds' parameter to be set");
    EXPECT_FALSE(camera->enabled());
    // A camera that has switched itself off must also ignore presses that still reach it.
    camera->Press(true);
    EXPECT_FALSE(camera->mPressed);
}
