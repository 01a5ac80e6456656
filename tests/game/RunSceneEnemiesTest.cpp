// The boot scene's enemies and cutscenes: the chaser runs on a chase
// mission dressed as the mission's enemy, the evader on a run mission, and
// the cutscene controller and the in-run interface are in place.

#include "game/GameReport.h"
#include "game/wiring/RunWiring.h"
#include "game/Scenes.h"
#include "game/wiring/ScriptHosts.h"
#include "game/support/BootedGame.h"
#include "run/chase/EvaderController.h"
#include "run/track/LevelDesigner.h"
#include "run/chase/RunnerScript.h"
#include "run/cutscene/TimeLineController.h"
#include "run/support/FakeRunMission.h"
#include "run/support/RunFixture.h"
#include "ui/run/RunUIManager.h"
#include "world/ItemScript.h"

#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class RunSceneEnemiesTest : public GameTestSupport::BootedGameTest {
protected:
    static bool Active(const Engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

    // The scene's run mission, started once the first track and the avatar are there.
    void StartRunMission()
    {
        auto mission = std::make_shared<RunTestSupport::FakeRunMission>();
        mission->type = "B";
        mission->chase = ChaseType::Run;
        mission->enemy = "GRAKKLE";
        manager->CurrentMission = mission;
        manager->UpdateEnemy();
        for (int i = 0; i < 300 && !(LevelDesigner::instance && LevelDesigner::instance->isLoadingComplete &&
                                     !LevelDesigner::instance->isFirstTimeLoad && manager->avatar());
             ++i) {
            Frames(1);
        }
        ASSERT_NE(manager->avatar(), nullptr);
        RunUIManager::instance->StartGame();
    }
};

}  // namespace

TEST_F(RunSceneEnemiesTest, AChaseMissionRunsTheChaserDressedAsTheDogAndKeepsTheEvaderAway)
{
    ASSERT_TRUE(manager->CurrentMission);
    ASSERT_EQ(manager->CurrentMission->MissionChaseType(), ChaseType::Chase);
    ASSERT_NE(RunnerScript::instance, nullptr);
    EXPECT_TRUE(Active(RunnerScript::instance));
    ASSERT_NE(EvaderController::instance, nullptr);
    EXPECT_FALSE(Active(EvaderController::instance));

    Engine::GameObject* look = RunnerScript::instance->runnerOutfit.get();
    ASSERT_NE(look, nullptr);
    const Engine::Vector3 at = look->transform().localPosition();
    EXPECT_FLOAT_EQ(at.y, RunnerScript::kDogOffset.y);
    EXPECT_FLOAT_EQ(at.z, RunnerScript::kDogOffset.z);
    // The dog's own four-legged figure, not the human chaser's.
    EXPECT_NE(look->transform().Find("Body/LegBR"), nullptr);
    EXPECT_EQ(look->transform().Find("Body/ArmL"), nullptr);

    // The report says so, with the place the track shows.
    const std::optional<GameReport::Level> level = GameReport::Gather(RunCensus{}).level;
    ASSERT_TRUE(level);
    EXPECT_EQ(level->enemy, "chaser");
    EXPECT_EQ(level->enemyOutfit, RunnerScript::kDogOutfit);
    EXPECT_EQ(level->environment, manager->CurrentMission->EnvType());
    EXPECT_EQ(level->poolEnvironment, manager->CurrentMission->EnvType());

    EXPECT_EQ(RunLinks::ui.get(), static_cast<IRunInterface*>(RunUIManager::instance));
    ASSERT_NE(TimeLineController::instance, nullptr);
    EXPECT_NE(TimeLineController::instance->timeLineParent.get(), nullptr);
}

TEST_F(RunSceneEnemiesTest, ARunMissionSendsTheEvaderAheadOfThePlayer)
{
    auto mission = std::make_shared<RunTestSupport::FakeRunMission>();
    mission->type = "B";
    mission->chase = ChaseType::Run;
    mission->enemy = "GRAKKLE";
    manager->CurrentMission = mission;
    manager->UpdateEnemy();
    ASSERT_NE(EvaderController::instance, nullptr);
    EXPECT_TRUE(Active(EvaderController::instance));
    EXPECT_FALSE(Active(RunnerScript::instance));
    ASSERT_NE(EvaderController::instance->EvaderMesh.get(), nullptr);
    EXPECT_NE(EvaderController::instance->EvaderMesh->transform().Find("Body/ArmL"), nullptr);
    const std::optional<GameReport::Level> level = GameReport::Gather(RunCensus{}).level;
    ASSERT_TRUE(level);
    EXPECT_EQ(level->enemy, "evader");
    EXPECT_EQ(level->enemyOutfit, RunnerScript::kDefaultOutfit);

    StartRunMission();
    Seconds(1.0f);
    const float evaderZ = EvaderController::instance->transform().position().z;
    const float playerZ = manager->avatar()->transform().position().z;
    EXPECT_FALSE(EvaderController::instance->isIdle());
    EXPECT_GT(evaderZ, playerZ + 5.0f);
    Seconds(0.5f);
    EXPECT_GT(EvaderController::instance->transform().position().z, evaderZ);
}

TEST_F(RunSceneEnemiesTest, OnARunMissionEveryCoinTheEvaderHasPassedLiesReadyForTheHero)
{
    StartRunMission();
    // Long enough for the evader to draw well ahead of the items the hero
    // sees coming, before the first obstacle stops a hero nobody steers.
    Seconds(3.5f);
    const float heroZ = manager->avatar()->transform().position().z;
    const float evaderZ = EvaderController::instance->transform().position().z;
    ASSERT_GT(evaderZ - heroZ, 35.0f);
    const float evaderSpeed = GameAttribute::instance->PlayerSpeed * EvaderController::instance->speedFactor;
    int passed = 0;
    for (ItemScript* coin : Engine::GameObject::FindObjectsOfType<ItemScript>()) {
        const Engine::Vector3 at = coin->transform().position();
        // Coins high over the track show for the jetpack, not the evader.
        if (coin->itemType != TrackItem::ItemType::Coin || !coin->isItemActive || !coin->ParentFloor ||
            at.z <= heroZ + 1.0f || at.z >= evaderZ - 1.0f || coin->transform().localPosition().y >= 10.0f) {
            continue;
        }
        ++passed;
        EXPECT_TRUE(coin->CoinMesh && coin->CoinMesh->activeInHierarchy())
            << "coin at z " << at.z << ", hero at " << heroZ << ", evader at " << evaderZ;
        // One the evader passed within its last flight still flies out of the bag.
        if (at.z < evaderZ - evaderSpeed * coin->timeToTravel - 1.0f) {
            EXPECT_TRUE(coin->canBePicked) << "coin at z " << at.z;
        }
    }
    EXPECT_GT(passed, 0);
}
