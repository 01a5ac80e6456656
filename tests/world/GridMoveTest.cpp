/*
 * Tests a runner that moves between three lanes by arrow key, and the camera that follows it. Keys
 * are fed into the shared input state and take effect when a frame runs: an arrow changes the lane
 * and its target x or y, and the runner then moves there over the following frames. A jump also
 * stops the camera from following until the runner is down again. The camera tests switch the
 * runner off, so that its position stays where they put it.
 */
#include "world/CameraMovement.h"
#include "world/GridMove.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "run/support/RunFixture.h"

#include <gtest/gtest.h>

namespace {

using Engine::Input;
using Engine::KeyCode;
using Lane = GridMove::Lane;

class GridMoveTest : public RunTestSupport::RunTest {
protected:
    void SetUp() override
    {
        // Key state is shared by the whole program, so a key left down by one test would be seen
        // by the next.
        Input::Reset();
        attributes = Engine::GameObject::Create("Run")->AddComponent<GameAttribute>();
        attributes->PlayerSpeed = 6.0f;
        camera = Engine::GameObject::Create("Camera")->AddComponent<CameraMovement>();
        runner = Engine::GameObject::Create("Runner")->AddComponent<GridMove>();
        camera->target = runner->gameObject();
    }
    void TearDown() override
    {
        Input::Reset();
        // The static pointer would otherwise still name this test's camera.
        CameraMovement::instace = nullptr;
    }

    // Holds the key for one frame and releases it for one, so that a second tap counts as a new
    // press.
    void Tap(KeyCode key)
    {
        Input::FeedKey(key, true);
        Frames(1);
        Input::FeedKey(key, false);
        Frames(1);
    }

    CameraMovement* camera = nullptr;
    GridMove* runner = nullptr;
};

}  // namespace

TEST_F(GridMoveTest, TheFirstFrameMovesToTheMiddleAtGroundLevelAndTheRunnerCreepsForward)
{
    runner->transform().SetPosition({2.0f, 1.0f, 0.0f});
    Frames(1);
    EXPECT_FALSE(runner->allowDiagonals);
    EXPECT_EQ(runner->PlayerLane, Lane::Left) << "no lane change from Left with Left";
    EXPECT_TRUE(runner->isMoving);
    Seconds(1.0f);
    // The sideways move is over by now, so the next second measures forward travel alone.
    const Engine::Vector3 p = runner->transform().position();
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_FALSE(runner->isMoving);
    Seconds(1.0f);
    EXPECT_NEAR(runner->transform().position().z - p.z, 1.0f, 0.01f) << "gridSize units a second";
}

TEST_F(GridMoveTest, ArrowsChangeOneLaneAtATimeAndStopAtTheEdges)
{
    Frames(2);
    struct Case {
        Lane from;
        float fromX;
        KeyCode key;
        Lane to;
        float x;
    };
    // Lanes are 4 units apart. The first four cases change one lane; in the last two the runner is
    // at an edge and a further press outward must change neither lane nor x.
    for (const Case c : {Case{Lane::Middle, 0.0f, KeyCode::RightArrow, Lane::Right, 4.0f},
                         Case{Lane::Middle, 0.0f, KeyCode::LeftArrow, Lane::Left, -4.0f},
                         Case{Lane::Left, -4.0f, KeyCode::RightArrow, Lane::Middle, 0.0f},
                         Case{Lane::Right, 4.0f, KeyCode::LeftArrow, Lane::Middle, 0.0f},
                         Case{Lane::Left, -4.0f, KeyCode::LeftArrow, Lane::Left, -4.0f},
                         Case{Lane::Right, 4.0f, KeyCode::RightArrow, Lane::Right, 4.0f}}) {
        // Lane and x are set together, as a lane with another lane's x is not a state the runner
        // should start from.
        runner->PlayerLane = c.from;
        runner->xValue = c.fromX;
        Tap(c.key);
        EXPECT_EQ(runner->PlayerLane, c.to);
        EXPECT_FLOAT_EQ(runner->xValue, c.x);
    }
    // The last case left the runner in the right lane, so one tap to the left has to end at x 0.
    Seconds(1.0f);
    Tap(KeyCode::LeftArrow);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(runner->transform().position().x, 0.0f) << "from the right lane to the middle";
}

TEST_F(GridMoveTest, AJumpHoldsTheCameraUntilTheRunnerIsBackOnTheGround)
{
    Seconds(1.0f);  // the first frame's move is over
    Tap(KeyCode::UpArrow);
    EXPECT_FLOAT_EQ(runner->yValue, 3.0f);
    EXPECT_FALSE(camera->shouldFollow);
    // Waiting does not bring the runner down: it stays at 3 until the down arrow, and so does the
    // camera's hold.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(runner->transform().position().y, 3.0f);
    EXPECT_FALSE(camera->shouldFollow);
    Tap(KeyCode::DownArrow);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(runner->transform().position().y, 0.0f);
    EXPECT_TRUE(camera->shouldFollow);
}

TEST_F(GridMoveTest, KeysAreIgnoredWhileCollidingSides)
{
    Frames(2);
    runner->PlayerLane = Lane::Middle;
    // Fed once and never released, so the key stays down through both frames and the second can
    // still act on it.
    Input::FeedKey(KeyCode::RightArrow, true);
    runner->IsCollidingSides = true;
    Frames(1);
    EXPECT_EQ(runner->PlayerLane, Lane::Middle);
    EXPECT_TRUE(runner->isInputActive) << "the press waits";
    runner->IsCollidingSides = false;
    Frames(1);
    EXPECT_EQ(runner->PlayerLane, Lane::Right) << "the held arrow is taken once the lock is gone";
}

TEST_F(GridMoveTest, TheCameraWaitsForTheTrackBeforeTheStartThenSettlesBehindTheRunner)
{
    auto* track = Engine::GameObject::Create("Track")->AddComponent<RunTestSupport::FakeTrack>();
    runner->SetEnabled(false);
    runner->transform().SetPosition({0.0f, 0.0f, -5.0f});
    camera->transform().SetPosition({7.0f, 9.0f, -30.0f});
    // The track does not report itself loaded yet, so the camera must stay exactly where it was
    // put.
    Seconds(0.5f);
    EXPECT_EQ(camera->transform().position(), (Engine::Vector3{7.0f, 9.0f, -30.0f}));
    track->loaded = true;
    Seconds(3.0f);
    const Engine::Vector3 p = camera->transform().position();
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.y, 2.5f, 1e-3f);
    // Following 4 behind would give -5 - 4 = -9, but before the start the camera rests at -4, its
    // place for a runner at z 0.
    EXPECT_FLOAT_EQ(p.z, -4.0f);
    EXPECT_NEAR(camera->transform().eulerAngles().x, 15.0f, 1e-3f);
}

TEST_F(GridMoveTest, PastTheStartTheCameraFollowsAndAShakeEndsWhereTheFollowWouldBe)
{
    runner->SetEnabled(false);
    runner->transform().SetPosition({3.0f, 0.0f, 10.0f});
    Seconds(4.0f);
    Engine::Vector3 p = camera->transform().position();
    // Two thirds of the target's x of 3 gives 2, while z is the full 10 - 4 = 6.
    EXPECT_NEAR(p.x, 2.0f, 1e-3f) << "a third less than the target's offset";
    EXPECT_NEAR(p.y, 2.5f, 1e-3f);
    EXPECT_NEAR(p.z, 6.0f, 1e-2f);
    camera->ActiveShake();
    EXPECT_TRUE(camera->shake);
    // Half a second outlasts the shake. Afterwards the camera must be back at the follow position,
    // without a leftover offset.
    Seconds(0.5f);
    EXPECT_FALSE(camera->shake);
    p = camera->transform().position();
    EXPECT_NEAR(p.x, 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(p.y, 2.5f);
    EXPECT_FLOAT_EQ(p.z, 6.0f);
}
