/*
 * Builds a row for each active configuration and lets the "all" row act on them together. Start
 * hooks that row up: its init tap runs HandleConfigInit, and its fetch answer first goes through
 * `instance` to FetchAllProviders, then through the hook to HandleConfigFetch, which repaints the
 * rows by readiness. ShowItemList is the entry for the settings panel and replaces the rows on
 * each call. Rows are held by reference and checked before use.
 */
#include "devtools/adtester/AdManagerTest.h"

#include "devtools/adtester/AdItem.h"
#include "devtools/adtester/AdLogConsole.h"

#include "ads/AdManager.h"

#include "platform/engine/World.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIScrollView.h"

using Orvel::Ads::AdManager;

void AdManagerTest::Start()
{
    instance = this;
    // The facade starts both managers on their kept hosts at first use.
    AdManager::Video();
    AdManager::Interstitial();
    Engine::ObjectRef<AdManagerTest> self(this);
    if (AdItem* all = AdManagerItem.get()) {
        // The hooks live in the "all" row, so they check that the panel still exists.
        all->OnInit = [self] {
            if (AdManagerTest* panel = self.get()) {
                panel->HandleConfigInit();
            }
        };
        all->OnAdFetched = [self] {
            if (AdManagerTest* panel = self.get()) {
                panel->HandleConfigFetch();
            }
        };
        // Showing an ad can change what is ready, so the rows are repainted by the same hook.
        all->OnAdShown = all->OnAdFetched;
    }
    if (Engine::UIButton* clear = ClearButton.get()) {
        Engine::EventDelegate::Set(clear->onClick, [] { AdLogConsole::ClearLogs(); });
    }
}

void AdManagerTest::OnDestroy()
{
    // Leaves `instance` alone when another panel has started since.
    if (instance == this) {
        instance = nullptr;
    }
}

void AdManagerTest::ShowItemList()
{
    // Without a current configuration the title keeps its text.
    if (const auto current = AdManager::CurrentConfig(); current && Title) {
        Title->SetText(current->AppName());
    }
    // The "all" row starts hidden with each new list, until OnToggleChange shows it.
    if (AdItem* all = AdManagerItem.get()) {
        all->gameObject()->SetActive(false);
    }
    if (!AdItemTemplate) {
        return;
    }
    // Done again, perhaps for another application: the list starts over
    // rather than growing a second copy of the rows.
    for (const auto& row : AdItems) {
        if (AdItem* item = row.get()) {
            Engine::World::Get().DestroyNow(item->gameObject());
        }
    }
    AdItems.clear();
    for (const auto& config : AdManager::GetActiveConfigsByPriority()) {
        // The index counts rows made, not configurations: if the second of three yields no row,
        // the third gets index 1.
        AdItem* row = AdItemTemplate(table.get(), static_cast<int>(AdItems.size()));
        if (!row) {
            continue;
        }
        row->Init(config->ProviderName(), config->AdType(), config);
        AdItems.emplace_back(row);
    }
    if (Engine::UIScrollView* view = scrollView.get()) {
        view->ResetPosition();
    }
}

void AdManagerTest::FetchAllProviders()
{
    for (const auto& row : AdItems) {
        if (AdItem* item = row.get()) {
            // Goes through the row's own tap, so a row whose fetch is still guarded only logs.
            item->FetchAdButtonTapped();
        }
    }
}

void AdManagerTest::HandleConfigInit()
{
    for (const auto& row : AdItems) {
        if (AdItem* item = row.get()) {
            item->InitButtonTapped();
        }
    }
}

void AdManagerTest::HandleConfigFetch()
{
    for (const auto& row : AdItems) {
        if (AdItem* item = row.get()) {
            // Judged by readiness now, not by an answer, so there is no message: a row that is not
            // ready turns "FAIL" and its log line carries no reason.
            item->UpdateFetchStatus(AdManager::IsAdProviderReady(item->provider, item->adType), "");
        }
    }
}

void AdManagerTest::ClearButtonTapped() { AdLogConsole::ClearLogs(); }

void AdManagerTest::OnToggleChange(bool waterfall)
{
    if (AdItem* all = AdManagerItem.get()) {
        all->gameObject()->SetActive(waterfall);
    }
}
