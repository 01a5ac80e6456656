/*
 * Builds the rows of the UPGRADES tab and keeps them bound to the current boosters and pickup
 * levels. OnEnable adds missing rows through PopulateItems, then UpdateGrid rebinds them and lays
 * out the table, right away and again after kGridDelay. Rows match elements by index, so
 * SingleUseItems and Upgrades rely on their source lists keeping the same order between calls. A
 * purchase made in a row leads back to UpdateRowItems.
 */
#include "economy/store/SpecialsPanelScript.h"

#include "economy/boards/Booster.h"
#include "economy/boards/BoosterManager.h"
#include "economy/store/Store.h"
#include "economy/store/StoreItemScript.h"
#include "economy/store/StoreListLayout.h"

#include "ads/AdManager.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UITable.h"
#include "profile/GameElement.h"
#include "profile/PlayerProfile.h"

#include <algorithm>

void SpecialsPanelScript::Awake()
{
    RegisterMethod("UpdateGrid", [this] { UpdateGrid(); });
}

void SpecialsPanelScript::OnEnable()
{
    if (!Orvel::Ads::AdManager::CanWatchAd()) {
        Orvel::Ads::AdManager::RefreshAds();
    }
    if (scrollView) {
        scrollView->gameObject()->SetActive(true);
    }
    PopulateItems();
    if (scrollView) {
        scrollView->ResetPosition();
    }
    UpdateGrid();
    Invoke("UpdateGrid", kGridDelay);
}

// A header takes its number and joins the table just before the first row of its section is made.
// Once the section has rows it keeps its place and is only switched on.
void SpecialsPanelScript::PlaceHeader(const Engine::ObjectRef<Engine::GameObject>& header, bool sectionEmpty)
{
    if (!header) {
        return;
    }
    header->SetActive(true);
    if (sectionEmpty) {
        header->SetName(NextName());
        // The table lays its children out in the order they joined it.
        if (table) {
            header->transform().SetParent(&table->transform(), false);
        }
    }
}

// Headers and rows draw their names from one counter. A first fill with both headers, two boosters
// and three upgrades names them 001, then 002 and 003, then 004, then 005 to 007.
void SpecialsPanelScript::PopulateItems()
{
    const auto boosters = BoosterManager::AllSingleUseBoosters();
    if (!boosters.empty()) {
        PlaceHeader(SingleUseHeader, SingleUseItems.empty());
        // Starting at the number of rows already made means that two rows and three boosters make
        // only the third.
        for (std::size_t i = SingleUseItems.size(); i < boosters.size(); ++i) {
            InstantiateRow(boosters[i]->ItemGameElement(), NextName(), SingleUseItems);
        }
    }
    const auto upgrades = Orvel::Store::PickupItems();
    if (!upgrades.empty()) {
        PlaceHeader(UpgradeHeader, Upgrades.empty());
        for (std::size_t i = Upgrades.size(); i < upgrades.size(); ++i) {
            InstantiateRow(upgrades[i], NextName(), Upgrades);
        }
    }
    StoreListLayout::PlaceTable(scrollView.get(), table.get());
}

StoreItemScript* SpecialsPanelScript::InstantiateRow(std::shared_ptr<GameElement> ge, const std::string& name,
                                                     std::vector<Engine::ObjectRef<StoreItemScript>>& list)
{
    scrollwidth = std::min(StoreListLayout::ClipWidth(scrollView.get()), kMaxRowWidth);
    Engine::GameObject* go = RowTemplate ? RowTemplate() : nullptr;
    StoreItemScript* row = go ? go->GetComponent<StoreItemScript>() : nullptr;
    if (!row) {
        return nullptr;
    }
    if (table) {
        go->transform().SetParent(&table->transform(), false);
    }
    go->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    go->transform().SetLocalPosition({});
    go->SetName(name);
    row->SetRowWidth(scrollwidth);
    row->SetItem(std::move(ge));
    // The row keeps this handler, so it holds a reference it can test in case the row outlives the
    // panel.
    Engine::ObjectRef<SpecialsPanelScript> self(this);
    row->OnPurchaseDone = [self](const std::string& type) {
        if (self) {
            self->HandleOnPurchaseDone(type);
        }
    };
    list.emplace_back(row);
    return row;
}

void SpecialsPanelScript::UpdateRowItems()
{
    scrollwidth = StoreListLayout::ClipWidth(scrollView.get());
    PlayerProfile::PersistMissionCompletion();
    const auto boosters = BoosterManager::AllSingleUseBoosters();
    int skipIndex = 0;
    // Stopping at the shorter of rows and boosters leaves surplus rows as they were.
    for (std::size_t i = 0; i < SingleUseItems.size() && i < boosters.size(); ++i) {
        StoreItemScript* row = SingleUseItems[i].get();
        if (!row) {
            continue;
        }
        row->SetItem(boosters[i]->ItemGameElement());
        row->SetRowWidth(scrollwidth);
        row->transform().SetLocalPosition({0.0f, row->transform().localPosition().y, 0.0f});
        // The flag is set both ways, so a hidden skip row can come back. Skip rows are numbered
        // from 1 among themselves, and other boosters keep their itemIndex.
        if (boosters[i]->IsMissionSkip()) {
            row->gameObject()->SetActive(!PlayerProfile::IsAllMissionsDone());
            row->itemIndex = ++skipIndex;
        }
    }
    const auto upgrades = Orvel::Store::PickupItems();
    for (std::size_t i = 0; i < Upgrades.size() && i < upgrades.size(); ++i) {
        if (StoreItemScript* row = Upgrades[i].get()) {
            // A bought upgrade shows its next level in the same row, because PickupItems goes
            // through the pickups in the same order.
            row->SetItem(upgrades[i]);
            row->SetRowWidth(scrollwidth);
            row->transform().SetLocalPosition({0.0f, row->transform().localPosition().y, 0.0f});
        }
    }
    // HandleOnPurchaseDone does not go through UpdateGrid, so the table has to close the gap of a
    // hidden row here.
    if (table) {
        table->Reposition();
    }
}

void SpecialsPanelScript::UpdateGrid()
{
    UpdateRowItems();
    StoreListLayout::PlaceTable(scrollView.get(), table.get());
}

void SpecialsPanelScript::HandleOnPurchaseDone(const std::string&) { UpdateRowItems(); }
