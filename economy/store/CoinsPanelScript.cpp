/*
 * Fills the pack list with one row per catalogue item and keeps the rows for the next fill. Show
 * picks the list, UpdateItems matches items to rows by index and calls InstantiateRow for indexes
 * past the end, and UpdateGrid places the table. AllItems only grows here, so a hidden row waits
 * in it for a longer list.
 */
#include "economy/store/CoinsPanelScript.h"

#include "economy/store/StoreItemScript.h"
#include "economy/store/StoreListLayout.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UITable.h"

void CoinsPanelScript::Awake()
{
    // Show schedules the delayed layout by this name through Invoke, so the two strings must stay
    // the same.
    RegisterMethod("UpdateGrid", [this] { UpdateGrid(); });
}

void CoinsPanelScript::OnEnable()
{
    if (scrollView) {
        scrollView->gameObject()->SetActive(true);
    }
}

void CoinsPanelScript::OnDisable()
{
    if (scrollView) {
        scrollView->gameObject()->SetActive(false);
    }
}

int CoinsPanelScript::ClipWidth() const { return StoreListLayout::ClipWidth(scrollView.get()); }

void CoinsPanelScript::Show(bool isMirsel)
{
    gameObject()->SetActive(true);
    UpdateItems(isMirsel ? Orvel::Store::MirselStoreItems() : Orvel::Store::CoinStoreItems());
    Invoke("UpdateGrid", kGridDelay);
}

// After six coin packs, four mirsel packs rebind rows 0 to 3 and hide rows 4 and 5; going back to
// six shows those two again.
void CoinsPanelScript::UpdateItems(const std::vector<Orvel::Store::Item>& items)
{
    const int width = ClipWidth();
    rowNum = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        StoreItemScript* row = i < AllItems.size() ? AllItems[i].get() : nullptr;
        if (row) {
            row->transform().SetLocalPosition({});
            row->gameObject()->SetActive(true);
            row->SetItem(items[i]->ItemGameElement());
            row->SetRowWidth(width);
        } else if (i >= AllItems.size()) {
            // Only an index past the end makes a row. An index whose row is gone is passed over,
            // since InstantiateRow appends and could not fill the gap.
            InstantiateRow(rowNum, items[i]->ItemGameElement());
        }
        ++rowNum;
    }
    for (std::size_t i = items.size(); i < AllItems.size(); ++i) {
        if (AllItems[i]) {
            AllItems[i]->gameObject()->SetActive(false);
        }
    }
    UpdateGrid();
}

StoreItemScript* CoinsPanelScript::InstantiateRow(int number, std::shared_ptr<GameElement> element)
{
    Engine::GameObject* go = rowTemplate ? rowTemplate() : nullptr;
    StoreItemScript* row = go ? go->GetComponent<StoreItemScript>() : nullptr;
    if (!row) {
        return nullptr;
    }
    if (table) {
        go->transform().SetParent(&table->transform(), false);
    }
    go->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    go->SetName("00" + std::to_string(number));
    go->transform().SetLocalPosition({});
    row->SetItem(std::move(element));
    row->SetRowWidth(ClipWidth());
    AllItems.emplace_back(row);
    return row;
}

void CoinsPanelScript::UpdateGrid() { StoreListLayout::PlaceTable(scrollView.get(), table.get()); }

void CoinsPanelScript::PopulateItems(const std::vector<Orvel::Store::Item>& items)
{
    for (const auto& item : items) {
        InstantiateRow(rowNum++, item->ItemGameElement());
    }
}
