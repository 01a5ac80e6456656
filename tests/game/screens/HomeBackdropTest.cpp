// The world behind the home, in the main scene as the splash hands over to
// it: a camera of the home's own shows a strip of scrolling floors and the
// hero while the home is up, and gives the screen to the run's follow camera
// when play is pressed, and takes it back on the way home.

#include "game/screens/HomeBackdrop.h"

#include "game/RunStarter.h"
#include "game/wiring/RunWiring.h"
#include "game/Scenes.h"
#include "game/wiring/ScriptHosts.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "run/camera/CameraFollowScript.h"
#include "run/controller/GameManager.h"
#include "run/support/RunFixture.h"
#include "ui/frontend/home/HomeServices.h"
#include "ui/frontend/home/TitleCharacter.h"
#include "ui/frontend/home/MainPanelScript.h"
#include "ui/frontend/map/LevelMap.h"
#include "ui/frontend/map/LevelMapUI.h"
#include "world/CurveLoader.h"
#include "platform/render/WorldLook.h"
#include "ui/run/RunUIManager.h"
#include "world/FloorRepeaterScript.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class HomeBackdropTest : public RunTestSupport::RunTest {
protected:
    void SetUp() override
    {
        ScriptHosts::Wire();
        RunWiring::Wire();
        Scenes::RegisterAll();
        Engine::SceneManager::LoadScene(Scenes::kMain);
        Seconds(2.0f);
        ASSERT_NE(GameManager::instance, nullptr);
        ASSERT_EQ(GameManager::instance->m_GameState, GameState::Menu);
    }
    void TearDown() override { HomeBackdrop::covered = nullptr; }

    static HomeBackdrop* Backdrop() { return HomeBackdrop::instance; }

    static bool FollowCameraOn()
    {
        const CameraFollowScript* follow = CameraFollowScript::instace;
        return follow && follow->gameObject()->activeInHierarchy();
    }

    static std::vector<float> FloorZs()
    {
        std::vector<float> z;
        for (const auto& floor : Backdrop()->RepeatingFloorList) {
            z.push_back(floor ? floor->transform().localPosition().z : -1e9f);
        }
        return z;
    }

    // Play as the home's button does, until the run is under way.
    void PlayRun()
    {
        RunStarter::PlayRequested();
        Seconds(5.0f);
        ASSERT_EQ(RunUIManager::instance->runsStarted, 1);
        ASSERT_EQ(GameManager::instance->m_GameState, GameState::GamePlay);
    }
};

TEST_F(HomeBackdropTest, OnTheHomeACameraLooksAtTheWorldWhileTheRunsCameraIsOff)
{
    EXPECT_FALSE(FollowCameraOn());
    const std::vector<Engine::Camera*> cameras = Engine::Camera::allCameras();
    ASSERT_FALSE(cameras.empty()) << "nothing draws the world behind the home";
}

TEST_F(HomeBackdropTest, TheHomeShowsTheCurrentEnvironmentsFloorsAndTheIdlingHero)
{
    ASSERT_NE(Backdrop(), nullptr);
    EXPECT_TRUE(Backdrop()->isShowing());
    ASSERT_TRUE(Backdrop()->menuCamera);
    EXPECT_TRUE(Backdrop()->menuCamera->isActiveAndEnabled());

    const std::string env = GameManager::instance->EnvType;
    ASSERT_EQ(Backdrop()->RepeatingFloorList.size(), 2u);
    for (const auto& floor : Backdrop()->RepeatingFloorList) {
        ASSERT_TRUE(floor);
        EXPECT_TRUE(floor->isActiveAndEnabled());
        EXPECT_EQ(floor->gameObject()->templateName().rfind(env + "_FloorPrefab", 0), 0u)
            << floor->gameObject()->templateName();
        // Scenery only: nothing the runner could stand on or the track could count.
        EXPECT_EQ(floor->GetComponent<Engine::BoxCollider>(), nullptr);
    }
    ASSERT_TRUE(Backdrop()->titleCharacter);
    EXPECT_TRUE(Backdrop()->titleCharacter->isActiveAndEnabled());

    // The strip and the hero are in front of the menu camera, the hero on screen.
    const Engine::Camera& camera = *Backdrop()->menuCamera;
    const Engine::Vector3 hero =
        camera.WorldToViewportPoint(Backdrop()->titleCharacter->transform().position() + Engine::Vector3{0, 1, 0});
    EXPECT_GT(hero.z, 0.0f);
    EXPECT_GT(hero.x, 0.3f);
    EXPECT_LT(hero.x, 0.7f);
    EXPECT_GT(hero.y, 0.3f);
    EXPECT_LT(hero.y, 0.7f);
}

TEST_F(HomeBackdropTest, TheFloorsScrollTowardsTheCameraOnlyWhileTheHomeShows)
{
    ASSERT_NE(Backdrop(), nullptr);
    const std::vector<float> before = FloorZs();
    Seconds(1.0f);
    const std::vector<float> after = FloorZs();
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Ten units a second, unless the piece jumped ahead meanwhile.
        const float moved = before[i] - after[i];
        EXPECT_TRUE(std::abs(moved - 10.0f) < 0.5f || after[i] > before[i]) << "piece " << i << " moved " << moved;
    }

    PlayRun();
    EXPECT_FALSE(Backdrop()->isShowing());
    EXPECT_FALSE(Backdrop()->menuCamera->isActiveAndEnabled());
    EXPECT_TRUE(FollowCameraOn());
    const std::vector<float> stopped = FloorZs();
    Seconds(2.0f);
    EXPECT_EQ(FloorZs(), stopped);
    for (const auto& floor : Backdrop()->RepeatingFloorList) {
        EXPECT_FALSE(floor->canMove);
    }
}

TEST_F(HomeBackdropTest, ComingHomeAfterARunShowsItAgainFromTheStart)
{
    ASSERT_NE(Backdrop(), nullptr);
    std::vector<Engine::Vector3> starts;
    for (const auto& floor : Backdrop()->RepeatingFloorList) {
        starts.push_back(floor->startPosition);
    }
    PlayRun();
    // The way home after a run ends on the level map, whose world covers the home's.
    RunUIManager::instance->HomeButtonTapped();
    Seconds(1.0f);
    ASSERT_EQ(GameManager::instance->m_GameState, GameState::Menu);
    EXPECT_FALSE(FollowCameraOn());
    ASSERT_TRUE(LevelMap::instance && LevelMap::instance->isShowing());
    EXPECT_FALSE(Backdrop()->isShowing());

    ASSERT_TRUE(MainPanelScript::instance && MainPanelScript::instance->MapUI);
    auto* mapUi = MainPanelScript::instance->MapUI->GetComponent<LevelMapUI>();
    ASSERT_NE(mapUi, nullptr);
    mapUi->CloseButtonTapped();
    Frames(2);
    EXPECT_TRUE(Backdrop()->isShowing());
    EXPECT_FLOAT_EQ(Engine::WorldLook::Current().fog.density, CurveLoader::instance->MapFogSetting)
        << "the home's thick fog, not the run's thin one the map leaves";
    EXPECT_TRUE(Backdrop()->menuCamera->isActiveAndEnabled());
    ASSERT_EQ(Backdrop()->RepeatingFloorList.size(), starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const auto& floor = Backdrop()->RepeatingFloorList[i];
        EXPECT_TRUE(floor->canMove);
        // Back near where it began: reset as the home came back, then a frame of scrolling.
        EXPECT_NEAR(floor->transform().position().z, starts[i].z, 1.0f);
    }

    // And play hands the screen over again.
    RunStarter::PlayRequested();
    Seconds(5.0f);
    EXPECT_EQ(RunUIManager::instance->runsStarted, 2);
    EXPECT_FALSE(Backdrop()->isShowing());
}

TEST_F(HomeBackdropTest, TheLevelMapTakesTheScreenFromItAndNeverShowsInIt)
{
    ASSERT_NE(Backdrop(), nullptr);
    const int globe = Engine::LayerMask::NameToLayer(LevelMap::kLayerName);
    ASSERT_GE(globe, 0);
    EXPECT_EQ(Backdrop()->menuCamera->cullingMask & (1u << globe), 0u);

    ASSERT_TRUE(HomeServices::Get().showMap);
    HomeServices::Get().showMap(false);
    Seconds(1.0f);
    ASSERT_NE(LevelMap::instance, nullptr);
    ASSERT_TRUE(LevelMap::instance->isShowing());
    EXPECT_FALSE(Backdrop()->isShowing());
}

TEST_F(HomeBackdropTest, AWorldThatCoversTheHomeHidesItAndANewEnvironmentRelaysTheStrip)
{
    ASSERT_NE(Backdrop(), nullptr);
    bool mapShowing = true;
    HomeBackdrop::covered = [&mapShowing] { return mapShowing; };
    Frames(1);
    EXPECT_FALSE(Backdrop()->isShowing());

    // The next level is outdoors; the strip changes with it when the home is back.
    const std::string other = GameManager::instance->EnvType == "OutsideEnv" ? "HouseEnv" : "OutsideEnv";
    GameManager::instance->EnvType = other;
    mapShowing = false;
    Frames(1);
    EXPECT_TRUE(Backdrop()->isShowing());
    EXPECT_EQ(Backdrop()->environment(), other);
    ASSERT_EQ(Backdrop()->RepeatingFloorList.size(), 2u);
    for (const auto& floor : Backdrop()->RepeatingFloorList) {
        ASSERT_TRUE(floor);
        EXPECT_EQ(floor->gameObject()->templateName().rfind(other + "_FloorPrefab", 0), 0u);
    }
}

}  // namespace
