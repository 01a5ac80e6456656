// Every character model the game shows wears its outfit through the one
// dressing function: the run's avatar, the chaser and the evader
// (game/Scenes, run/chase/RunnerScript), the cutscenes' cast
// (game/templates/CutSceneTemplates), the result screen's runner
// (game/GameOverAssembly) and the level map's figures (game/MapAssembly,
// ui/frontend/map/MapPin), on the real boot scene.

#include "game/support/BootedGame.h"
#include "game/support/WornLook.h"

#include "economy/wardrobe/WardRobeManager.h"
#include "run/chase/EvaderController.h"
#include "run/chase/RunnerScript.h"
#include "run/cutscene/TimeLineController.h"
#include "run/support/FakeRunMission.h"
#include "ui/frontend/home/HomeServices.h"
#include "ui/frontend/map/LevelMap.h"
#include "ui/frontend/map/LevelMapSection.h"
#include "ui/frontend/map/MapPin.h"
#include "ui/frontend/map/MapServices.h"
#include "ui/run/GameOverPanelScript.h"
#include "ui/run/RunUIManager.h"

#include "platform/engine/GameObject.h"
#include "profile/PlayerProfile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using GameTestSupport::WearsLook;

namespace {

// The game boots with the player wearing Skater Mira, a look of her own
// that none of the figures wears undressed.
class CharacterOutfitsTest : public GameTestSupport::BootedGameTest {
protected:
    void SetUp() override
    {
        PlayerProfile::AddToUnlockedItems(kWorn);
        PlayerProfile::SetCurrentOutfitId(kWorn);
        BootedGameTest::SetUp();
    }

    void WaitForAvatar()
    {
        for (int i = 0; i < 300 && !manager->avatar(); ++i) {
            Frames(1);
        }
    }

    static constexpr const char* kWorn = "IGC-014";
    static constexpr const char* kWornLook = "MS";
};

}  // namespace

TEST_F(CharacterOutfitsTest, TheRunsAvatarIsTheWornCharactersFigureInTheWornOutfit)
{
    PlayerProfile::AddToUnlockedItems("IGC-013");
    PlayerProfile::SetCurrentOutfitId("IGC-013");
    manager->UpdatePlayerOutfit(PlayerProfile::CurrentOutfit(), PlayerProfile::CurrentBoard());
    WaitForAvatar();
    ASSERT_NE(manager->avatar(), nullptr);
    EXPECT_EQ(manager->avatar()->name(), "Hero_Mira");
    EXPECT_TRUE(WearsLook(manager->avatar(), "IGC-013", "MR"));
}

TEST_F(CharacterOutfitsTest, TheChaserWearsTheEnemysOutfitAndThenATeamMembers)
{
    ASSERT_NE(RunnerScript::instance, nullptr);
    ASSERT_EQ(manager->CurrentMission->MissionEnemyType(), "DOG");
    EXPECT_TRUE(WearsLook(RunnerScript::instance->runnerOutfit.get(), RunnerScript::kDogOutfit, "RK"));

    RunnerScript::instance->UpdateOutfit(WardRobeManager::GetOutfitById(kWorn), GameManager::kTeamCharacterOffset,
                                         1.0f);
    EXPECT_TRUE(WearsLook(RunnerScript::instance->runnerOutfit.get(), kWorn, kWornLook));
}

TEST_F(CharacterOutfitsTest, TheEvaderWearsTheEnemysOutfit)
{
    ASSERT_NE(EvaderController::instance, nullptr);
    EXPECT_TRUE(WearsLook(EvaderController::instance->EvaderMesh.get(), RunnerScript::kDefaultOutfit, "GK"));
}

TEST_F(CharacterOutfitsTest, TheCutscenesHeroIsTheWornCharacterAndItsEnemyWearsItsOwnOutfit)
{
    ASSERT_NE(TimeLineController::instance, nullptr);
    TimeLineController::instance->LoadCutScene("A");
    Engine::GameObject* cutscene = TimeLineController::instance->loadedTimeLine.get();
    ASSERT_NE(cutscene, nullptr);
    Engine::Transform* hero = cutscene->transform().Find("HeroMover/Hero");
    Engine::Transform* enemy = cutscene->transform().Find("EnemyMover/Enemy");
    ASSERT_TRUE(hero && enemy);
    EXPECT_TRUE(WearsLook(hero->gameObject(), kWorn, kWornLook));
    // Mira's own slimmer figure, not Kodran's wearing her clothes.
    EXPECT_TRUE(hero->Find("Body/Torso"));
    EXPECT_LT(hero->Find("Body/Torso")->localScale().x, 0.5f);
    const bool dog = manager->CurrentMission->MissionEnemyType() == "DOG";
    EXPECT_TRUE(WearsLook(enemy->gameObject(), dog ? RunnerScript::kDogOutfit : RunnerScript::kDefaultOutfit,
                          dog ? "RK" : "GK"));
}

TEST_F(CharacterOutfitsTest, TheResultScreensRunnerIsTheWornCharacterInTheWornOutfit)
{
    GameOverPanelScript* panel = RunUIManager::instance ? RunUIManager::instance->GameOverScreen.get() : nullptr;
    ASSERT_NE(panel, nullptr);
    GameAttribute::instance->GameResult = GameAttribute::Result::Caught;
    panel->gameObject()->SetActive(true);
    panel->ShowGameOver();
    ASSERT_NE(panel->character(), nullptr);
    EXPECT_NE(panel->character()->name().find("Mira"), std::string::npos) << panel->character()->name();
    EXPECT_TRUE(WearsLook(panel->character(), kWorn, kWornLook));

    // Another character next time: his own figure, in his outfit.
    panel->ResetGameOverScreen();
    PlayerProfile::AddToUnlockedItems("IGC-006");
    PlayerProfile::SetCurrentOutfitId("IGC-006");
    panel->ShowGameOver();
    ASSERT_NE(panel->character(), nullptr);
    EXPECT_EQ(panel->character()->name().find("Mira"), std::string::npos) << panel->character()->name();
    EXPECT_TRUE(WearsLook(panel->character(), "IGC-006", "WN"));
}

TEST_F(CharacterOutfitsTest, TheMapsPinCarriesTheWornFigureAndEachLevelsCharacterItsOutfit)
{
    ASSERT_NE(LevelMap::instance, nullptr);
    HomeServices::Get().showMap(false);
    Frames(10);
    MapPin* pin = LevelMap::instance->pin.get();
    ASSERT_NE(pin, nullptr);
    EXPECT_TRUE(WearsLook(pin->figure(), kWorn, kWornLook));

    // A change of outfit puts the new one's figure on the pin.
    PlayerProfile::AddToUnlockedItems("IGC-006");
    PlayerProfile::SetCurrentOutfitId("IGC-006");
    pin->UpdatePinDisplay();
    EXPECT_TRUE(WearsLook(pin->figure(), "IGC-006", "WN"));

    // The character a level unlocks, as the map places it beside the level.
    const auto unlock = MapServices::Get().outfitByLevel(10);
    ASSERT_TRUE(unlock);
    auto* section = Engine::GameObject::Create("Section")->AddComponent<LevelMapSection>();
    section->InstantiateCharacter(*unlock, nullptr, {}, LevelMapSection::kCharacterScale,
                                  Engine::Quaternion::identity());
    ASSERT_EQ(section->outfitsOnMap.size(), 1u);
    EXPECT_TRUE(WearsLook(section->outfitsOnMap.front().character.get(), unlock->id, unlock->shortName));
}
