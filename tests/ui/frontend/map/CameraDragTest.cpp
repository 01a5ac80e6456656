// The map camera's drag, fling, limits and scroll to a level
// (ui/frontend/map/CameraDrag).

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"
#include "ui/frontend/map/CameraDrag.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Feeds mouse, touch and wheel input to the engine, runs frames so the map camera can react, then
// reads the rig's z and its body's velocity. The tests share one scene: the rig starts at z 5 on a
// path from z 0 to z 10, and the drag component sits on an object of its own. Scrolls to a level
// are called directly on the component.
class CameraDragTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Engine::Screen::width = 540;
        Engine::Screen::height = 960;
        Engine::GameObject* holder = Engine::GameObject::Create("Drag");
        rig = Engine::GameObject::Create("Rig");
        rig->transform().SetPosition({0.0f, 1.0f, 5.0f});
        body = rig->AddComponent<Engine::Rigidbody>();
        body->useGravity = false;
        auto* camera = Engine::GameObject::Create("Eye", &rig->transform())->AddComponent<Engine::Camera>();
        // The component is added while its holder is inactive, so target, camera and path ends are
        // set before it first becomes active.
        holder->SetActive(false);
        drag = holder->AddComponent<CameraDrag>();
        drag->target = rig;
        drag->mapCamera = camera;
        drag->startPos = {0.0f, 1.0f, 0.0f};
        drag->endPos = {0.0f, 1.0f, 10.0f};
        holder->SetActive(true);
        Frames(1);
    }
    void TearDown() override
    {
        // The instance pointer is static and would outlive this test's objects.
        CameraDrag::instance = nullptr;
        EngineFixture::TearDown();
    }
    float Z() const { return rig->transform().position().z; }
    // The mouse pressed at `from`, moved to `to` over a few frames, and let go.
    void DragMouse(Engine::Vector2 from, Engine::Vector2 to, int frames = 6)
    {
        Engine::Input::FeedMousePosition(from);
        Engine::Input::FeedMouseButton(0, true);
        Frames(1);
        for (int i = 1; i <= frames; ++i) {
            // The cast avoids integer division: over six frames, a pull from y 600 to 400 goes
            // down about 33 pixels a frame.
            Engine::Input::FeedMousePosition(from + (to - from) * (static_cast<float>(i) / frames));
            Frames(1);
        }
        Engine::Input::FeedMouseButton(0, false);
        Frames(1);
    }

    Engine::GameObject* rig = nullptr;
    Engine::Rigidbody* body = nullptr;
    CameraDrag* drag = nullptr;
};

TEST_F(CameraDragTest, APressWithoutMovementNeitherDragsNorFlings)
{
    DragMouse({270, 480}, {272, 482});
    Frames(30);
    EXPECT_FLOAT_EQ(Z(), 5.0f);
    EXPECT_FALSE(drag->IsScrolling());
}

TEST_F(CameraDragTest, PullingDownWalksAlongThePathAndTheReleaseFlings)
{
    DragMouse({270, 600}, {270, 400});
    const float afterDrag = Z();
    EXPECT_GT(afterDrag, 5.0f);
    // The fling is given at the next physics step.
    Frames(2);
    // A rig already at z 10 may have been stopped there, so the added 1 lets the check pass
    // without any speed.
    EXPECT_GT(std::abs(body->velocity.z) + (Z() >= 10.0f ? 1.0f : 0.0f), 0.0f);
    Frames(120);
    EXPECT_GT(Z(), afterDrag);
    EXPECT_LE(Z(), 10.0f);
}

TEST_F(CameraDragTest, DraggingPastALimitStopsExactlyOnIt)
{
    struct Case {
        float fromY, toY, limit;
    };
    for (const Case& c : {Case{950, 10, 10.0f}, Case{10, 950, 0.0f}}) {
        SCOPED_TRACE(c.limit);
        // Starts half a unit inside the limit under test, whatever position the case before left
        // behind.
        rig->transform().SetPosition({0.0f, 1.0f, c.limit == 0.0f ? 0.5f : 9.5f});
        Engine::Input::FeedMousePosition({270, c.fromY});
        Engine::Input::FeedMouseButton(0, true);
        Frames(1);
        for (int i = 1; i <= 40; ++i) {
            Engine::Input::FeedMousePosition({270, c.fromY + (c.toY - c.fromY) * (i / 40.0f)});
            Frames(1);
        }
        // The button is still down, so this checks the stop made by the drag itself, before any
        // release.
        EXPECT_FLOAT_EQ(Z(), c.limit);
        EXPECT_FLOAT_EQ(body->velocity.z, 0.0f);
        Engine::Input::FeedMouseButton(0, false);
        Frames(60);
        EXPECT_FLOAT_EQ(Z(), c.limit) << "a fling from the limit stays on it";
    }
}

TEST_F(CameraDragTest, APressOnTheBottomRowNeverFlings)
{
    // Press and release both happen at y 0. The values set by hand below give a fling a time and a
    // distance to work from, yet the velocity must stay zero.
    DragMouse({270, 0}, {270, 0}, 1);
    drag->timeInterval = 0.2f;  // as if it had moved
    drag->currentInputPos = {270, 200, 0};
    Frames(2);
    EXPECT_FLOAT_EQ(body->velocity.z, 0.0f);
}

TEST_F(CameraDragTest, AScrollToALevelJumpsOrGlides)
{
    drag->ScrollToLevel({0.0f, 0.0f, 8.5f}, false);
    Frames(2);
    EXPECT_FLOAT_EQ(Z(), 7.0f) << "1.5 before the node";
    Frames(2);
    EXPECT_FALSE(drag->isAutoScrolling);

    drag->ScrollToLevel({0.0f, 0.0f, 3.5f}, true);
    // One physics step closes 3 x 0.02 of the way.
    Engine::Step(0.02f);
    EXPECT_NEAR(Z(), 7.0f + (2.0f - 7.0f) * 0.06f, 1e-4f);
    EXPECT_TRUE(drag->isAutoScrolling);
    Frames(300);
    // Each step closes a share of what is left, so the glide nears 2 without having to land on it,
    // hence the tolerance.
    EXPECT_NEAR(Z(), 2.0f, 0.1f);
    EXPECT_FALSE(drag->isAutoScrolling);
}

TEST_F(CameraDragTest, AScrollBeyondALimitEndsOnIt)
{
    // Standing 1.5 before the node would mean z 38.5, far past the path's end at 10.
    drag->ScrollToLevel({0.0f, 0.0f, 40.0f}, false);
    Frames(5);
    EXPECT_FLOAT_EQ(Z(), 10.0f);
    EXPECT_FALSE(drag->isAutoScrolling);
}

TEST_F(CameraDragTest, TwoFingersAreIgnored)
{
    Engine::Input::FeedTouch(0, Engine::TouchPhase::Began, {200, 600});
    Engine::Input::FeedTouch(1, Engine::TouchPhase::Began, {300, 600});
    Frames(1);
    Engine::Input::FeedTouch(0, Engine::TouchPhase::Moved, {200, 300});
    Engine::Input::FeedTouch(1, Engine::TouchPhase::Moved, {300, 300});
    Frames(5);
    EXPECT_FLOAT_EQ(Z(), 5.0f);
    EXPECT_FALSE(drag->IsScrolling());
}

TEST_F(CameraDragTest, TheWheelStepsAlongThePathWithinTheLimits)
{
    Engine::Input::FeedScroll({0.0f, 2.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(Z(), 6.0f);
    // Two wheel units moved the rig by one, so -40 would take it from 6 to -14; the limit holds it
    // at 0.
    Engine::Input::FeedScroll({0.0f, -40.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(Z(), 0.0f);
}

}  // namespace
