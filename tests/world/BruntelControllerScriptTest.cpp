#include "world/BruntelControllerScript.h"

#include "world/support/ItemFixture.h"

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "profile/PlayerProfile.h"

#include <gtest/gtest.h>

namespace {

using Result = GameAttribute::Result;

class BruntelControllerScriptTest : public RunTestSupport::RunTest {
protected:
    void SetUp() override
    {
        GameAttribute::Tuning tuning;
        // Starting and top speed are equal and the distance for a speed change is huge, so the
        // run's speed stays at 10 and the gaps below can be worked out.
        tuning.PlayerInitialSpeed = 10.0f;
        tuning.MaxSpeed = 10.0f;
        tuning.MaxDistanceForSpeedChange = 1e9f;
        MakeRun(tuning);
        Engine::GameObject* services = Engine::GameObject::Create("Services");
        ui = services->AddComponent<RunTestSupport::FakeUi>(log);
        camera = services->AddComponent<WorldTestSupport::FakeCamera>();
        Engine::GameObject* runnerObject = Engine::GameObject::Create("Runner");
        runnerObject->SetTag("Player");
        // With the runner at x 4 and z 20, a chaser standing ten behind has x 4 and z 10.
        runnerObject->transform().SetPosition({4.0f, 0.0f, 20.0f});
        runner = runnerObject->AddComponent<RunTestSupport::ForwardRunner>();
        Engine::GameObject* body = Engine::GameObject::Create("Constable");
        // The controller is loaded before the chaser is added; the tests read its isGrounded and
        // Catch parameters. A fatal failure here makes the framework skip the test body, so no
        // test runs with a null chaser.
        ASSERT_TRUE(body->AddComponent<Engine::Animator>()->LoadController("EarlierChaser"));
        chaser = body->AddComponent<BruntelControllerScript>();
        // The chaser gets two frames to start up and take its place before the run counts as
        // playing.
        Frames(2);
        attributes->isPlaying = true;
    }
    // The tutorial setting is static and would otherwise carry over into the next test.
    void TearDown() override { PlayerProfile::SetShouldShowTutorial(false); }

    float Z() const { return chaser->transform().position().z; }
    float RunnerZ() const { return runner->transform().position().z; }

    RunTestSupport::FakeUi* ui = nullptr;
    WorldTestSupport::FakeCamera* camera = nullptr;
    RunTestSupport::ForwardRunner* runner = nullptr;
    BruntelControllerScript* chaser = nullptr;
};

}  // namespace

TEST_F(BruntelControllerScriptTest, ItStandsTenBehindUntilAHitThenFollowsCloseForFiveSecondsAndFallsBack)
{
    EXPECT_FLOAT_EQ(Z(), 10.0f);
    EXPECT_FLOAT_EQ(chaser->transform().position().x, 4.0f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(Z(), 10.0f) << "standing";
    chaser->ShowBruntel();
    EXPECT_TRUE(chaser->isFollowing);
    // The distance is signed: negative means behind the runner.
    EXPECT_FLOAT_EQ(chaser->distanceFromTarget, -2.1f);
    Seconds(3.0f);
    EXPECT_NEAR(Z(), RunnerZ() - 2.1f, 1.0f) << "less the lag of the interpolation";
    runner->jumping = true;
    Frames(1);
    EXPECT_FALSE(chaser->animator->GetBool("isGrounded")) << "it moves as the runner does";
    // With the three seconds and the frame before, this passes the five-second mark, so the chase
    // has just ended and the falling back has begun.
    Seconds(2.05f);
    EXPECT_FALSE(chaser->isFollowing);
    EXPECT_TRUE(chaser->isMovingBack);
    // Going from -2.1 to -10 takes 7.9 / 3.5, about 2.26 seconds. After 2.1 seconds the chaser is
    // still on its way; the further 0.3 takes it past that time, and it must stop at exactly -10.
    Seconds(2.1f);
    EXPECT_GT(chaser->distanceFromTarget, -10.0f) << "7.9 units at 3.5 a second";
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(chaser->distanceFromTarget, -10.0f);
    EXPECT_FALSE(chaser->isMovingBack);
    Seconds(2.0f);
    EXPECT_NEAR(Z(), RunnerZ() - 10.0f, 1.0f) << "trailing";
}

TEST_F(BruntelControllerScriptTest, WhatAHitDoesDependsOnTheChaseBoardJetpackTutorialAndResult)
{
    struct Case {
        const char* name;
        bool following;
        bool board;
        bool jetPack;
        bool tutorial;
        bool shouldCatch;
        bool movingObstacle;
        Result before;
        // expected
        bool followingAfter;
        Result after;
        bool boardSpent;
    };
    // A hit starts the chase, and a second one during the chase catches, unless a board is on,
    // which is spent instead. The tutorial prevents the catch. A jetpack ignores an ordinary hit,
    // but a run-ending one catches without any chase. On a board a run-ending first hit only
    // starts the chase and does not spend the board. A moving obstacle changes nothing even with
    // ShouldCatch set, and a result already given, such as Lose, is not overwritten.
    const Case cases[] = {
        {"first hit", false, false, false, false, false, false, Result::Null, true, Result::Null, false},
        {"second hit", true, false, false, false, false, false, Result::Null, true, Result::Caught, false},
        {"second hit on a board", true, true, false, false, false, false, Result::Null, true, Result::Null, true},
        {"tutorial", true, false, false, true, true, false, Result::Null, true, Result::Null, false},
        {"jetpack", false, false, true, false, false, false, Result::Null, false, Result::Null, false},
        {"jetpack, run-ending", false, false, true, false, true, false, Result::Null, false, Result::Caught, false},
        {"run-ending on a board", false, true, false, false, true, false, Result::Null, true, Result::Null, false},
        {"moving obstacle", false, false, false, false, true, true, Result::Null, false, Result::Null, false},
        {"after a result", true, false, false, false, false, false, Result::Lose, true, Result::Lose, false},
    };
    for (const Case& c : cases) {
        // Reset comes before the log is cleared, so nothing it may log is counted for this row.
        chaser->Reset();
        log.entries.clear();
        attributes->GameResult = Result::Null;
        if (c.following) {
            chaser->isMoving = true;
            chaser->StartFollowing();
        }
        attributes->isBoardOn = c.board;
        attributes->isJetPackOn = c.jetPack;
        attributes->ShouldCatch = c.shouldCatch;
        attributes->IsHitByMovingObstacle = c.movingObstacle;
        // The row's own result is set only after the chase has been started, so every chase begins
        // with no result in place.
        attributes->GameResult = c.before;
        PlayerProfile::SetShouldShowTutorial(c.tutorial);
        chaser->ShowBruntel();
        EXPECT_EQ(chaser->isFollowing, c.followingAfter) << c.name;
        EXPECT_EQ(attributes->GameResult, c.after) << c.name;
        EXPECT_EQ(log.Count("ui.SaveOnBoardActive"), c.boardSpent ? 1 : 0) << c.name;
        // Cleared before the next row, whose Reset and StartFollowing would otherwise run with the
        // tutorial on.
        PlayerProfile::SetShouldShowTutorial(false);
    }
}

TEST_F(BruntelControllerScriptTest, ACatchDuringTheTutorialRestartsItInstead)
{
    PlayerProfile::SetShouldShowTutorial(true);
    chaser->CatchTarget();
    EXPECT_EQ(log.Count("ui.RestartTutorial"), 1);
    EXPECT_EQ(attributes->GameResult, Result::Null);
    // No catch may stay pending, or the run could still end after the tutorial has restarted.
    EXPECT_FALSE(chaser->shouldCatch);
}

TEST_F(BruntelControllerScriptTest, ACatchEndsTheRunOnceASecondLaterHoweverFarTheChaserIs)
{
    chaser->CatchTarget();
    // The second call arrives while the first catch is still waiting out its second, and it must
    // not queue another end.
    chaser->CatchTarget();
    // The result is set at once, while the interface hears of the end only after the delay,
    // between 0.9 and 1.1 seconds.
    EXPECT_EQ(attributes->GameResult, Result::Caught);
    EXPECT_TRUE(chaser->animator->GetBool("Catch"));
    Seconds(0.9f);
    EXPECT_EQ(log.Count("ui.ShowGameOver"), 0);
    EXPECT_GT(RunnerZ() - Z(), 5.0f) << "still far behind";
    Seconds(0.2f);
    EXPECT_EQ(log.Count("ui.ShowGameOver"), 1);
    // This extra second gives a wrongly queued second end time to show itself.
    Seconds(1.0f);
    EXPECT_EQ(log.Count("ui.ShowGameOver"), 1) << "a catch asked for twice ends the run once";
    EXPECT_FALSE(chaser->shouldCatch);
}

TEST_F(BruntelControllerScriptTest, StartingToFollowAgainKeepsOneFiveSecondWindow)
{
    chaser->isMoving = true;
    chaser->StartFollowing();
    chaser->StartFollowing();
    // At 4.5 seconds the chase is still on and at 5.1 it is over, so the second start neither cuts
    // the window short nor adds another five seconds to it.
    Seconds(4.5f);
    EXPECT_TRUE(chaser->isFollowing);
    Seconds(0.6f);
    EXPECT_FALSE(chaser->isFollowing);
}

TEST_F(BruntelControllerScriptTest, StoppingPlacesItTenBehindAtOnceAndAResetClearsTheSummary)
{
    chaser->ShowBruntel();
    Seconds(2.0f);
    chaser->StopFollowing();
    // No frame runs between the stop and this check, so the chaser is put at ten behind directly
    // instead of falling back at 3.5 a second.
    EXPECT_FLOAT_EQ(Z(), RunnerZ() - 10.0f);
    EXPECT_FALSE(chaser->isFollowing);
    manager->PlayerStartPosition = {0.0f, 0.5f, 3.0f};
    chaser->ImmediatelyStop();
    // ImmediatelyStop measures from the run's start position and not from the runner: 3 - 10 gives
    // -7, although the runner started at z 20.
    EXPECT_FLOAT_EQ(Z(), 3.0f - 10.0f);
    ui->showSumGUI = true;
    chaser->Reset();
    EXPECT_FALSE(ui->showSumGUI);
    EXPECT_FALSE(chaser->isMoving);
    // Reset measures from the runner again, which moves the chaser away from the -7 set above.
    EXPECT_FLOAT_EQ(Z(), RunnerZ() - 10.0f);
}
