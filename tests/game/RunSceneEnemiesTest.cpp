// The boot scene's enemies and cutscenes: the chaser runs on a chase
// mission dressed as the mission's enemy, the evader on a run mission, and
// the cutscene controller and the in-run interface are in place.

#include "game/RunWiring.h"
#include "game/Scenes.h"
#include "game/ScriptHosts.h"
#include "game/support/BootedGame.h"
#include "run/chase/EvaderController.h"
#include "run/track/LevelDesigner.h"
#include "run/chase/RunnerScript.h"
#include "run/cutscene/TimeLineController.h"
#include "run/support/FakeRunMission.h"
#include "run/support/RunFixture.h"
#include "ui/run/RunUIManager.h"

#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class RunSceneEnemiesTest : public GameTestSupport::BootedGameTest {
protected:
    static bool Active(const Engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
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

    for (int i = 0; i < 300 && !(LevelDesigner::instance && LevelDesigner::instance->isLoadingComplete &&
                                 !LevelDesigner::instance->isFirstTimeLoad && manager->avatar());
         ++i) {
        Frames(1);
    }
    ASSERT_NE(manager->avatar(), nullptr);
    RunUIManager::instance->StartGame();
    Seconds(1.0f);
    const float evaderZ = EvaderController::instance->transform().position().z;
    const float playerZ = manager->avatar()->transform().position().z;
    EXPECT_FALSE(EvaderController::instance->isIdle());
    EXPECT_GT(evaderZ, playerZ + 5.0f);
    Seconds(0.5f);
    EXPECT_GT(EvaderController::instance->transform().position().z, evaderZ);
}
