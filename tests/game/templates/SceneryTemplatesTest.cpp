/*
 * Instantiates floors, coins, power-ups and obstacles by template name and checks the scenery and
 * behaviour they come with. The fixture empties the shared template registry and registers the
 * track templates afresh, so each test sees just that set. Environment floors carry the dress of a
 * single environment, while shared floors carry both and let EnvironmentDress switch between them.
 * That switch also drives the street houses, whose active flag follows whether their street is
 * showing. The remaining tests look at the coin's proportions and at which items have a
 * RotateScript.
 */
#include "game/templates/SceneryTemplates.h"
#include "game/templates/TrackTemplates.h"

#include "platform/engine/Collider.h"
#include "platform/engine/Templates.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "run/track/LevelItemTypes.h"
#include "support/EngineFixture.h"
#include "world/FloorItemScript.h"
#include "world/RotateScript.h"

#include <string>

namespace {

using Engine::GameObject;
using namespace SceneryTemplates;

class SceneryTemplatesTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Registration goes into a registry that outlives a single test, so it is emptied first
        // and nothing registered earlier can answer for a name used here.
        Engine::Templates::Clear();
        TrackTemplates::RegisterTrackTemplates();
    }
    void TearDown() override
    {
        // The registry is emptied while the engine fixture is still up, so later tests do not find
        // the track templates.
        Engine::Templates::Clear();
        EngineFixture::TearDown();
    }
};

// Looks at direct children only and returns the first with that name, or null. A dress nested
// deeper would therefore count as missing, which also pins where the templates hang it.
GameObject* Child(GameObject& parent, std::string_view name)
{
    for (Engine::Transform* t : parent.transform().children()) {
        if (t->gameObject()->name() == name) {
            return t->gameObject();
        }
    }
    return nullptr;
}

// Counts renderers whose object is active all the way up the hierarchy, so a part that is itself
// switched on under a hidden parent adds nothing.
int VisibleRenderers(GameObject& root)
{
    int n = 0;
    for (Engine::MeshRenderer* r : root.GetComponentsInChildren<Engine::MeshRenderer>(false)) {
        n += r->gameObject()->activeInHierarchy() ? 1 : 0;
    }
    return n;
}

}  // namespace

TEST_F(SceneryTemplatesTest, EachEnvironmentsFloorShowsOnlyItsOwnDressAndNothingToTouch)
{
    struct Case {
        std::string_view env;
        std::string_view other;
    };
    // Both environments take a turn as the expected one, with the other as the one that must be
    // absent.
    for (const Case c : {Case{kHouseEnv, kOutsideEnv}, Case{kOutsideEnv, kHouseEnv}}) {
        for (const TrackTemplates::FloorSpec& floor : TrackTemplates::FloorSpecs()) {
            // An environment's own version of a floor is registered under the environment name, an
            // underscore and the floor name. The bare floor name gives the shared piece that holds
            // both looks.
            const std::string name = std::string(c.env) + "_" + std::string(floor.name);
            GameObject* piece = Engine::Instantiate(name);
            ASSERT_NE(piece, nullptr) << name;
            GameObject* dress = Child(*piece, c.env);
            ASSERT_NE(dress, nullptr) << name;
            EXPECT_TRUE(dress->activeInHierarchy()) << name;
            EXPECT_EQ(Child(*piece, c.other), nullptr) << name << ": no hidden copy of the other look";
            EXPECT_GT(VisibleRenderers(*dress), 10) << name;
            // Passing true takes in inactive children too, so a collider on a switched-off part
            // fails as well.
            EXPECT_TRUE(dress->GetComponentsInChildren<Engine::Collider>(true).empty())
                << name << ": the runner must never bump into scenery";
        }
    }
}

TEST_F(SceneryTemplatesTest, SharedFloorFollowsTheEnvironmentItIsShownIn)
{
    GameObject* piece = Engine::Instantiate("FloorPrefabC");
    ASSERT_NE(piece, nullptr);
    GameObject* house = Child(*piece, kHouseEnv);
    GameObject* outside = Child(*piece, kOutsideEnv);
    ASSERT_NE(house, nullptr);
    ASSERT_NE(outside, nullptr);
    // No run: the game starts indoors.
    EXPECT_TRUE(house->activeSelf());
    EXPECT_FALSE(outside->activeSelf());

    auto* dress = piece->GetComponent<EnvironmentDress>();
    ASSERT_NE(dress, nullptr);
    dress->Show(kOutsideEnv);
    EXPECT_FALSE(house->activeSelf());
    EXPECT_TRUE(outside->activeSelf());
    // A name that matches neither environment falls back to the house, so the piece is never left
    // without a dress.
    dress->Show("NoSuchEnv");
    EXPECT_TRUE(house->activeSelf());
    EXPECT_FALSE(outside->activeSelf());
}

TEST_F(SceneryTemplatesTest, CoinIsAnUprightDiscFacingTheRunnerThatSpins)
{
    GameObject* coin = Engine::Instantiate(LevelItemTypes::Coin);
    ASSERT_NE(coin, nullptr);
    EXPECT_NE(coin->GetComponent<RotateScript>(), nullptr);
    GameObject* holder = Child(*coin, TrackTemplates::kCoinMeshName);
    ASSERT_NE(holder, nullptr);
    const auto renderers = holder->GetComponentsInChildren<Engine::MeshRenderer>(true);
    ASSERT_EQ(renderers.size(), 1u);
    const Engine::Transform& t = renderers[0]->gameObject()->transform();
    const Engine::Bounds b = renderers[0]->GetComponent<Engine::MeshFilter>()->sharedMesh()->bounds();
    // The size is the mesh's own bounds times the local scale of the renderer's object. Rotation
    // and the scale of parents are not included, so thickness is measured along the mesh's own z
    // axis: a disc 0.8 across has to be less than 0.2 thick.
    const Engine::Vector3 size{b.size().x * t.localScale().x, b.size().y * t.localScale().y,
                               b.size().z * t.localScale().z};
    EXPECT_NEAR(size.x, size.y, 0.01f) << "round";
    EXPECT_LT(size.z, size.x * 0.25f) << "thin along the run, so its face looks at the runner";
    EXPECT_GT(size.y, 0.5f);
}

TEST_F(SceneryTemplatesTest, PowerUpsSpinAndObstaclesDoNot)
{
    struct Case {
        std::string_view name;
        bool spins;
    };
    for (const Case c : {Case{LevelItemTypes::Magnet, true}, Case{LevelItemTypes::JetPack, true},
                         Case{LevelItemTypes::YellowTrain, false}, Case{LevelItemTypes::RollUnder, false},
                         Case{LevelItemTypes::Watermelon, false}}) {
        GameObject* item = Engine::Instantiate(c.name);
        ASSERT_NE(item, nullptr) << c.name;
        // Compares presence with the expected flag in both directions, so an obstacle that gains a
        // RotateScript fails just like a power-up that loses it.
        EXPECT_EQ(item->GetComponent<RotateScript>() != nullptr, c.spins) << c.name;
    }
}

TEST_F(SceneryTemplatesTest, StreetHousesAreBuildingsPlacedWhileTheirStreetShowsInPlay)
{
    GameObject* piece = Engine::Instantiate("FloorPrefabA");
    ASSERT_NE(piece, nullptr);
    auto* dress = piece->GetComponent<EnvironmentDress>();
    const auto buildings = piece->GetComponentsInChildren<BuildingScript>(true);
    ASSERT_FALSE(buildings.empty());
    for (BuildingScript* b : buildings) {
        EXPECT_NE(b->gameObject()->transform().Find("House"), nullptr);
        // No run is going on, so the new piece shows its house dress. The street houses exist
        // under the hidden dress but must not be marked as placed.
        EXPECT_FALSE(b->isBuildingActive) << "indoors no street house is placed";
    }
    dress->Show(kOutsideEnv);
    for (BuildingScript* b : buildings) {
        EXPECT_TRUE(b->isBuildingActive);
    }
    // Two looks on one piece are numbered apart.
    EXPECT_NE(buildings.front()->BuildingTemplateIndex, buildings.back()->BuildingTemplateIndex);
    // Switching the whole piece off has to clear the flag even though the outdoor dress is still
    // the chosen one.
    piece->SetActive(false);
    for (BuildingScript* b : buildings) {
        EXPECT_FALSE(b->isBuildingActive) << "a pooled piece places nothing";
    }
}
