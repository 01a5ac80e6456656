/*
 * Checks the row of toggles that shows how many upgrades of a power-up are bought. SetItem reads
 * the item's levels and the profile's unlocked items, builds toggles from a named template under
 * the grid, and reuses them for the next item. Row() turns the result into a short string for
 * comparison.
 */
#include "profile/PickupProgressBarScript.h"

#include "profile/Pickup.h"
#include "profile/PlayerProfile.h"
#include "profile/ProfileServices.h"

#include "framework/storage/LocalStorage.h"

#include "platform/engine/Templates.h"
#include "platform/widgets/UIGrid.h"
#include "platform/widgets/UIToggle.h"

#include "support/EngineFixture.h"

#include <gmock/gmock.h>

using Engine::Json;

namespace {

// Level ids are the base and the number joined by a dash: base "M" with levels 0 and 3 gives "M-0"
// and "M-3". Those are the ids the tests add to the unlocked items.
std::shared_ptr<Pickup> MakePickup(const std::string& base, std::initializer_list<int> levels)
{
    Json list = Json::array();
    for (int ln : levels) {
        list.push_back({{"ln", ln}, {"ge", base + "-" + std::to_string(ln)}});
    }
    return std::make_shared<Pickup>(Orvel::Core::DocRef::Make(Json{{"Id", base}, {"Levels", list}}));
}

class PickupProgressBarTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        LocalStorage::Instance().DeleteAll();
        PlayerProfile::ResetStaticState();
        ProfileServices::Reset();
        Engine::Templates::Register("LevelToggle", [] {
            auto* go = Engine::GameObject::Create("LevelToggle");
            go->AddComponent<Engine::UIToggle>();
            return go;
        });
        auto* row = Engine::GameObject::Create("MagnetRow");
        auto* gridObject = Engine::GameObject::Create("Grid", &row->transform());
        grid = gridObject->AddComponent<Engine::UIGrid>();
        grid->cellWidth = 30.0f;
        bar = row->AddComponent<PickupProgressBarScript>();
        bar->progressGrid = grid;
        bar->ProgressBarTemplate = "LevelToggle";
        Frames(1);
    }
    void TearDown() override
    {
        EngineFixture::TearDown();
        // Registered templates outlive a single test, so they are cleared here.
        Engine::Templates::Clear();
        PlayerProfile::ResetStaticState();
    }

    // On/off of each toggle made so far, with "-" for a hidden one.
    std::string Row() const
    {
        std::string out;
        for (const auto& ref : bar->ProgressObjects) {
            Engine::GameObject* object = ref.get();
            if (!object || !object->activeSelf()) {
                out += '-';
                continue;
            }
            out += object->GetComponent<Engine::UIToggle>()->value() ? '1' : '0';
        }
        return out;
    }

    Engine::UIGrid* grid = nullptr;
    PickupProgressBarScript* bar = nullptr;
};

}  // namespace

TEST_F(PickupProgressBarTest, TheRowShowsOneToggleForEachUpgradeOnForThoseBought)
{
    // Level 0 is the base and gets no toggle, so four levels make three. The levels are given out
    // of order, yet M-1 must light the first toggle: "100".
    const auto magnet = MakePickup("M", {0, 3, 1, 2});
    PlayerProfile::AddToUnlockedItems("M-0");
    PlayerProfile::AddToUnlockedItems("M-1");
    bar->SetItem(magnet);
    EXPECT_EQ(bar->Item(), magnet);
    EXPECT_EQ(Row(), "100");
    for (const auto& ref : bar->ProgressObjects) {
        EXPECT_EQ(ref->transform().parent(), &grid->transform());
        EXPECT_EQ(ref->transform().localScale(), Engine::Vector3::one());
    }
    // With cells 30 wide, the toggle at index 1 stands at x = 30.
    EXPECT_EQ(bar->ProgressObjects[1]->transform().localPosition().x, 30.0f) << "laid out by the grid";

    PlayerProfile::AddToUnlockedItems("M-2");
    // Purchases show when SetItem is called, even with the item already set: buying M-2 turns
    // "100" into "110".
    bar->SetItem(magnet);
    EXPECT_EQ(Row(), "110");
    EXPECT_EQ(bar->ProgressObjects.size(), 3u) << "setting the same power-up again makes no toggles";
}

TEST_F(PickupProgressBarTest, AReusedRowHidesTogglesBeyondTheNewPowerUpsUpgrades)
{
    bar->SetItem(MakePickup("J", {0, 1, 2, 3}));
    PlayerProfile::AddToUnlockedItems("S-1");
    bar->SetItem(MakePickup("S", {0, 1}));
    // S has one upgrade, so two of the three toggles made for J are hidden, not removed. They come
    // back when J is set again, all off because no J level is owned.
    EXPECT_EQ(Row(), "1--");
    bar->SetItem(MakePickup("J", {0, 1, 2, 3}));
    EXPECT_EQ(Row(), "000");
    // A null item hides the whole row but keeps its toggles.
    bar->SetItem(nullptr);
    EXPECT_EQ(Row(), "---");
}

TEST_F(PickupProgressBarTest, ATemplateThatCannotBeBuiltLeavesTheRowEmpty)
{
    bar->ProgressBarTemplate = "NoSuchTemplate";
    bar->SetItem(MakePickup("M", {0, 1, 2}));
    // A failed build must add no entry, not even a null one.
    EXPECT_TRUE(bar->ProgressObjects.empty());
}
