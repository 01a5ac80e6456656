// A level won on the game's real boot scene and seeded track: the mission's
// completion slows the run to a stop and ends it as a win, and a won run
// steers itself round the obstacles that catch a run nobody steers.

#include "game/wiring/PickupWiring.h"
#include "game/support/BootedGame.h"
#include "run/controller/GameAttribute.h"
#include "run/player/PlayerControllerScript.h"
#include "run/track/LevelDesigner.h"
#include "ui/run/RunUIManager.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/messaging/Messages.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

#include <gtest/gtest.h>

namespace {

using Result = GameAttribute::Result;

class WonRunTest : public GameTestSupport::BootedGameTest {
protected:
    void SetUp() override
    {
        Engine::Time::timeScale = 1.0f;
        // The track the end-to-end runs know: a train in the middle lane
        // from z 65 on, into which a hero that never swerves runs.
        LevelDesigner::RandomSource() = Engine::SystemRandom(5);
        PickupWiring::Seed(5);
        RunUIManager::launchOffersRevives = false;
        BootedGameTest::SetUp();
        ui = RunUIManager::instance;
        ASSERT_NE(ui, nullptr);
        ui->autoReplay = false;
        run = GameAttribute::instance;
        player = PlayerControllerScript::instance;
        ASSERT_NE(run, nullptr);
        ASSERT_NE(player, nullptr);
        // The opening cutscene, then the run under way.
        for (int i = 0; i < 600 && !run->isPlaying; ++i) {
            Frames(1);
        }
        ASSERT_TRUE(run->isPlaying);
    }
    void TearDown() override
    {
        RunUIManager::launchOffersRevives = true;
        Engine::Time::timeScale = 1.0f;
    }
    // Steps until the hero is at z or the run has ended.
    void RunTo(float z)
    {
        for (int i = 0; i < 3000 && player->transform().position().z < z && run->GameResult != Result::Caught &&
                        !ui->showSumGUI;
             ++i) {
            Frames(1);
        }
    }

    RunUIManager* ui = nullptr;
    GameAttribute* run = nullptr;
    PlayerControllerScript* player = nullptr;
};

}  // namespace

TEST_F(WonRunTest, UnsteeredTheHeroIsCaughtAtTheFirstTrain)
{
    RunTo(120.0f);
    EXPECT_NE(run->GameResult, Result::Null);
    EXPECT_LT(player->transform().position().z, 90.0f);
}

TEST_F(WonRunTest, AWonRunSteersItselfPastTheObstacles)
{
    // The win as the slow motion sets it, held at full speed so the hero
    // meets the track's obstacles.
    run->GameResult = Result::Win;
    const float from = player->transform().position().z;
    bool leftTheMiddle = false;
    for (int i = 0; i < 60 * 12 && !ui->showSumGUI; ++i) {
        Frames(1);
        leftTheMiddle = leftTheMiddle || player->PlayerLane != PlayerControllerScript::Lane::Middle;
    }
    EXPECT_EQ(run->GameResult, Result::Win) << "the won run was caught";
    EXPECT_FALSE(ui->showSumGUI);
    EXPECT_TRUE(leftTheMiddle);
    EXPECT_GT(player->transform().position().z, from + 120.0f);
}

TEST_F(WonRunTest, ACompletedMissionSlowsTheRunToAStopAndEndsItWon)
{
    RunTo(40.0f);
    ASSERT_EQ(run->GameResult, Result::Null);
    Orvel::MessageBroker::Publish(Orvel::Messages::MissionCompleted,
                                  Engine::Json{{"mid", manager->CurrentMission->Id()}});
    Frames(2);
    EXPECT_TRUE(ui->isSlowingDown());
    EXPECT_EQ(run->GameResult, Result::Win);
    EXPECT_LT(Engine::Time::timeScale, 1.0f);

    for (int i = 0; i < 600 && ui->isSlowingDown(); ++i) {
        Frames(1);
    }
    EXPECT_FALSE(ui->isSlowingDown());
    EXPECT_EQ(run->GameResult, Result::Win);
    EXPECT_TRUE(ui->showSumGUI);
    // The status toast, then the winning cutscene, then the result.
    for (int i = 0; i < 60 * 15 && !ui->isShowingResult(); ++i) {
        Frames(1);
    }
    ASSERT_TRUE(ui->isShowingResult());
    EXPECT_EQ(ui->lastResult, static_cast<int>(Result::Win));
    bool won = false;
    for (const Engine::Json& step : ui->journal()) {
        won = won || (step.value("e", "") == "status" && step.value("text", "") == RunUIManager::kWinStatus);
    }
    EXPECT_TRUE(won);
}
