/*
 * Checks that fog, world bend and sky follow the run. The fixture wires the look, builds it around
 * a camera object and starts a run; the tests then change the game state, the environment or the
 * cutscene, let a frame pass where the look is updated per frame, and read the shared WorldLook
 * and the curve controller. Game state decides fog and bend, the environment decides the sky, and
 * a loaded cutscene overrides the menu's fog.
 */
#include "game/wiring/WorldLookWiring.h"

#include "run/support/FakeRunMission.h"
#include "run/support/RunFixture.h"

#include "platform/render/CurvedWorldController.h"
#include "platform/render/WorldLook.h"
#include "run/cutscene/TimeLineController.h"
#include "world/CurveLoader.h"

#include <gtest/gtest.h>

using RunTestSupport::RunTest;

namespace {

class WorldLookWiringTest : public RunTest {
protected:
    WorldLookWiringTest()
    {
        // WorldLook::Current() is shared by the whole process, so it is cleared here and again in
        // the destructor.
        Engine::WorldLook::Current() = {};
        WorldLookWiring::Wire();
        pivot = Engine::GameObject::Create("Main Camera");
        curve = Engine::GameObject::Create("Curved World")->AddComponent<Engine::CurvedWorldController>();
        // Needs the pivot made above; the tests later expect the curve controller to hold this
        // same object.
        WorldLookWiring::Build(pivot);
        MakeRun();
        Frames(1);
    }
    ~WorldLookWiringTest() override { Engine::WorldLook::Current() = {}; }

    Engine::GameObject* pivot = nullptr;
    Engine::CurvedWorldController* curve = nullptr;
};

}  // namespace

TEST_F(WorldLookWiringTest, TheLookFollowsTheRunsStateAndEnvironment)
{
    // Fog and bend go with the state alone: Menu has 0.21 and the map's bend, the other states
    // 0.01 and the road's, whichever environment is loaded.
    struct Case {
        GameState state;
        const char* env;  // what the run loads its world for
        float fog;
        bool mapBend;
    };
    const Case cases[] = {
        {GameState::Menu, "HouseEnv", 0.21f, true},
        {GameState::GamePlay, "HouseEnv", 0.01f, false},
        {GameState::Pause, "OutsideEnv", 0.01f, false},
        {GameState::GamePlay, "OutsideEnv", 0.01f, false},
        {GameState::Lose, "default", 0.01f, false},
        {GameState::Menu, "OutsideEnv", 0.21f, true},
        {GameState::Store, "HouseEnv", 0.01f, false},
    };
    ASSERT_NE(CurveLoader::instance, nullptr);
    const CurveSetting map = CurveLoader::instance->mapSetting;
    const CurveSetting road = CurveLoader::instance->roadSetting;
    ASSERT_NE(map.YBend, road.YBend) << "the two bends must differ for this test to tell them apart";

    Engine::WorldLook& look = Engine::WorldLook::Current();
    // The comma operator loads the sky first and then reads the horizon from the shared look, so
    // each constant holds the colour of the environment it names.
    const Engine::Color houseHorizon = (RunServices::Get().loadSkySetting("HouseEnv"), look.sky.horizonColor);
    const Engine::Color outsideHorizon = (RunServices::Get().loadSkySetting("OutsideEnv"), look.sky.horizonColor);
    ASSERT_NE(houseHorizon, outsideHorizon);

    // The cases run one after another on the same run, so each also tests the change from the one
    // before, such as fog going from 0.21 in Menu to 0.01 in GamePlay.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(GameStateName(c.state)) + " " + c.env);
        manager->ChangeGameState(c.state);
        RunServices::Get().loadSkySetting(c.env);
        Frames(1);
        EXPECT_FLOAT_EQ(look.fog.density, c.fog);
        EXPECT_FLOAT_EQ(curve->yBend, c.mapBend ? map.YBend : road.YBend);
        EXPECT_EQ(curve->pivot(), pivot);
        // The "default" environment is expected to show the same horizon as HouseEnv.
        EXPECT_EQ(look.sky.horizonColor, std::string(c.env) == "OutsideEnv" ? outsideHorizon : houseHorizon);
    }
}

TEST_F(WorldLookWiringTest, TheRunLoadsTheSkyOfItsMissionsEnvironmentAndResetsToTheDefault)
{
    Engine::WorldLook& look = Engine::WorldLook::Current();
    RunServices::Get().loadSkySetting("HouseEnv");
    // Kept as a copy, because look refers to the shared state that the calls below change.
    const Engine::Color house = look.sky.skyColor;

    auto mission = std::make_shared<RunTestSupport::FakeRunMission>();
    mission->env = "OutsideEnv";
    manager->CurrentMission = mission;
    // Besides its work on the enemy, this call loads the sky for the current mission's
    // environment; no frame is needed before the check.
    manager->UpdateEnemy();
    EXPECT_NE(look.sky.skyColor, house);
    manager->ResetSky();
    EXPECT_EQ(look.sky.skyColor, house);
}

// Before the first run the controller still says Menu; a cutscene playing
// then is part of play and keeps the thin fog of the run.
TEST_F(WorldLookWiringTest, ACutsceneBeforeTheRunHasThePlayLook)
{
    auto* cutscenes = Engine::GameObject::Create("Cutscenes")->AddComponent<TimeLineController>();
    manager->ChangeGameState(GameState::Menu);
    Frames(1);
    Engine::WorldLook& look = Engine::WorldLook::Current();
    EXPECT_FLOAT_EQ(look.fog.density, 0.21f);

    // The state stays Menu throughout, so the loaded timeline alone switches the fog, and clearing
    // it brings the menu's fog back.
    cutscenes->loadedTimeLine = Engine::GameObject::Create("CutScene_A");
    Frames(1);
    EXPECT_FLOAT_EQ(look.fog.density, 0.01f);

    cutscenes->loadedTimeLine = {};
    Frames(1);
    EXPECT_FLOAT_EQ(look.fog.density, 0.21f);
}
