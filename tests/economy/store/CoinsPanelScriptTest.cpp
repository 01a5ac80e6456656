// The pack list: rows made once and reused across the coin and mirsel
// lists, hidden beyond a shorter list, named by creation, and never piling
// up topic handlers however often the list is refilled.

#include "economy/store/CoinsPanelScript.h"

#include "economy/store/support/StoreRowFixture.h"

#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UITable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Fills the pack list from generated catalogues and checks the rows that result. Packs writes the
// element and store JSON, and a following Show builds or rebinds rows from it. Shown counts the
// active rows while made counts calls to rowTemplate, so comparing the two tells reuse from
// creation. Topic subscriber counts show whether refilling or destroying the list leaves handlers
// behind.
class CoinsPanelScriptTest : public TestSupport::StoreRowFixture {
protected:
    void SetUp() override
    {
        StoreRowFixture::SetUp();
        Engine::GameObject* window = Engine::GameObject::Create("Packs");
        auto* clip = window->AddComponent<Engine::UIPanel>();
        clip->clipping = Engine::UIPanel::Clipping::Clip;
        clip->baseClipRegion = {0.0f, 0.0f, 300.0f, 400.0f};
        auto* scroll = window->AddComponent<Engine::UIScrollView>();
        auto* table = Engine::GameObject::Create("Table", &window->transform())->AddComponent<Engine::UITable>();
        table->columns = 1;
        list = window->AddComponent<CoinsPanelScript>();
        list->scrollView = scroll;
        list->table = table;
        // The counter goes up inside the template callback, so it rises only when the list asks
        // for a new object, not when it rebinds an old row.
        list->rowTemplate = [this] {
            Engine::GameObject* go = Engine::GameObject::Create("Template");
            go->AddComponent<Engine::UIWidget>()->SetDimensions(100, 80);
            go->AddComponent<StoreItemScript>();
            ++made;
            return go;
        };
    }
    // A catalogue of `coins` coin packs and `mirsels` mirsel packs.
    void Packs(int coins, int mirsels)
    {
        std::string elements = R"({"gameelement":[)";
        std::string store = R"({"store":[)";
        // Numbering runs on from coins into mirsels: Packs(6, 4) yields IAC-100 to IAC-105, then
        // IAM-106 to IAM-109.
        for (int i = 0; i < coins + mirsels; ++i) {
            const bool coin = i < coins;
            const std::string id = (coin ? "IAC-" : "IAM-") + std::to_string(100 + i);
            elements += std::string(i ? "," : "") + R"({"_id":")" + id + R"(","tp":")" + (coin ? "coins" : "mirsels") +
                        R"(","va":10})";
            store += std::string(i ? "," : "") + R"({"sort":)" + std::to_string(i) + R"(,"id":")" + id +
                     R"(","tp":"Consumable","isv":true})";
        }
        Resource("jsons/gameelement", elements + "]}");
        Resource("jsons/store", store + "]}");
    }
    int Shown() const
    {
        int n = 0;
        // AllItems keeps hidden rows too, so its size is not the number shown.
        for (const auto& row : list->AllItems) {
            n += row && row->gameObject()->activeSelf() ? 1 : 0;
        }
        return n;
    }

    CoinsPanelScript* list = nullptr;
    int made = 0;
};

}  // namespace

TEST_F(CoinsPanelScriptTest, ShorterListsHideTheRowsBeyondThemAndLongerOnesReuseThemFirst)
{
    Packs(6, 4);
    struct Step {
        bool mirsel;
        int shown, made;
    };
    // Six coin rows are made; four mirsel packs reuse the first four and hide two; going back to
    // six makes none, so made stays 6.
    for (const Step step : {Step{false, 6, 6}, Step{true, 4, 6}, Step{false, 6, 6}}) {
        SCOPED_TRACE(step.mirsel ? "mirsels" : "coins");
        list->Show(step.mirsel);
        EXPECT_EQ(Shown(), step.shown);
        EXPECT_EQ(made, step.made);
    }
    ASSERT_EQ(list->AllItems.size(), 6u);
    EXPECT_EQ(list->AllItems[3]->item()->Id(), "IAC-103");
    list->Show(true);
    EXPECT_EQ(list->AllItems[3]->item()->Id(), "IAM-109") << "a reused row is bound to the new item";

    Packs(0, 0);
    list->Show(false);
    EXPECT_EQ(Shown(), 0) << "an empty list hides every row";
}

TEST_F(CoinsPanelScriptTest, RowsAreNamedByTheirNumberAndTheEleventhIs0010)
{
    Packs(11, 0);
    list->Show(false);
    ASSERT_EQ(list->AllItems.size(), 11u);
    EXPECT_EQ(list->AllItems[0]->gameObject()->name(), "000");
    // The number is appended to a fixed "00", not padded to a width, so index 10 gives four
    // characters.
    EXPECT_EQ(list->AllItems[10]->gameObject()->name(), "0010");
}

TEST_F(CoinsPanelScriptTest, AListReusedOverFiftyItemsKeepsItsHandlersFlat)
{
    Packs(50, 20);
    // Handlers already present are counted first, so later checks measure the rows' share alone.
    const int before = Subscribers(Orvel::Messages::MysteryboxOpened);
    list->Show(false);
    Frames(1);  // the rows subscribe on their first frame
    const int filled = Subscribers(Orvel::Messages::MysteryboxOpened);
    EXPECT_EQ(filled, before + 50);
    // Even passes show 20 mirsels, odd ones 50 coins; the last pass is odd, so all 50 rows are in
    // use when handlers are counted.
    for (int i = 0; i < 10; ++i) {
        list->Show(i % 2 == 0);
        Frames(1);
    }
    EXPECT_EQ(Subscribers(Orvel::Messages::MysteryboxOpened), filled);
    EXPECT_EQ(Subscribers(Orvel::Messages::DoubleUpDone), filled - before);
    EXPECT_EQ(made, 50);

    Engine::Destroy(list->gameObject());
    // The count is taken after a frame has run, not straight after Destroy.
    Frames(1);
    EXPECT_EQ(Subscribers(Orvel::Messages::MysteryboxOpened), before) << "rows that go leave no handler";
}
