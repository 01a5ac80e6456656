/*
 * Lays a pool of cells along one axis, binds them to list rows from any start row, and works out
 * which row is at the centre so the view can move by pages. Awake registers the methods that Start
 * and InitTableViewImp later schedule by name. The grid update sets the cell size that the pool
 * shift, the placement and the jumps calculate with. A fill from row 0 is placed on the next
 * frame, a fill from a later row at once, with the earlier rows put in the pool slots behind it.
 * Paging picks the cell nearest the window's centre and then looks up its neighbour by name.
 */
#include "ui/frontend/lists/ReusableScrollView.h"

#include "ui/frontend/lists/InfiniteItemBehavior.h"
#include "ui/frontend/lists/InfiniteSectionBehavior.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/SpringPanel.h"
#include "platform/widgets/UICenterOnChild.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UIGrid.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIMath.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UIWidget.h"

#include <algorithm>
#include <limits>
#include <optional>

// Sections: life cycle, the pool and the table, placement, paging.

namespace {

// CentreOnPage finds cells by this name, so it depends on each cell being named for the list
// position it shows.
std::string CellName(int n) { return "item" + std::to_string(n); }

// The picking point leads the centre by where the momentum is about to carry the view.
constexpr float kPickLead = 0.01f;
constexpr float kPickDamping = 8.0f;
constexpr float kPickSeconds = 2.0f;

// Rows and section headers share one numbering, the position in the list with headers counted. An
// object that is neither gives -1.
int ListPositionOf(const Engine::GameObject& cell)
{
    if (const auto* row = cell.GetComponent<InfiniteItemBehavior>()) {
        return row->itemDataIndex;
    }
    if (const auto* header = cell.GetComponent<InfiniteSectionBehavior>()) {
        return header->itemDataIndex;
    }
    return -1;
}

// An axis passed as nullopt keeps its present coordinate, so a vertical layout does not disturb x
// and a horizontal one does not disturb y.
void Place(Engine::GameObject* cell, std::optional<float> x, std::optional<float> y)
{
    if (cell == nullptr) {
        return;
    }
    Engine::Transform& t = cell->transform();
    Engine::Vector3 at = t.localPosition();
    at.x = x.value_or(at.x);
    at.y = y.value_or(at.y);
    t.SetLocalPosition(at);
}

}  // namespace

// ---------------------------------------------------------------- life cycle

void ReusableScrollView::Awake()
{
    // Invoke and CancelInvoke look these up by string, so the names must stay the same as those
    // used in Start and InitTableViewImp.
    RegisterMethod("RepositionList", [this] { RepositionList(); });
    RegisterMethod("UpdateGridDimensions", [this] {
        // Once the scheduled update has fitted the grid, a later first scroll
        // must not fit it again: the fit resets the view, which would throw
        // the player's first scroll back.
        if (Engine::UIPanel* window = clipPanel()) {
            window->onClipMove = nullptr;
        }
        UpdateGridDimensions();
    });
}

void ReusableScrollView::Start()
{
    CheckTemplates();
    if (!ShouldUpdateGridHeight) {
        UpdateTemplate();
    }
    // The cast is valid because the handler is registered by this list and is handed the list it
    // was registered on.
    OnFirstClipMove([](InfiniteListPopulator& me) { static_cast<ReusableScrollView&>(me).UpdateGridDimensions(); });
    Invoke("UpdateGridDimensions", kGridUpdateDelay);
}

// Without a grid or a panel nothing changes, and the layout goes on with the cell size it already
// had.
void ReusableScrollView::UpdateGridDimensions()
{
    const Engine::UIGrid* grid = table.get();
    const Engine::UIPanel* window = clipPanel();
    if (grid == nullptr || window == nullptr) {
        return;
    }
    const Engine::ClipRegion clip = window->baseClipRegion;
    FitGridToWindow(ShouldUpdateGridHeight ? clip.height : grid->cellHeight, clip.y);
    // Read back after the fit, so that placement uses the sizes the grid ended up with. With one
    // cell per window and a clip 600 high, the height asked for is 600.
    cellWidth = grid->cellWidth;
    cellHeight = grid->cellHeight;
}

bool ReusableScrollView::IsMovingAlongAxis() const
{
    if (!draggablePanel) {
        return false;
    }
    const Engine::Vector3 m = draggablePanel->currentMomentum();
    return (isHorizontal() ? m.x : m.y) != 0.0f;
}

void ReusableScrollView::AdoptCell(InfiniteCell& cell)
{
    cell.reusableScrollView = this;
    cell.panel = clipPanel();
}

// ---------------------------------------------------------------- the pool and the table

int ReusableScrollView::PoolSizeForWindow() const
{
    const Engine::UIPanel* window = clipPanel();
    const Engine::UIGrid* grid = table.get();
    if (window == nullptr || grid == nullptr) {
        return extraBuffer;
    }
    // The pool holds the whole cells that fit the window plus the spare ones. A clip 600 long with
    // cells of 100 and extraBuffer at 10 gives 10 + 6 = 16, and a part of a cell is cut off by the
    // cast. A cell extent of zero would divide by zero, so it falls back to the spare cells alone.
    const float clipExtent = isHorizontal() ? window->baseClipRegion.width : window->baseClipRegion.height;
    const float gridExtent = isHorizontal() ? grid->cellWidth : grid->cellHeight;
    return gridExtent > 0.0f ? extraBuffer + static_cast<int>(clipExtent / gridExtent) : extraBuffer;
}

void ReusableScrollView::RefreshPool()
{
    poolSize = PoolSizeForWindow();
    GrowPool();
    for (std::size_t i = 0; i < itemsPool.size(); ++i) {
        Engine::GameObject* cell = itemsPool[i].get();
        if (cell == nullptr) {
            continue;
        }
        // Colours are set again on each refresh, so a change to CellBGColor or CellTextColor
        // reaches cells made earlier. Cells for which no row comes back keep their own colours.
        if (InfiniteItemBehavior* row = ResetPooledCell(*cell, static_cast<int>(i))) {
            if (Engine::UISprite* background = row->backgroundSprite.get()) {
                background->SetColor(CellBGColor);
            }
            if (Engine::UILabel* text = row->label.get()) {
                text->SetColor(CellTextColor);
            }
        }
        // The fill shows again the cells it takes from the pool.
        cell->SetActive(false);
    }
}

void ReusableScrollView::InitTableViewImp(const std::vector<Row>& inDataList, std::vector<int>* inSectionsIndices,
                                          int inStartIndex)
{
    PrepareTable(inDataList, inSectionsIndices, inStartIndex);
    // Decided by the member as it stands after PrepareTable, not by the argument.
    if (startIndex > 0) {
        InitCellsForStartIndex();
        return;
    }
    FillFromStart();
    // Next frame: the cells made now have their sizes by then.
    CancelInvoke("RepositionList");
    Invoke("RepositionList", 0.0f);
}

void ReusableScrollView::InitCellsForStartIndex()
{
    // FillFromStart returns the next free pool slot, so e is the last slot filled from the start
    // row on. With start row 3 of 10 rows, rows 3 to 9 take slots 0 to 6, which makes p 7 and e 6.
    // The loop then puts rows 2, 1 and 0 in slots 7, 8 and 9, nearest first, and ends early if a
    // row cannot be bound. RepositionListForIndex relies on this order.
    int p = FillFromStart();
    const int e = p - 1;
    for (int d = startIndex - 1; d >= 0; --d, ++p) {
        if (!BindPosition(GetItemFromPool(p), d, p)) {
            break;
        }
    }
    CheckVisibility(std::max(e, 0));
    RepositionListForIndex(e);
}

// Slots without an object and cells that are not rows are passed over. A negative start counts as
// 0.
void ReusableScrollView::CheckVisibility(int startIndexInPool)
{
    for (std::size_t i = static_cast<std::size_t>(std::max(startIndexInPool, 0)); i < itemsPool.size(); ++i) {
        Engine::GameObject* cell = itemsPool[i].get();
        if (auto* row = cell ? cell->GetComponent<InfiniteItemBehavior>() : nullptr) {
            row->CheckVisibilty();
        }
    }
}

Engine::Vector3 ReusableScrollView::PoolShift(int newIndex, int oldIndex) const
{
    if (!isHorizontal()) {
        return InfiniteListPopulator::PoolShift(newIndex, oldIndex);
    }
    // A cell that takes a later row goes right by the whole pool, an earlier one left.
    const float dx = static_cast<float>(poolSize) * cellWidth;
    return {newIndex >= oldIndex ? dx : -dx, 0.0f, 0.0f};
}

// ---------------------------------------------------------------- placement

void ReusableScrollView::RepositionList()
{
    const Engine::UIPanel* window = clipPanel();
    // Without a panel the window counts as one cell wide, which puts the first cell's centre at x
    // = 0.
    const float clipWidth = window ? window->baseClipRegion.width : cellWidth;
    for (std::size_t i = 0; i < itemsPool.size(); ++i) {
        const float k = static_cast<float>(i);
        // Positions are cell centres. Sideways, with a clip 600 wide and cells of 100, cell 0 goes
        // to 50 - 300 = -250 and cell 1 to -150. Downwards, with cells 100 high, they go to -50
        // and -150.
        if (isHorizontal()) {
            // Row 0's left edge on the window's left edge, later rows to the right.
            Place(itemsPool[i].get(), k * cellWidth + cellWidth * 0.5f - clipWidth * 0.5f, std::nullopt);
        } else {
            Place(itemsPool[i].get(), std::nullopt, -(cellHeight * 0.5f + k * cellHeight));
        }
    }
    if (Engine::UIScrollView* view = draggablePanel.get()) {
        // The cells have just moved, so the cached bounds are out of date. They must be dropped
        // before SetDragAmount, which works from them.
        view->InvalidateBounds();
        view->SetDragAmount(0.0f, 0.0f, false);
    }
}

void ReusableScrollView::RepositionListForIndex(int endIndex)
{
    const int e = endIndex;
    Engine::UIScrollView* view = draggablePanel.get();
    if (view) {
        view->InvalidateBounds();
        view->SetDragAmount(0.0f, 0.0f, false);
    }
    // Slot 0 holds the start of the fill, so a cell with a lower list position than this is one of
    // the rows laid out before it.
    int first = 0;
    if (Engine::GameObject* cell = itemsPool.empty() ? nullptr : itemsPool.front().get()) {
        if (auto* row = cell->GetComponent<InfiniteItemBehavior>()) {
            first = row->itemDataIndex;
            if (Engine::UICollider* collider = row->thisCollider.get()) {
                collider->SetEnabled(true);
            }
        }
    }
    for (std::size_t i = 0; i < itemsPool.size(); ++i) {
        const int n = static_cast<int>(i);
        const float k = static_cast<float>(n - e);
        // Slots up to e run on from the start row and later slots hold the rows before it.
        // Vertically, with cells 100 high and e = 6, slot 0 is at -50 and slot 6 at -650, while
        // slot 7 goes to +50 and slot 8 to +150, directly above slot 0. Sideways, slots 0 to 6 run
        // from -650 to -50.
        if (isHorizontal()) {
            Place(itemsPool[i].get(), k * cellWidth - cellWidth * 0.5f, std::nullopt);
        } else if (n <= e) {
            Place(itemsPool[i].get(), std::nullopt, -(cellHeight * 0.5f + static_cast<float>(n) * cellHeight));
        } else {
            // The rows before the start row stack upward from it.
            Place(itemsPool[i].get(), std::nullopt, k * cellHeight - cellHeight * 0.5f);
        }
    }
    if (view) {
        // Only after all cells are placed, since the view settles on the content as it then lies.
        view->ResetPosition();
    }
    // The number of entries after the start row. The sideways correction below is for a list whose
    // tail fits in the pool, with slots left over behind e.
    const int rowsFromStart = static_cast<int>(originalData.size()) - startIndex - 1;
    if (!isHorizontal() || rowsFromStart > poolSize - 1 || poolSize - 1 <= e) {
        return;
    }
    // Sideways the rows before the start row line up to its left instead.
    int c = poolSize - 1;
    for (int i = std::min(poolSize, static_cast<int>(itemsPool.size())) - 1; i > e; --i) {
        Engine::GameObject* cell = itemsPool[static_cast<std::size_t>(i)].get();
        if (cell != nullptr && ListPositionOf(*cell) < first) {
            Place(cell, -cellWidth * 0.5f - static_cast<float>(c) * cellWidth, std::nullopt);
            --c;
        }
    }
}

// ---------------------------------------------------------------- paging and jumping

void ReusableScrollView::itemInPageClicked(int itemDataIndex, const std::string& itemId)
{
    // Handlers get the position in the data, not the list position the cell passes in, which also
    // counts headers.
    if (!InfiniteItemInPageClickedEvent.empty()) {
        InfiniteItemInPageClickedEvent.Raise(GetRealIndexForItem(itemDataIndex), itemId);
    }
}

void ReusableScrollView::JumpToIndex(int index)
{
    Engine::UIScrollView* view = draggablePanel.get();
    if (view == nullptr) {
        return;
    }
    // The target lies half a cell plus index cells from the origin. Sideways, index 3 with cells
    // 100 wide gives x = -350. The index is used as given, so keeping it in range is up to the
    // caller.
    const float k = static_cast<float>(index);
    const Engine::Vector3 to = isHorizontal() ? Engine::Vector3{-(cellWidth * 0.5f + k * cellWidth), 0.0f, 0.0f}
                                              : Engine::Vector3{0.0f, -(cellHeight * 0.5f + k * cellHeight), 0.0f};
    Engine::SpringPanel::Begin(view->gameObject(), to, kJumpStrength);
}

void ReusableScrollView::ScrollToCenterItem()
{
    Engine::UIScrollView* view = draggablePanel.get();
    if (view == nullptr || view->centerOnChild == nullptr || !table) {
        return;
    }
    const auto& children = table->transform().children();
    // Centres on the grid's second child, whichever row that cell shows. With fewer than two
    // children the view stays put.
    if (children.size() > 1) {
        view->centerOnChild->CenterOn(children[1]);
    }
}

std::vector<Engine::GameObject*> ReusableScrollView::VisibleRows() const
{
    std::vector<Engine::GameObject*> rows;
    if (!table) {
        return rows;
    }
    for (Engine::Transform* child : table->transform().children()) {
        const auto* row = child->gameObject()->GetComponent<InfiniteItemBehavior>();
        if (row != nullptr && row->verifyVisibility()) {
            rows.push_back(child->gameObject());
        }
    }
    // Recycling moves cells without moving them among the grid's children,
    // so the child order stops being the list's order: the middle of the
    // visible rows is only the centre row in list order.
    std::stable_sort(rows.begin(), rows.end(), [](const Engine::GameObject* a, const Engine::GameObject* b) {
        return ListPositionOf(*a) < ListPositionOf(*b);
    });
    return rows;
}

Engine::GameObject* ReusableScrollView::GetCenterVisibleRow() const
{
    const std::vector<Engine::GameObject*> rows = VisibleRows();
    // Of five visible rows this takes the third. Of four it also takes the third, the later of the
    // middle two.
    return rows.empty() ? nullptr : rows[rows.size() / 2];
}

int ReusableScrollView::GetIndexOfCenterVisibleRow() const
{
    const Engine::GameObject* centre = GetCenterVisibleRow();
    return centre ? ListPositionOf(*centre) : -1;
}

int ReusableScrollView::GetRealIndexOfCenterVisibleRow() const
{
    const int index = GetIndexOfCenterVisibleRow();
    // The -1 for no visible row is passed through and never converted as if it were a position.
    return index < 0 ? -1 : GetRealIndexForItem(index);
}

// Unlike the centre row queries, this looks at distance rather than visibility, and it also
// considers headers. The view's first child is taken to be the grid that holds the cells.
int ReusableScrollView::GetCurrentPageIndex() const
{
    const Engine::UIScrollView* view = draggablePanel.get();
    const Engine::UIPanel* window = clipPanel();
    if (view == nullptr || window == nullptr || view->transform().children().empty()) {
        return -1;
    }
    const auto corners = window->worldCorners();
    // A copy, because SpringDampen changes the vector it is given and the view's momentum must
    // stay as it is.
    Engine::Vector3 lead = view->currentMomentum() * view->momentumAmount;
    const Engine::Vector3 ahead = Engine::UIMath::SpringDampen(lead, kPickDamping, kPickSeconds);
    // Corners 0 and 2 are diagonal, so half their sum is the window's centre. The lead is
    // subtracted because content moving right brings cells from the left to the centre: 500 units
    // of travel ahead move the point 5 units left.
    const Engine::Vector3 pick = (corners[0] + corners[2]) * 0.5f - ahead * kPickLead;
    const Engine::Transform* grid = view->transform().children().front();
    const Engine::GameObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const Engine::Transform* child : grid->children()) {
        if (!child->gameObject()->activeSelf()) {
            continue;
        }
        // Squared distances rank the cells just as true distances do and need no square root.
        const float d = (child->position() - pick).sqrMagnitude();
        if (d < best) {
            best = d;
            nearest = child->gameObject();
        }
    }
    // Reached when none of the cells is active. The first child then stands in, so that a grid
    // with children still gives a page.
    if (nearest == nullptr && !grid->children().empty()) {
        nearest = grid->children().front()->gameObject();
    }
    return nearest ? ListPositionOf(*nearest) : -1;
}

bool ReusableScrollView::CentreOnPage(int listPosition)
{
    Engine::UIScrollView* view = draggablePanel.get();
    if (view == nullptr || view->centerOnChild == nullptr || !table) {
        return false;
    }
    const std::string name = CellName(listPosition);
    for (Engine::Transform* child : table->transform().children()) {
        if (child->gameObject()->name() == name) {
            view->centerOnChild->CenterOn(child);
            return true;
        }
    }
    // No cell has that name at present, for instance because the row is not bound to a pooled
    // cell. The caller then raises no event.
    return false;
}

void ReusableScrollView::MoveToNext()
{
    const int page = GetCurrentPageIndex();
    CheckVisibility(0);
    // With 5 entries the last page is 4, and 4 < 4 fails, so nothing happens there. A page of -1
    // is ruled out first. The event follows only when a cell was found and centring has begun.
    if (page >= 0 && page < static_cast<int>(dataList.size()) - 1 && CentreOnPage(page + 1)) {
        ScrollButtonPressedEvent.Raise(1);
    }
}

void ReusableScrollView::MoveToPrevious()
{
    CheckVisibility(0);
    const int page = GetCurrentPageIndex();
    // The test rules out both the first page and the -1 for no page.
    if (page > 0 && CentreOnPage(page - 1)) {
        ScrollButtonPressedEvent.Raise(-1);
    }
}
