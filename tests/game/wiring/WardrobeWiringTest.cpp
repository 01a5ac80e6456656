// The shipped outfit catalogue behind the profile's, the run's, the map's and
// the home screen's outfit seams, as the game wires them.

#include "game/wiring/WardrobeWiring.h"

#include "economy/wardrobe/WardRobeManager.h"
#include "game/wiring/RunWiring.h"
#include "game/wiring/TeamWiring.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "profile/PlayerProfile.h"
#include "run/RunServices.h"
#include "ui/frontend/home/HomeServices.h"
#include "ui/frontend/map/MapServices.h"

#include "profile/support/ProfileFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Gives each test freshly wired services. The service tables are shared by the whole process, so
// the destructor resets them to keep one test's wiring out of the next.
class WardrobeWiringTest : public TestSupport::ProfileTest {
protected:
    WardrobeWiringTest()
    {
        // Cleared before wiring, so that nothing an earlier test left in the manager is still
        // there when the services start to use it.
        WardRobeManager::ResetStaticState();
        RunWiring::Wire();  // as the game starts
    }
    ~WardrobeWiringTest() override
    {
        RunServices::Reset();
        MapServices::Reset();
        HomeServices::Reset();
    }

    // Goes through the run's own seam rather than the manager, so lookups by id are tested along
    // with the wiring.
    static RunServices::Record Outfit(std::string_view id) { return RunServices::Get().outfitById(id); }
};

}  // namespace

TEST_F(WardrobeWiringTest, TheWornOutfitAndTheRunsAvatarComeFromTheCatalogue)
{
    // Mira's own figure may not be built yet; the run must then use it once it is.
    if (!Engine::Templates::Has("Hero_Mira")) {
        // A bare object under that name is enough, since the test compares template names only.
        // The check above leaves a figure that is already registered in place.
        Engine::Templates::Register("Hero_Mira", [] { return Engine::GameObject::Create("Hero_Mira"); });
    }
    PlayerProfile::AddToUnlockedItems("IGC-014");
    PlayerProfile::SetCurrentOutfitId("IGC-014");
    const auto worn = PlayerProfile::CurrentOutfit();
    ASSERT_TRUE(worn);
    EXPECT_EQ(worn->GetString("Name"), "Skater Mira");

    const RunServices& run = RunServices::Get();
    EXPECT_EQ(run.outfitTemplate(worn), "Hero_Mira");
    // An outfit can share the general figure, which is also the answer for no outfit at all.
    EXPECT_EQ(run.outfitTemplate(Outfit("IGC-002")), "Hero");
    EXPECT_EQ(run.outfitTemplate(nullptr), "Hero");  // a fresh install wears nothing yet
    // IGC-013 and IGC-014 are two outfits of one character, while IGC-001 belongs to another.
    EXPECT_EQ(run.outfitCharacter(worn), run.outfitCharacter(Outfit("IGC-013")));
    EXPECT_NE(run.outfitCharacter(worn), run.outfitCharacter(Outfit("IGC-001")));
    EXPECT_FLOAT_EQ(run.outfitGameScale(worn), 0.95f);
    EXPECT_EQ(run.followerTemplate(Outfit("IGC-011")), "Dog");
    EXPECT_EQ(run.followerTemplate(Outfit("IGC-010")), "Chaser");
    EXPECT_FALSE(Outfit("IAC-001"));  // a game element, not an outfit
}

TEST_F(WardrobeWiringTest, TheProfileNamesItsStartingCharactersFromTheCatalogue)
{
    PlayerProfile::Initialize();
    auto owned = PlayerProfile::CharactersOwned();
    // Sorted so that the comparison does not depend on the order in which the profile lists its
    // characters.
    std::sort(owned.begin(), owned.end());
    EXPECT_EQ(owned, (std::vector<std::string>{"Grakkle", "Kodran", "Rusk"}));
}

TEST_F(WardrobeWiringTest, TheMapShowsALevelsOutfitAndTheHomeScreenTheFacebookGift)
{
    const auto unlock = MapServices::Get().outfitByLevel(10);
    ASSERT_TRUE(unlock);
    EXPECT_EQ(unlock->id, "IGC-015");
    EXPECT_EQ(unlock->shortName, "MA");
    EXPECT_EQ(unlock->uiTemplate, "Look_Mira");
    // A level without an outfit gives an empty record, not the nearest one.
    EXPECT_FALSE(MapServices::Get().outfitByLevel(4));

    // The reference is to the callable, not to an answer, so the second call asks the profile
    // again and sees IGC-008 in the inventory.
    const auto& facebook = HomeServices::Get().outfitUnlockableWithFacebook;
    EXPECT_TRUE(facebook());
    PlayerProfile::AddFeatureToInventory("IGC-008");
    EXPECT_FALSE(facebook());
}

TEST_F(WardrobeWiringTest, TeamRecordsReadTheCatalogueAndLeadBackToTheirOutfit)
{
    const auto record = TeamWiring::OutfitRecord("IGC-020");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->GetString("Name"), "Ninja Zef");
    EXPECT_EQ(record->GetString("CharacterIcon"), "Button");
    // The way back from a team record must reach the catalogue's entry for the same id.
    EXPECT_EQ(WardrobeWiring::OutfitOf(record), WardRobeManager::GetOutfitById("IGC-020"));
    EXPECT_FALSE(TeamWiring::OutfitRecord("IAC-001"));
}

TEST_F(WardrobeWiringTest, UnlockingAllCharactersOwnsEveryOutfitOfTheCatalogue)
{
    // No run is on: the catalogue, not a mission's team, answers.
    PlayerProfile::UnlockAllCharacters();
    const auto& catalogue = WardRobeManager::AllOutfits();
    // With an empty catalogue the loop and the size comparison below could pass without checking
    // anything.
    ASSERT_GE(catalogue.size(), 20u);
    auto owned = PlayerProfile::CharactersOwned();
    for (const auto& outfit : catalogue) {
        EXPECT_NE(std::find(owned.begin(), owned.end(), outfit->Name()), owned.end()) << outfit->Name();
    }
    // The loop alone would accept extra names; equal sizes rule them out.
    EXPECT_EQ(owned.size(), catalogue.size());
}
