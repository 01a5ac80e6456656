/*
 * Checks a camera rig that follows the object tagged Player, with zoom limits, a timed shake and a
 * single static instance. The fixture sets up a run, makes the runner before the rig, and runs
 * frames so the rig can find its target. Each test then moves the runner or feeds input, runs
 * frames and reads the rig.
 */
#include "world/TrackTargetScript.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "run/support/RunFixture.h"

#include <gtest/gtest.h>

namespace {

class TrackTargetScriptTest : public RunTestSupport::RunTest {
protected:
    void SetUp() override
    {
        MakeRun();
        runnerObject = Engine::GameObject::Create("Runner");
        runnerObject->SetTag("Player");
        runner = runnerObject->AddComponent<RunTestSupport::FakePlayer>();
        manager->playerInstance.Set(runner, runner);
        rig = Engine::GameObject::Create("Camera")->AddComponent<TrackTargetScript>();
        Frames(2);  // the first finds its target
    }
    // Only the first rig claims the static pointer, so one left over would keep the next test's
    // rig from becoming the instance.
    void TearDown() override { TrackTargetScript::instace = nullptr; }

    Engine::GameObject* runnerObject = nullptr;
    RunTestSupport::FakePlayer* runner = nullptr;
    TrackTargetScript* rig = nullptr;
};

}  // namespace

TEST_F(TrackTargetScriptTest, PastTheStartLineTheRigFollowsAtItsHeightAndDistanceButNotUpAJump)
{
    runnerObject->transform().SetPosition({2.0f, 0.0f, 30.0f});
    Frames(1);
    // The rig sits 20 above the runner and 20 behind: y is 0 + 20 and z is 30 - 20.
    EXPECT_EQ(rig->transform().position(), (Engine::Vector3{2.0f, 20.0f, 10.0f}));
    runner->jumping = true;
    // The runner rises by 3. A rig that followed the jump would stand at 23, but only z moves on,
    // to 40 - 20.
    runnerObject->transform().SetPosition({0.0f, 3.0f, 40.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(rig->transform().position().y, 20.0f) << "the camera holds its height";
    EXPECT_FLOAT_EQ(rig->transform().position().z, 20.0f);
}

TEST_F(TrackTargetScriptTest, TheZoomStaysWithinItsBounds)
{
    rig->doZoom = true;
    runnerObject->transform().SetPosition({0.0f, 0.0f, 30.0f});
    // Thirty frames in each direction are enough to run into the limits; the negative wheel comes
    // last and ends at the upper one.
    for (float wheel : {5.0f, -9.0f}) {
        for (int i = 0; i < 30; ++i) {
            Engine::Input::FeedScroll({0.0f, wheel});
            Frames(1);
        }
        EXPECT_GE(rig->heightWanted, 10.0f);
        EXPECT_LE(rig->heightWanted, 60.0f);
        // The actual values get a small tolerance, while the wanted height must keep its bounds
        // exactly.
        EXPECT_GE(rig->height, 10.0f - 1e-3f);
        EXPECT_LE(rig->distance, 60.0f + 1e-3f);
    }
    EXPECT_FLOAT_EQ(rig->heightWanted, 60.0f);
}

TEST_F(TrackTargetScriptTest, AShakeLastsTenFramesAndASecondOneDuringItChangesNothing)
{
    runnerObject->transform().SetPosition({0.0f, 0.0f, 30.0f});
    rig->ActiveShake();
    Frames(3);
    // Asked for after 3 frames; with the 7 below that makes 10. Had this restarted the shake, it
    // would still be running then.
    rig->ActiveShake();
    EXPECT_TRUE(rig->shake);
    Frames(7);
    EXPECT_FALSE(rig->shake);
    EXPECT_FLOAT_EQ(rig->ShakeTimer, 0.0f);
}

TEST_F(TrackTargetScriptTest, OnlyTheFirstRigIsTheInstance)
{
    EXPECT_EQ(TrackTargetScript::instace, rig);
    auto* second = Engine::GameObject::Create("Camera2")->AddComponent<TrackTargetScript>();
    EXPECT_NE(TrackTargetScript::instace, second);
    EXPECT_NE(second->gameObject()->sceneName(), rig->gameObject()->sceneName());
}
