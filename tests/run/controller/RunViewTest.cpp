// The camera and the board driver against the real run controller and run
// state, read through the live view.

#include "run/camera/CameraFollowScript.h"
#include "run/player/FrisbeeControllerScript.h"
#include "run/controller/RunView.h"

#include "run/support/RunFixture.h"

using Engine::GameObject;

namespace {

// Builds the run first and the camera second, so the live view exists before the camera looks for
// it. The check at the start of SetUp makes sure no view is left over from an earlier test.
class RunViewTest : public RunTestSupport::RunTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(RunView::current, nullptr);
        MakeRun();
        camObj = GameObject::Create("Main Camera");
        cam = camObj->AddComponent<CameraFollowScript>();
    }
    GameObject* camObj = nullptr;
    CameraFollowScript* cam = nullptr;
};

}  // namespace

TEST_F(RunViewTest, TheCameraIsTheRunsCameraAndShakesOnAHit)
{
    EXPECT_EQ(RunLinks::camera.get(), cam);
    // State, flag and speed are set by hand, which gives the camera a moving run without going
    // through a start.
    manager->m_GameState = GameState::GamePlay;
    manager->isInGame = true;
    attributes->PlayerSpeed = 10.0f;
    Hit();
    EXPECT_TRUE(cam->isShaking());
    Frames(12);
    EXPECT_FALSE(cam->isShaking());
    Engine::Destroy(camObj);
    Frames(1);
    EXPECT_EQ(RunLinks::camera.get(), nullptr);
}

TEST_F(RunViewTest, TheMenuOutsideARunSwitchesTheCameraOff)
{
    manager->m_GameState = GameState::Menu;
    manager->isInGame = false;
    // The camera reacts in its own update, so the switch-off needs a frame to show.
    Frames(1);
    EXPECT_FALSE(camObj->activeSelf());
}

TEST_F(RunViewTest, TheBoardFollowsTheRunStatesRide)
{
    GameObject* board = GameObject::Create("Board");
    auto* animator = board->AddComponent<Engine::Animator>();
    ASSERT_TRUE(animator->LoadController("Board"));
    auto* frisbee = board->AddComponent<FrisbeeControllerScript>();
    frisbee->animator = animator;

    // Turning without a board must leave the animator alone; this is the baseline for the next two
    // steps.
    frisbee->TurnLeft();
    EXPECT_FALSE(animator->GetBool("MoveLeft"));
    attributes->isBoardOn = true;
    frisbee->TurnLeft();
    EXPECT_TRUE(animator->GetBool("MoveLeft"));
    // The board flag is still set, so this shows that the jet pack overrides it.
    attributes->isJetPackOn = true;
    frisbee->TurnRight();
    EXPECT_FALSE(animator->GetBool("MoveRight"));
}
