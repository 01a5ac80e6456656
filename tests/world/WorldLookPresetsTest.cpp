// The sky and curve presets (SkyboxScript, CurveLoader) over the frame's look.
#include "world/CurveLoader.h"
#include "world/SkyboxScript.h"

#include "run/support/RunFixture.h"

#include "platform/render/CurvedWorldController.h"
#include "platform/render/WorldLook.h"

#include <gtest/gtest.h>

using RunTestSupport::RunTest;

namespace {

// Builds a preset in which every field depends on the shade. With 0.2 and 0.8 the sky exponents
// are 1.2 and 1.8 and the intensities 0.7 and 1.3, so applying the wrong preset, or skipping a
// field, shows up in the checks.
SkySettings Sky(float shade)
{
    SkySettings s;
    s.SkyColor = {shade, 0.0f, 1.0f, 1.0f};
    s.HorizonColor = {shade, 1.0f, 0.0f, 1.0f};
    s.GroundColor = {shade, 0.5f, 0.5f, 1.0f};
    s.SkyExponent = 1.0f + shade;
    s.GroundExponent = 2.0f + shade;
    s.Intensity = 0.5f + shade;
    return s;
}

class WorldLookPresetsTest : public RunTest {
protected:
    // The look is global state. The constructor runs before SetUp and the destructor after
    // TearDown, so no test inherits a look or leaves one behind.
    WorldLookPresetsTest() { Engine::WorldLook::Current() = {}; }
    ~WorldLookPresetsTest() override { Engine::WorldLook::Current() = {}; }

    // A curve loader whose two presets differ in every value, woken after
    // the controller (and the run controller, when `withRun`).
    CurveLoader* MakeLoader(bool withController = true)
    {
        if (withController) {
            curve = Engine::GameObject::Create("Curved World")->AddComponent<Engine::CurvedWorldController>();
        }
        mapPivot = Engine::GameObject::Create("MapPivot");
        roadPivot = Engine::GameObject::Create("RoadPivot");
        Engine::GameObject* go = Engine::GameObject::Create("CurveLoader");
        // Held inactive until both presets are set, because the loader applies one of them as soon
        // as it wakes.
        go->SetActive(false);
        auto* loader = go->AddComponent<CurveLoader>();
        loader->mapSetting = {mapPivot, 1.0f, 2.0f, 3.0f};
        loader->roadSetting = {roadPivot, 0.1f, 0.2f, 0.3f};
        go->SetActive(true);
        return loader;
    }

    Engine::CurvedWorldController* curve = nullptr;
    Engine::GameObject* mapPivot = nullptr;
    Engine::GameObject* roadPivot = nullptr;
};

}  // namespace

TEST_F(WorldLookPresetsTest, OnlyTheOutsideEnvironmentGetsTheExteriorSky)
{
    struct Case {
        const char* env;
        bool exterior;
    };
    auto* sky = Engine::GameObject::Create("Sky")->AddComponent<SkyboxScript>();
    sky->defaultSetting = Sky(0.2f);
    sky->exteriorSetting = Sky(0.8f);
    // The name must match exactly: a different case, another environment or an empty name all fall
    // back to the default sky.
    for (const Case c : {Case{"OutsideEnv", true}, Case{"default", false}, Case{"HouseEnv", false}, Case{"", false},
                         Case{"outsideenv", false}}) {
        SCOPED_TRACE(c.env);
        // Cleared for each case, so matching values can only come from the load that follows.
        Engine::WorldLook::Current() = {};
        sky->LoadSetting(c.env);
        const SkySettings want = c.exterior ? Sky(0.8f) : Sky(0.2f);
        const Engine::WorldLook& look = Engine::WorldLook::Current();
        EXPECT_EQ(look.sky.skyColor, want.SkyColor);
        EXPECT_EQ(look.sky.horizonColor, want.HorizonColor);
        EXPECT_EQ(look.sky.groundColor, want.GroundColor);
        EXPECT_FLOAT_EQ(look.sky.skyExponent, want.SkyExponent);
        EXPECT_FLOAT_EQ(look.sky.groundExponent, want.GroundExponent);
        EXPECT_FLOAT_EQ(look.sky.intensity, want.Intensity);
        // Far track fades into the sky's horizon, not into another colour.
        EXPECT_EQ(look.fog.color, want.HorizonColor);
    }
}

TEST_F(WorldLookPresetsTest, TheHomeScreenGetsTheMapBendAndThickFogEveryOtherStateTheRoads)
{
    // The run controller has to exist before the loader, since a load without it changes nothing.
    MakeRun();
    CurveLoader* loader = MakeLoader();
    struct Case {
        GameState state;
        bool map;
    };
    // The loader has already applied the home look on waking, so the cases begin with another
    // state to force a change. Menu comes again at the end to check that the map look returns
    // after the road's.
    for (const Case c : {Case{GameState::GamePlay, false}, Case{GameState::Menu, true}, Case{GameState::Store, false},
                         Case{GameState::Mission, false}, Case{GameState::Leaderboard, false},
                         Case{GameState::Pause, false}, Case{GameState::Win, false}, Case{GameState::Lose, false},
                         Case{GameState::Menu, true}}) {
        SCOPED_TRACE(GameStateName(c.state));
        loader->LoadSetting(c.state);
        const Engine::WorldLook& look = Engine::WorldLook::Current();
        EXPECT_FLOAT_EQ(look.fog.density, c.map ? 0.21f : 0.01f);
        // The pivot has to change along with the bend values, since each preset pairs its own
        // pivot with its own three bends.
        EXPECT_EQ(curve->pivot(), c.map ? mapPivot : roadPivot);
        EXPECT_FLOAT_EQ(curve->xBend, c.map ? 1.0f : 0.1f);
        EXPECT_FLOAT_EQ(curve->yBend, c.map ? 2.0f : 0.2f);
        EXPECT_FLOAT_EQ(curve->zBend, c.map ? 3.0f : 0.3f);
        // The frame draws with the bend just chosen, not the one before.
        EXPECT_FLOAT_EQ(look.bend.yBend, curve->yBend);
    }
}

TEST_F(WorldLookPresetsTest, TheLoaderAppliesTheHomeLookAsItWakesAndBecomesTheInstance)
{
    MakeRun();
    CurveLoader* loader = MakeLoader();
    EXPECT_EQ(CurveLoader::instance, loader);
    // No load is called here, so the fog and bend values can only come from the loader waking up.
    EXPECT_FLOAT_EQ(Engine::WorldLook::Current().fog.density, 0.21f);
    EXPECT_FLOAT_EQ(curve->yBend, 2.0f);
    Engine::Destroy(loader->gameObject());
    // The static instance is cleared when the object is really destroyed, at the end of this
    // frame.
    Frames(1);
    EXPECT_EQ(CurveLoader::instance, nullptr);
}

TEST_F(WorldLookPresetsTest, WithoutTheCurvedWorldOrTheRunControllerALoadChangesNothing)
{
    // Each pass lacks exactly one of the two: the first has a curved world but no run controller,
    // the second a run controller but no curved world.
    for (bool withRun : {false, true}) {
        SCOPED_TRACE(withRun);
        Engine::ResetWorld();
        Engine::WorldLook::Current() = {};
        // Differs from both the map's 0.21 and the road's 0.01, so either load would be noticed.
        Engine::WorldLook::Current().fog.density = 0.5f;
        // The reset above destroyed the controller of the pass before; a kept pointer would be
        // followed in the check at the end.
        curve = nullptr;
        if (withRun) {
            MakeRun();
        }
        CurveLoader* loader = MakeLoader(/*withController=*/withRun ? false : true);
        loader->LoadSetting(GameState::GamePlay);
        EXPECT_FLOAT_EQ(Engine::WorldLook::Current().fog.density, 0.5f);
        if (curve) {
            // The bend stays at 0, neither the 2.0 that waking would apply nor the 0.2 of the
            // explicit load.
            EXPECT_FLOAT_EQ(curve->yBend, 0.0f);
        }
    }
}
