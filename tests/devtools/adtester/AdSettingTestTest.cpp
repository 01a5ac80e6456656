// The ad settings panel (devtools/adtester/AdSettingTest and AdSettingItem)
// over the built-in ad settings: rows of the current application, a choice
// of application that rebuilds them only when it changes, edits applied only
// whole, a reset back to the first values, and Done handing over to the tester.

#include "devtools/adtester/AdItem.h"
#include "devtools/adtester/AdLogConsole.h"
#include "devtools/adtester/AdManagerTest.h"
#include "devtools/adtester/AdSettingItem.h"
#include "devtools/adtester/AdSettingTest.h"

#include "ads/AdManager.h"

#include "profile/support/ProfileFixture.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UIInput.h"
#include "platform/widgets/UILabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Orvel::Ads::AdManager;

class AdSettingTestTest : public TestSupport::ProfileTest {
protected:
    AdSettingTestTest()
    {
        Engine::ResetWorld();
        Engine::MainThread::Adopt();
        AdManager::ResetForTests();
        console = Engine::GameObject::Create("Console")->AddComponent<AdLogConsole>();
        Engine::GameObject* table = Engine::GameObject::Create("Table");
        panel = Engine::GameObject::Create("Settings")->AddComponent<AdSettingTest>();
        panel->table = table;
        // Each row is created under the table, which lets a test compare the table's children with
        // the panel's rows. The label sits on the row's own object, the three inputs on children
        // of it.
        panel->AdSettingItemTemplate = [](Engine::GameObject* parent, int index) {
            Engine::GameObject* go = Engine::GameObject::Create("Row" + std::to_string(index), &parent->transform());
            auto* row = go->AddComponent<AdSettingItem>();
            row->NameLabel = go->AddComponent<Engine::UILabel>();
            row->AdIdInput = Engine::GameObject::Create("Id", &go->transform())->AddComponent<Engine::UIInput>();
            row->AdKeyInput = Engine::GameObject::Create("Key", &go->transform())->AddComponent<Engine::UIInput>();
            row->ScreenInput = Engine::GameObject::Create("Screen", &go->transform())->AddComponent<Engine::UIInput>();
            return row;
        };
        // The panel needs frames to fill its list, since no test asks for the rows explicitly.
        Engine::StepFrames(2, 1.0f / 30.0f);
    }
    ~AdSettingTestTest() override
    {
        AdManager::ResetForTests();
        Engine::ResetWorld();
    }
    // Names come in the panel's row order, so comparing the result also checks the order by
    // priority.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& row : panel->AdItems) {
            names.push_back(row->NameLabel->text());
        }
        return names;
    }
    // The reference is good only while the panel keeps its rows, so it must be fetched again after
    // another application is chosen.
    AdSettingItem& Row(const std::string& name)
    {
        for (const auto& row : panel->AdItems) {
            if (row->NameLabel->text() == name) {
                return *row;
            }
        }
        throw std::runtime_error("no row " + name);
    }

    AdLogConsole* console = nullptr;
    AdSettingTest* panel = nullptr;
};

TEST_F(AdSettingTestTest, ChoosingAnotherApplicationRebuildsTheRowsAndTheCurrentOneKeepsThem)
{
    EXPECT_EQ(panel->NameSelection.items, (std::vector<std::string>{"Kodran Run", "Kodran Run (ad tests)"}));
    ASSERT_EQ(panel->AdItems.size(), AdManager::GetActiveConfigsByPriority().size());
    // The address is kept to tell the same row from an equal new one: names alone would match
    // after a rebuild too.
    AdSettingItem* first = panel->AdItems.front().get();
    panel->SelectName("Kodran Run");
    ASSERT_FALSE(panel->AdItems.empty());
    EXPECT_EQ(panel->AdItems.front().get(), first) << "the current application: the same rows";

    panel->SelectNextName();
    EXPECT_EQ(panel->NameSelection.value, "Kodran Run (ad tests)");
    EXPECT_EQ(AdManager::CurrentConfig()->AppName(), "Kodran Run (ad tests)");
    // The expected names are built from the settings after the switch, so they follow the chosen
    // application's own list and its order.
    std::vector<std::string> expected;
    for (const auto& config : AdManager::GetActiveConfigsByPriority()) {
        expected.push_back(AdItem::RowName(config->ProviderName(), config->AdType()));
    }
    // This guards the read of the first element below and also makes sure that the comparison
    // covers a real list.
    ASSERT_GT(expected.size(), 3u);
    EXPECT_EQ(expected[0], "ADC - VIDEO") << "the tester application's own first item";
    EXPECT_EQ(Names(), expected);
    // No frame is stepped before this count. Old rows that waited for the end of the frame to be
    // destroyed would still be included and make it too large.
    EXPECT_EQ(panel->table->transform().children().size(), expected.size()) << "the old rows are gone at once";
}

TEST_F(AdSettingTestTest, AnEditAppliesOnlyWholeAndAResetRestoresTheFirstValues)
{
    AdSettingItem& row = Row("APPNEXT - VIDEO");
    // A copy of the text is taken, because the field itself is about to be edited.
    const std::string firstId = row.AdIdInput->value();
    ASSERT_FALSE(firstId.empty());
    // The lookup is repeated on each call, so every check reads the settings as they stand then
    // and not an item held from before the edit.
    auto item = [] { return AdManager::GetAdConfigByAdTypeAndProv("Video", "appnext"); };

    row.AdIdInput->SetValue("edited-id");
    // The id is new but the screen is empty, so the submit must apply neither. Taking over the id
    // alone would leave a half-edited item.
    row.ScreenInput->SetValue("");
    row.OnSubmit();
    EXPECT_EQ(item()->AdId(), firstId) << "an empty field: the edit is ignored";

    row.ScreenInput->SetValue("edited-screen");
    row.OnSubmit();
    EXPECT_EQ(item()->AdId(), "edited-id");
    EXPECT_EQ(item()->AdScreen(), "edited-screen");

    row.Init(item());  // filled again with the edited values: the first ones stay kept
    // The reset has to restore both the setting and the text in the input. Had Init replaced the
    // kept values when it ran again, "edited-id" would come back here.
    panel->ResetButtonTapped();
    EXPECT_EQ(item()->AdId(), firstId);
    EXPECT_EQ(row.AdIdInput->value(), firstId);
    EXPECT_EQ(item()->AdScreen(), "noscreen");
}

TEST_F(AdSettingTestTest, DoneLogsTheApplicationAndHandsTheTesterItsRows)
{
    Engine::GameObject* testerObject = Engine::GameObject::Create("Tester");
    // The tester starts hidden, so finding it active later shows that Done switched it on.
    testerObject->SetActive(false);
    auto* tester = testerObject->AddComponent<AdManagerTest>();
    // The tester makes its own rows from this template, which must be set before Done because the
    // list is built during that call.
    tester->AdItemTemplate = [](Engine::GameObject*, int index) {
        return Engine::GameObject::Create("TesterRow" + std::to_string(index))->AddComponent<AdItem>();
    };
    panel->Tester = tester;
    panel->DoneButtonTapped();
    ASSERT_FALSE(console->lines().empty());
    EXPECT_EQ(console->lines().back(), "[ADSETTING] Loading up Ad Tester for : " + AdManager::CurrentApp());
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_TRUE(testerObject->activeSelf());
    EXPECT_EQ(tester->AdItems.size(), panel->AdItems.size());
    // The tap is called directly although the panel is now hidden. The count must stay equal to
    // the panel's rows: appending instead of starting over would double it.
    panel->DoneButtonTapped();
    EXPECT_EQ(tester->AdItems.size(), panel->AdItems.size()) << "a second Done starts the list over";
}

}  // namespace
