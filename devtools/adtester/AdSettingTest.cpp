/*
 * Lists the current application's ad configurations as editable rows and switches the application
 * by name. Start fills the names, builds the rows and arms a second layout pass. A pick runs from
 * SelectName through OnNameChanged to LoadAdSettings, which rebuilds the rows only if the manager
 * made the switch. Rows write their edits straight to the manager, so Done passes no data along:
 * the tester reads the manager's configurations when it builds its own list.
 */
#include "devtools/adtester/AdSettingTest.h"

#include "devtools/adtester/AdLogConsole.h"
#include "devtools/adtester/AdManagerTest.h"
#include "devtools/adtester/AdSettingItem.h"

#include "ads/AdManager.h"

#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIGrid.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIScrollView.h"

#include <algorithm>
#include <vector>

using Orvel::Ads::AdManager;

void AdSettingTest::Start()
{
    PopulatePopupList();
    ShowItemList();
    // ShowItemList has just laid the rows out; this arms the later pass, which Update runs once.
    repositionIn_ = kRepositionSeconds;
    Engine::ObjectRef<AdSettingTest> self(this);
    const auto bind = [&self](Engine::UIButton* button, void (AdSettingTest::*handler)()) {
        if (button) {
            Engine::EventDelegate::Set(button->onClick, [self, handler] {
                if (AdSettingTest* panel = self.get()) {
                    (panel->*handler)();
                }
            });
        }
    };
    bind(ResetButton.get(), &AdSettingTest::ResetButtonTapped);
    bind(DoneButton.get(), &AdSettingTest::DoneButtonTapped);
}

void AdSettingTest::Update()
{
    // Negative means idle. From 0.5, frames of 0.2 seconds give 0.3, 0.1 and -0.1, so the third
    // one repositions and the countdown rests.
    if (repositionIn_ >= 0) {
        // Real time: the panel also runs over a paused game.
        repositionIn_ -= Engine::Time::unscaledDeltaTime;
        if (repositionIn_ < 0) {
            Reposition();
        }
    }
}

void AdSettingTest::PopulatePopupList()
{
    // Names are appended, so a second call would list them twice.
    for (const auto& entry : AdManager::AdConfigList()) {
        NameSelection.items.push_back(entry->AppName());
    }
    // Without a current configuration the chosen name stays as it was.
    if (const auto current = AdManager::CurrentConfig()) {
        NameSelection.value = current->AppName();
    }
    if (Engine::UILabel* label = NameSelection.label.get()) {
        label->SetText(NameSelection.value);
    }
}

void AdSettingTest::ShowItemList()
{
    if (AdSettingItemTemplate) {
        // Adds to the rows already there; a rebuild has to empty the table first, as
        // LoadAdSettings does.
        for (const auto& config : AdManager::GetActiveConfigsByPriority()) {
            AdSettingItem* row = AdSettingItemTemplate(table.get(), static_cast<int>(AdItems.size()));
            if (!row) {
                continue;
            }
            row->Init(config);
            AdItems.emplace_back(row);
        }
    }
    Reposition();
}

void AdSettingTest::Reposition()
{
    // The grid goes first, so the scroll view returns to its start over rows that are already in
    // place.
    if (table) {
        if (auto* grid = table->GetComponent<Engine::UIGrid>()) {
            grid->Reposition();
        }
    }
    if (Engine::UIScrollView* scroll = scrollView.get()) {
        scroll->ResetPosition();
    }
}

void AdSettingTest::ResetButtonTapped()
{
    // Each row restores its own first values; rows destroyed meanwhile are skipped.
    for (const auto& row : AdItems) {
        if (AdSettingItem* item = row.get()) {
            item->ResetButtonTapped();
        }
    }
}

void AdSettingTest::DoneButtonTapped()
{
    AdLogConsole::Log("[ADSETTING] Loading up Ad Tester for : " + AdManager::CurrentApp());
    // Falls back to the last started tester when the reference is unset or its object is gone.
    // With neither, Done merely hides this panel.
    AdManagerTest* tester = Tester ? Tester.get() : AdManagerTest::instance;
    if (tester) {
        tester->gameObject()->SetActive(true);
        tester->ShowItemList();
    }
    gameObject()->SetActive(false);
}

void AdSettingTest::RemovedAllChildInTable()
{
    if (Engine::GameObject* holder = table.get()) {
        // A copy of the list, because destroying a child can change the transform's own list
        // during the walk. Every child goes, including any that AdItems does not hold.
        const std::vector<Engine::Transform*> children = holder->transform().children();
        for (Engine::Transform* child : children) {
            Engine::World::Get().DestroyNow(child->gameObject());
        }
    }
    // Emptying this also restarts the row index at 0 for the next ShowItemList.
    AdItems.clear();
    Reposition();
}

void AdSettingTest::OnNameChanged() { LoadAdSettings(NameSelection.value); }

void AdSettingTest::LoadAdSettings(const std::string& appName)
{
    // The switch has to come before the rebuild, since ShowItemList reads the configurations of
    // whichever application is current. When refused, the rows and their unsubmitted text stay.
    if (!AdManager::ChangeAppWithName(appName)) {
        return;
    }
    RemovedAllChildInTable();
    ShowItemList();
}

void AdSettingTest::SelectName(const std::string& name)
{
    // Stored before OnNameChanged, which takes the name from here.
    NameSelection.value = name;
    if (Engine::UILabel* label = NameSelection.label.get()) {
        label->SetText(name);
    }
    OnNameChanged();
}

void AdSettingTest::SelectNextName()
{
    const auto& items = NameSelection.items;
    // Also keeps the remainder below from dividing by zero.
    if (items.empty()) {
        return;
    }
    const auto at = std::find(items.begin(), items.end(), NameSelection.value);
    // Wraps around: with three names and the last one chosen, (2 + 1) % 3 gives 0. A chosen name
    // that is not in the list starts at the first.
    const std::size_t next = at == items.end() ? 0 : (static_cast<std::size_t>(at - items.begin()) + 1) % items.size();
    SelectName(items[next]);
}
