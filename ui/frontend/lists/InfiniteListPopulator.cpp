/*
 * Shows a long list of rows and section headers through a small pool of cells. A build refreshes
 * the pool, merges the headers into dataList as empty rows, binds cells from startIndex on and
 * stacks them by pool slot. Later, a cell that leaves the window starts Recycle, which moves spare
 * cells one pool length along the list. dataTracker maps list positions to pool slots and must
 * change with every move. List positions count the headers; the reports to the screen leave them
 * out.
 */
#include "ui/frontend/lists/InfiniteListPopulator.h"

#include "ui/frontend/lists/InfiniteItemBehavior.h"
#include "ui/frontend/lists/InfiniteSectionBehavior.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Vector3.h"
#include "platform/widgets/UIGrid.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UIWidget.h"

#include <algorithm>

namespace {

constexpr float kRepositionDelay = 0.2f;

std::string CellName(int n) { return "item" + std::to_string(n); }

void MarkChanged(Engine::GameObject* cell)
{
    if (Engine::UIWidget* widget = cell->GetComponent<Engine::UIWidget>()) {
        widget->MarkAsChanged();
    }
}

// The template's tag, read off a throw-away copy (templates are code, so a
// copy is the only way to see what they make).
std::string ProbeTag(const std::string& templateName)
{
    Engine::GameObject* probe = Engine::Instantiate(templateName);
    if (probe == nullptr) {
        return {};
    }
    std::string tag = probe->tag();
    probe->SetActive(false);
    Engine::Destroy(probe);
    return tag;
}

}  // namespace

// ---------------------------------------------------------------- life cycle

void InfiniteListPopulator::Awake()
{
    // InitTableViewImp invokes and cancels the delayed layout by this name, so the strings must
    // stay the same.
    RegisterMethod("RepositionList", [this] { RepositionList(); });
    UpdateTemplate();
}

void InfiniteListPopulator::OnEnable() { UpdateScrollView(); }

void InfiniteListPopulator::Start()
{
    UpdateTemplate();
    CheckTemplates();
    OnFirstClipMove([](InfiniteListPopulator& me) { me.UpdateScrollView(); });
}

void InfiniteListPopulator::OnFirstClipMove(std::function<void(InfiniteListPopulator&)> step)
{
    Engine::UIPanel* window = clipPanel();
    if (window == nullptr) {
        return;
    }
    Engine::ObjectRef<InfiniteListPopulator> self(this);
    window->onClipMove = [self, step = std::move(step)](Engine::UIPanel* moved) {
        // Once only: the fit resets the scroll position, which moves the clip again.
        moved->onClipMove = nullptr;
        if (InfiniteListPopulator* me = self.get()) {
            step(*me);
        }
    };
}

// Only logs; the list carries on. The tags matter because binding and recycling tell rows from
// headers by them: a row template with another tag would have its cells replaced at every build.
void InfiniteListPopulator::CheckTemplates() const
{
    if (itemTemplate.empty() || !Engine::Templates::Has(itemTemplate)) {
        Engine::Debug::LogError("InfiniteListPopulator:: itemTemplate is not assigned");
    } else if (ProbeTag(itemTemplate) != listItemTag) {
        Engine::Debug::LogError("InfiniteListPopulator:: itemTemplate tag should be listItem");
    }
    if (sectionTemplate.empty() || !Engine::Templates::Has(sectionTemplate)) {
        Engine::Debug::LogError("InfiniteListPopulator:: sectionTemplate is not assigned");
    } else if (ProbeTag(sectionTemplate) != listSectionTag) {
        Engine::Debug::LogError("InfiniteListPopulator:: sectionTemplate tag should be listSection");
    }
}

bool InfiniteListPopulator::IsMovingAlongAxis() const
{
    return draggablePanel && draggablePanel->currentMomentum().y != 0.0f;
}

void InfiniteListPopulator::UpdateTemplate()
{
    if (const Orvel::TableCellAssetManager* cells = Orvel::TableCellAssetManager::Instance()) {
        itemTemplate = cells->TemplateFor(CurrentType);
    }
}

Engine::UIPanel* InfiniteListPopulator::clipPanel() const
{
    return draggablePanel ? draggablePanel->panel() : nullptr;
}

void InfiniteListPopulator::UpdateScrollView() { FitGridToWindow(cellHeight, 0.0f); }

// Changes nothing and returns null when the grid, the scroll view or its panel is missing. A
// window that is not null implies draggablePanel is set, because clipPanel reads it from there.
Engine::UIGrid* InfiniteListPopulator::FitGridToWindow(float rowHeight, float y)
{
    Engine::UIGrid* grid = table.get();
    Engine::UIPanel* window = clipPanel();
    if (grid == nullptr || window == nullptr) {
        return nullptr;
    }
    // The list places its cells itself; the grid's own layout would undo that.
    grid->SetEnabled(false);
    const Engine::ClipRegion clip = window->baseClipRegion;
    grid->cellWidth = clip.width;
    grid->cellHeight = rowHeight;
    grid->transform().SetLocalPosition({clip.x, y, 0.0f});
    draggablePanel->ResetPosition();
    return grid;
}

// ---------------------------------------------------------------- the pool

int InfiniteListPopulator::PoolSizeForWindow() const
{
    const Engine::UIPanel* window = clipPanel();
    const Engine::UIGrid* grid = table.get();
    // The grid's row height wins when there is a grid. Without a window, or with a height of zero
    // or less, which the division could not use, the pool is just the spare cells.
    const float rowHeight = grid != nullptr ? grid->cellHeight : cellHeight;
    if (window == nullptr || rowHeight <= 0.0f) {
        return extraBuffer;
    }
    // For example, a window 500 high with rows of 80 gives 6.25, cut to 6, plus 6 spares: a pool
    // of 12.
    return extraBuffer + static_cast<int>(window->baseClipRegion.height / rowHeight);
}

// Makes a row cell under the grid, or under the list itself without one. It is not yet in
// itemsPool and has no list position; the callers store and bind it. Returns null when the
// template cannot be made.
Engine::GameObject* InfiniteListPopulator::MakeCell(const std::string& templateName, int poolIndex)
{
    Engine::GameObject* cell = Engine::Instantiate(templateName);
    if (cell == nullptr) {
        return nullptr;
    }
    Engine::Transform* parent = table ? &table->transform() : &transform();
    cell->transform().SetParent(parent, false);
    cell->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    if (Engine::UIWidget* widget = cell->GetComponent<Engine::UIWidget>(); widget && table) {
        widget->SetDimensions(static_cast<int>(table->cellWidth), static_cast<int>(table->cellHeight));
    }
    if (auto* row = cell->GetComponent<InfiniteItemBehavior>()) {
        row->itemNumber = poolIndex;
        if (Engine::UISprite* background = row->backgroundSprite.get()) {
            background->SetColor(CellBGColor);
        }
        if (Engine::UILabel* text = row->label.get()) {
            text->SetColor(CellTextColor);
        }
    }
    cell->SetName(CellName(poolIndex));
    return cell;
}

// The pool grows but does not shrink: after a change to a smaller window the extra cells stay in
// itemsPool, and GetItemFromPool withholds them by stopping at poolSize. isUsed is cleared here
// and set again on binding, which is how InitTableViewImp finds the rows to switch off.
void InfiniteListPopulator::RefreshPool()
{
    extraBuffer = 6;
    poolSize = PoolSizeForWindow();
    GrowPool();
    for (std::size_t i = 0; i < itemsPool.size(); ++i) {
        if (Engine::GameObject* cell = itemsPool[i].get()) {
            if (InfiniteItemBehavior* row = ResetPooledCell(*cell, static_cast<int>(i))) {
                row->isUsed = false;
            }
        }
    }
}

// Marks a row visible again, so that its next exit from the window counts as a change. A header
// cell has no row component: it gets its size and name here and the rest in RebindSection, and
// null is returned.
InfiniteItemBehavior* InfiniteListPopulator::ResetPooledCell(Engine::GameObject& cell, int n)
{
    if (Engine::UIWidget* widget = cell.GetComponent<Engine::UIWidget>(); widget && table) {
        widget->SetDimensions(static_cast<int>(table->cellWidth), static_cast<int>(table->cellHeight));
    }
    cell.SetName(CellName(n));
    auto* row = cell.GetComponent<InfiniteItemBehavior>();
    if (row != nullptr) {
        row->itemNumber = n;
        row->ResetVisibility();
    }
    return row;
}

void InfiniteListPopulator::GrowPool()
{
    // Cells that went behind the list's back leave a hole; fill it first.
    for (std::size_t i = 0; i < itemsPool.size(); ++i) {
        if (!itemsPool[i]) {
            itemsPool[i] = MakeCell(itemTemplate, static_cast<int>(i));
        }
    }
    while (static_cast<int>(itemsPool.size()) < poolSize) {
        Engine::GameObject* cell = MakeCell(itemTemplate, static_cast<int>(itemsPool.size()));
        if (cell == nullptr) {
            break;
        }
        itemsPool.emplace_back(cell);
    }
}

Engine::GameObject* InfiniteListPopulator::GetItemFromPool(int i)
{
    if (i < 0 || i >= poolSize || i >= static_cast<int>(itemsPool.size())) {
        return nullptr;
    }
    Engine::GameObject* cell = itemsPool[static_cast<std::size_t>(i)].get();
    if (cell != nullptr) {
        cell->SetActive(true);
    }
    return cell;
}

// ---------------------------------------------------------------- building the table

void InfiniteListPopulator::SetSectionIndices(std::vector<int> indices)
{
    // Taken as final list positions: dataList gets no empty rows here, and RefreshTableView
    // subtracts the earlier headers from them before it rebuilds.
    sectionsIndices = std::move(indices);
    numberOfSections = static_cast<int>(sectionsIndices.size());
}

// The order matters: pool and data must be ready before cells are bound, and the unused rows can
// be told apart only after the fill has set isUsed.
void InfiniteListPopulator::InitTableViewImp(const std::vector<Row>& inDataList,
                                             std::vector<int>* inSectionsIndices, int inStartIndex)
{
    PrepareTable(inDataList, inSectionsIndices, inStartIndex);
    FillFromStart();
    RepositionList();
    const Engine::UIPanel* window = clipPanel();
    for (const auto& ref : itemsPool) {
        Engine::GameObject* cell = ref.get();
        if (cell == nullptr) {
            continue;
        }
        if (Engine::UIWidget* widget = cell->GetComponent<Engine::UIWidget>(); widget && window) {
            widget->SetWidth(static_cast<int>(window->baseClipRegion.width));
        }
        if (auto* row = cell->GetComponent<InfiniteItemBehavior>(); row && !row->isUsed) {
            cell->SetActive(false);
        }
    }
    // Cancelling first leaves a single pending layout when several builds come within the 0.2
    // second delay.
    CancelInvoke("RepositionList");
    Invoke("RepositionList", kRepositionDelay);
}

// Keeps the rows twice: originalData stays without headers for later rebuilds, while dataList
// receives them. The section indices must ascend, since a header inserted above an earlier one
// would push that one down without correcting its stored position.
void InfiniteListPopulator::PrepareTable(const std::vector<Row>& inDataList, std::vector<int>* inSectionsIndices,
                                         int inStartIndex)
{
    RefreshPool();
    startIndex = inStartIndex;
    dataTracker.clear();
    originalData = inDataList;
    dataList = inDataList;
    if (inSectionsIndices != nullptr) {
        sectionsIndices = *inSectionsIndices;
    } else {
        sectionsIndices.clear();
    }
    numberOfSections = static_cast<int>(sectionsIndices.size());

    // Each header pushes the ones after it down by one; a header that lands
    // at or past the end of the rows is dropped.
    std::size_t k = 0;
    // For example, 0, 5 and 10 over 20 rows become 0, 5 + 1 = 6 and 10 + 2 = 12. Over 8 rows the
    // third would land at 12 in a list of 10 and is dropped; k then stays, so the next index is
    // tried with the same shift.
    while (k < sectionsIndices.size()) {
        const int position = sectionsIndices[k] + static_cast<int>(k);
        if (position >= 0 && position < static_cast<int>(dataList.size())) {
            sectionsIndices[k] = position;
            dataList.insert(dataList.begin() + position, Row{});
            ++k;
        } else {
            sectionsIndices.erase(sectionsIndices.begin() + static_cast<std::ptrdiff_t>(k));
            --numberOfSections;
        }
    }
    // The caller's vector now holds list positions instead of the row indices it passed, without
    // the dropped headers. Handing it in again unchanged would shift them twice.
    if (inSectionsIndices != nullptr) {
        *inSectionsIndices = sectionsIndices;
    }
}

int InfiniteListPopulator::FillFromStart()
{
    const int count = static_cast<int>(dataList.size());
    int p = 0;
    for (; startIndex + p < count; ++p) {
        if (!BindPosition(GetItemFromPool(p), startIndex + p, p)) {
            break;
        }
    }
    return p;
}

bool InfiniteListPopulator::BindPosition(Engine::GameObject* cell, int d, int p)
{
    if (cell == nullptr) {
        return false;
    }
    // A pool slot keeps whatever kind of cell the last table left there.
    const bool isRowCell = cell->CompareTag(listItemTag);
    // A header position counts as bound even when its template cannot be made, so the rows after
    // it are still filled. A row that gets no cell ends the fill.
    if (IsSectionPosition(d)) {
        if (isRowCell) {
            InitSection(cell, d, p);
        } else {
            RebindSection(cell, d, p);
        }
        return true;
    }
    if (!isRowCell) {
        cell = ReplaceWithRowCell(cell, p);
        if (cell == nullptr) {
            return false;
        }
    }
    InitListItemWithIndex(cell, d, p);
    return true;
}

void InfiniteListPopulator::AdoptCell(InfiniteCell& cell)
{
    cell.listPopulator = this;
    cell.panel = clipPanel();
}

void InfiniteListPopulator::RefreshTableView()
{
    const std::vector<Row> rows = originalData;
    // The stored headers are list positions; handed in again as they are,
    // each would move down by the headers before it on every refresh.
    std::vector<int> sections = sectionsIndices;
    // Headers stored at 0, 6 and 12 go back to 0, 5 and 10, which PrepareTable turns into 0, 6 and
    // 12 again.
    for (std::size_t k = 0; k < sections.size(); ++k) {
        sections[k] -= static_cast<int>(k);
    }
    InitTableView(rows, &sections, startIndex);
}

// Position and list are set before the populate handler runs, because a handler that starts a
// picture download makes the row report back through them. A cell without a row component stays
// unbound and untracked.
void InfiniteListPopulator::InitListItemWithIndex(Engine::GameObject* item, int dataIndex, int poolIndex)
{
    auto* row = item->GetComponent<InfiniteItemBehavior>();
    if (row == nullptr) {
        return;
    }
    row->itemDataIndex = dataIndex;
    AdoptCell(*row);
    row->isUsed = true;
    item->SetName(CellName(dataIndex));
    PopulateListItemWithIndex(&item->transform(), dataIndex);
    MarkChanged(item);
    dataTracker[dataIndex] = poolIndex;
}

// Swaps the slot's row cell for a new header. If none can be made, the slot becomes a hole that
// GrowPool fills at the next build, and the position stays out of dataTracker.
void InfiniteListPopulator::InitSection(Engine::GameObject* item, int dataIndex, int poolIndex)
{
    item->SetActive(false);
    Engine::Destroy(item);
    Engine::GameObject* section = Engine::Instantiate(sectionTemplate);
    if (section == nullptr) {
        itemsPool[static_cast<std::size_t>(poolIndex)] = nullptr;
        return;
    }
    auto* header = section->GetComponent<InfiniteSectionBehavior>();
    section->SetName(CellName(dataIndex));
    section->transform().SetParent(table ? &table->transform() : &transform(), false);
    MarkChanged(section);
    if (header != nullptr) {
        header->itemNumber = poolIndex;
        header->itemDataIndex = dataIndex;
        AdoptCell(*header);
    }
    PopulateListSectionWithIndex(section, dataIndex);
    itemsPool[static_cast<std::size_t>(poolIndex)] = section;
    dataTracker[dataIndex] = poolIndex;
}

// Reuses a header cell the last table left in this slot. isVisible is set by hand because
// ResetPooledCell resets rows alone; left false, it would hide the next exit from CheckVisibilty.
void InfiniteListPopulator::RebindSection(Engine::GameObject* item, int dataIndex, int poolIndex)
{
    item->SetName(CellName(dataIndex));
    if (auto* header = item->GetComponent<InfiniteSectionBehavior>()) {
        header->itemNumber = poolIndex;
        header->itemDataIndex = dataIndex;
        AdoptCell(*header);
        header->isVisible = true;
    }
    PopulateListSectionWithIndex(item, dataIndex);
    MarkChanged(item);
    dataTracker[dataIndex] = poolIndex;
}

Engine::GameObject* InfiniteListPopulator::ReplaceWithRowCell(Engine::GameObject* item, int poolIndex)
{
    item->SetActive(false);
    Engine::Destroy(item);
    Engine::GameObject* cell = MakeCell(itemTemplate, poolIndex);
    itemsPool[static_cast<std::size_t>(poolIndex)] = cell;
    return cell;
}

// Stacks the cells by pool slot, not list position: with a cellHeight of 80, slot 0 stands at -40,
// slot 1 at -120 and slot 2 at -200. That matches the list order right after a fill, where slot p
// holds startIndex + p.
void InfiniteListPopulator::RepositionList()
{
    for (std::size_t i = 0; i < itemsPool.size(); ++i) {
        if (Engine::GameObject* cell = itemsPool[i].get()) {
            Engine::Transform& t = cell->transform();
            const Engine::Vector3 at = t.localPosition();
            t.SetLocalPosition({at.x, -(cellHeight * 0.5f + static_cast<float>(i) * cellHeight), at.z});
        }
    }
    if (Engine::UIScrollView* view = draggablePanel.get()) {
        view->InvalidateBounds();
        view->SetDragAmount(0.0f, 0.0f, false);
    }
}

// ---------------------------------------------------------------- filling cells

void InfiniteListPopulator::PopulateListItemWithIndex(Engine::Transform* item, int dataIndex)
{
    // Handlers get the list position, headers counted, while the reports from cells give the row
    // index. The two differ as soon as a header stands above the row.
    if (!PopulateItemEvent.empty()) {
        PopulateItemEvent.Raise(item, dataIndex);
    }
}

void InfiniteListPopulator::PopulateListSectionWithIndex(Engine::GameObject* item, int index)
{
    auto* header = item->GetComponent<InfiniteSectionBehavior>();
    if (header == nullptr || !header->label) {
        return;
    }
    // The header's place among the headers picks its title: position 6 in 0, 6, 12 is section 1.
    const auto it = std::find(sectionsIndices.begin(), sectionsIndices.end(), index);
    header->label->SetText(GetTitleForSection(static_cast<int>(it - sectionsIndices.begin())));
}

bool InfiniteListPopulator::IsSectionPosition(int listPosition) const
{
    return std::find(sectionsIndices.begin(), sectionsIndices.end(), listPosition) != sectionsIndices.end();
}

// ---------------------------------------------------------------- recycling

Engine::GameObject* InfiniteListPopulator::CellAt(int listPosition) const
{
    const auto it = dataTracker.find(listPosition);
    if (it == dataTracker.end() || it->second < 0 || it->second >= static_cast<int>(itemsPool.size())) {
        return nullptr;
    }
    return itemsPool[static_cast<std::size_t>(it->second)].get();
}

bool InfiniteListPopulator::IsVisibleAt(int listPosition) const
{
    const Engine::GameObject* cell = CellAt(listPosition);
    if (cell == nullptr) {
        return false;
    }
    if (const auto* row = cell->GetComponent<InfiniteItemBehavior>()) {
        return row->verifyVisibility();
    }
    if (const auto* header = cell->GetComponent<InfiniteSectionBehavior>()) {
        return header->verifyVisibility();
    }
    return false;
}

// Not the opposite of IsVisibleAt: a position without a cell is neither, so Recycle does not try
// to move it.
bool InfiniteListPopulator::IsInvisibleAt(int listPosition) const
{
    const Engine::GameObject* cell = CellAt(listPosition);
    if (cell == nullptr) {
        return false;
    }
    if (const auto* row = cell->GetComponent<InfiniteItemBehavior>()) {
        return !row->verifyVisibility();
    }
    if (const auto* header = cell->GetComponent<InfiniteSectionBehavior>()) {
        return !header->verifyVisibility();
    }
    return false;
}

// Recycle is static and holds its own reference to the list, so after its wait it can tell that
// the list is gone.
Engine::Routine InfiniteListPopulator::ItemIsInvisible(int itemNumber) { return Recycle(this, itemNumber); }

Engine::Routine InfiniteListPopulator::Recycle(Engine::ObjectRef<InfiniteListPopulator> self, int itemNumber)
{
    if (self && self->isUpdatingList) {
        // Not a lock: after one frame the pass runs whatever the other one did.
        co_await Engine::NextFrame{};
    }
    InfiniteListPopulator* me = self.get();
    if (me == nullptr) {
        co_return;
    }
    me->isUpdatingList = true;
    const int count = static_cast<int>(me->dataList.size());
    Engine::GameObject* reporter = itemNumber >= 0 && itemNumber < static_cast<int>(me->itemsPool.size())
                                       ? me->itemsPool[static_cast<std::size_t>(itemNumber)].get()
                                       : nullptr;
    if (count > me->poolSize && reporter != nullptr) {
        int r = 0;
        if (reporter->CompareTag(listItemTag)) {
            if (const auto* row = reporter->GetComponent<InfiniteItemBehavior>()) {
                r = row->itemDataIndex;
            }
        } else if (reporter->CompareTag(listSectionTag)) {
            if (const auto* header = reporter->GetComponent<InfiniteSectionBehavior>()) {
                r = header->itemDataIndex;
            }
        }
        // Half the spares stay beside the window as a reserve. With a pool of 12 on positions 0 to
        // 11, when 5 leaves over the top while 6 shows, s is 5 - 3 = 2, and 2, 1 and 0 move to 14,
        // 13 and 12.
        const int margin = me->extraBuffer / 2;
        // Left over the top: spare cells above it go to the bottom.
        if (me->dataTracker.contains(r + 1) && me->IsVisibleAt(r + 1)) {
            const int s = r - margin;
            if (s >= 0 && me->dataTracker.contains(s)) {
                for (int i = s; i >= 0; --i) {
                    if (!me->dataTracker.contains(i)) {
                        break;
                    }
                    // A target past the end is skipped but the walk goes on, since lower cells
                    // have nearer targets: in a list of 14, position 2 cannot go to 14, but 1 and
                    // 0 can go to 13 and 12.
                    if (me->IsInvisibleAt(i) && i + me->poolSize < count) {
                        me->MoveCell(i, i + me->poolSize);
                    }
                }
            }
        }
        // Left over the bottom: spare cells below it go to the top.
        if (me->dataTracker.contains(r - 1) && me->IsVisibleAt(r - 1)) {
            // The mirror case: with cells on 12 to 23, when 18 leaves over the bottom while 17
            // shows, s is 21, and 21, 22 and 23 move to 9, 10 and 11.
            const int s = r + margin;
            if (me->dataTracker.contains(s)) {
                for (int i = s; i < count; ++i) {
                    if (!me->dataTracker.contains(i)) {
                        break;
                    }
                    if (me->IsInvisibleAt(i) && i - me->poolSize >= 0) {
                        me->MoveCell(i, i - me->poolSize);
                    }
                }
            }
        }
    }
    // The view measures its content once a frame; cells moved since then
    // would otherwise read as the old edge and spring the list back.
    if (Engine::UIScrollView* view = me->draggablePanel.get()) {
        view->InvalidateBounds();
    }
    me->isUpdatingList = false;
}

// The target and the cell's present kind decide: a header target gets a new header cell, even from
// an old header; a header cell bound for a row is swapped for a row cell; a row that stays a row
// is moved and refilled.
void InfiniteListPopulator::MoveCell(int from, int to)
{
    Engine::GameObject* cell = CellAt(from);
    if (cell == nullptr) {
        return;
    }
    if (IsSectionPosition(to)) {
        ChangeItemToSection(cell, to, from);
    } else if (cell->CompareTag(listSectionTag)) {
        ChangeSectionToItem(cell, to, from);
    } else {
        PrepareListItemWithIndex(cell, to, from);
    }
}

// A cell that takes a later row goes down by the whole pool, an earlier one up.
Engine::Vector3 InfiniteListPopulator::PoolShift(int newIndex, int oldIndex) const
{
    // With a pool of 12 and a cellHeight of 80 the shift is 960, downwards as negative y. The
    // distance between the indices is not read, so they must be exactly one pool apart, as Recycle
    // keeps them.
    const float dy = static_cast<float>(poolSize) * cellHeight;
    return {0.0f, newIndex < oldIndex ? dy : -dy, 0.0f};
}

// oldIndex must be tracked, or the lookup would make up a slot for it. The pool slot and
// itemNumber do not change, so the cell goes on reporting under the same number.
void InfiniteListPopulator::PrepareListItemWithIndex(Engine::GameObject* item, int newIndex, int oldIndex)
{
    Engine::Transform& t = item->transform();
    t.SetLocalPosition(t.localPosition() + PoolShift(newIndex, oldIndex));
    if (auto* row = item->GetComponent<InfiniteItemBehavior>()) {
        row->itemDataIndex = newIndex;
    }
    item->SetName(CellName(newIndex));
    PopulateListItemWithIndex(&t, newIndex);
    MarkChanged(item);
    const int slot = dataTracker[oldIndex];
    dataTracker.erase(oldIndex);
    dataTracker[newIndex] = slot;
}

// Place and slot are read before the old cell is destroyed, because the new header takes over
// both. If that header cannot be made, the slot is left a hole and neither position is tracked.
void InfiniteListPopulator::ChangeItemToSection(Engine::GameObject* item, int newIndex, int oldIndex)
{
    int p = 0;
    if (item->CompareTag(listSectionTag)) {
        if (const auto* header = item->GetComponent<InfiniteSectionBehavior>()) {
            p = header->itemNumber;
        }
    } else if (const auto* row = item->GetComponent<InfiniteItemBehavior>()) {
        p = row->itemNumber;
    }
    const Engine::Vector3 at = item->transform().localPosition();
    item->SetActive(false);
    Engine::Destroy(item);
    const int slot = dataTracker[oldIndex];
    dataTracker.erase(oldIndex);
    Engine::GameObject* section = Engine::Instantiate(sectionTemplate);
    if (section == nullptr) {
        itemsPool[static_cast<std::size_t>(p)] = nullptr;
        return;
    }
    section->transform().SetParent(table ? &table->transform() : &transform(), false);
    section->transform().SetLocalPosition(at + PoolShift(newIndex, oldIndex));
    section->SetName(CellName(newIndex));
    if (auto* header = section->GetComponent<InfiniteSectionBehavior>()) {
        header->itemNumber = p;
        header->itemDataIndex = newIndex;
        AdoptCell(*header);
    }
    PopulateListSectionWithIndex(section, newIndex);
    itemsPool[static_cast<std::size_t>(p)] = section;
    dataTracker[newIndex] = slot;
    MarkChanged(section);
}

// The new row cell takes the header's old place and slot while oldIndex is still tracked, because
// PrepareListItemWithIndex does the shift, the refill and the tracker move from there. Without a
// cell that step is not reached, so the entry is erased here.
void InfiniteListPopulator::ChangeSectionToItem(Engine::GameObject* item, int newIndex, int oldIndex)
{
    int p = 0;
    if (const auto* header = item->GetComponent<InfiniteSectionBehavior>()) {
        p = header->itemNumber;
    }
    const Engine::Vector3 at = item->transform().localPosition();
    item->SetActive(false);
    Engine::Destroy(item);
    Engine::GameObject* cell = MakeCell(itemTemplate, p);
    if (cell == nullptr) {
        itemsPool[static_cast<std::size_t>(p)] = nullptr;
        dataTracker.erase(oldIndex);
        return;
    }
    cell->transform().SetLocalPosition(at);
    if (auto* row = cell->GetComponent<InfiniteItemBehavior>()) {
        AdoptCell(*row);
    }
    MarkChanged(cell);
    itemsPool[static_cast<std::size_t>(p)] = cell;
    PrepareListItemWithIndex(cell, newIndex, oldIndex);
}

// ---------------------------------------------------------------- positions

int InfiniteListPopulator::GetRealIndexForItem(int itemDataIndex) const
{
    // With headers at 0, 6 and 12, list position 7 has two headers before it and is row 7 - 2 = 5.
    // The loop looks from the last header back; the first one before the position gives the count,
    // j + 1.
    if (numberOfSections <= 0 || sectionsIndices.empty() || sectionsIndices.front() >= itemDataIndex) {
        return itemDataIndex;
    }
    for (int j = static_cast<int>(sectionsIndices.size()) - 1; j >= 0; --j) {
        if (sectionsIndices[static_cast<std::size_t>(j)] < itemDataIndex) {
            return itemDataIndex - (j + 1);
        }
    }
    return itemDataIndex;
}

int InfiniteListPopulator::GetJumpIndexForItem(int itemDataIndex) const
{
    if (numberOfSections <= 0 || sectionsIndices.empty() || sectionsIndices.front() >= itemDataIndex) {
        return itemDataIndex;
    }
    for (int j = static_cast<int>(sectionsIndices.size()) - 1; j >= 0; --j) {
        if (sectionsIndices[static_cast<std::size_t>(j)] < itemDataIndex) {
            return itemDataIndex + j + 1;
        }
    }
    return itemDataIndex;
}

// ---------------------------------------------------------------- reports from cells

void InfiniteListPopulator::itemIsPressed(int itemDataIndex, bool isDown)
{
    if (!InfiniteItemIsPressedEvent.empty()) {
        InfiniteItemIsPressedEvent.Raise(GetRealIndexForItem(itemDataIndex), isDown);
    }
}

void InfiniteListPopulator::itemClicked(int itemDataIndex)
{
    if (!InfiniteItemIsClickedEvent.empty()) {
        InfiniteItemIsClickedEvent.Raise(GetRealIndexForItem(itemDataIndex));
    }
}

void InfiniteListPopulator::ItemButtonClicked(int itemDataIndex, bool isAssess)
{
    if (!InfiniteItemButtonClickedEvent.empty()) {
        InfiniteItemButtonClickedEvent.Raise(GetRealIndexForItem(itemDataIndex), isAssess);
    }
}

// The downloading row checks this event itself before it calls, and keeps the picture when nobody
// listens.
void InfiniteListPopulator::ItemAvatarLoaded(int itemDataIndex, const std::string& avatarURL,
                                             Engine::TextureRef texture)
{
    if (!InfiniteItemAvatarLoadedEvent.empty()) {
        InfiniteItemAvatarLoadedEvent.Raise(GetRealIndexForItem(itemDataIndex), avatarURL, texture);
    }
}

void InfiniteListPopulator::ItemChartClicked(int itemDataIndex, int rating,
                                             std::chrono::system_clock::time_point ratingDate)
{
    if (!InfiniteItemChartClickedEvent.empty()) {
        InfiniteItemChartClickedEvent.Raise(GetRealIndexForItem(itemDataIndex), rating, ratingDate);
    }
}

// ---------------------------------------------------------------- demonstrations

void InfiniteListPopulator::NoSections() { InitTableView(std::vector<Row>(originalData), nullptr, 0); }

void InfiniteListPopulator::ThreeSections()
{
    std::vector<int> sections{0, 5, 10};
    InitTableView(std::vector<Row>(originalData), &sections, 0);
}

void InfiniteListPopulator::StartDemo()
{
    std::vector<Row> rows;
    rows.reserve(100);
    for (int i = 0; i < 100; ++i) {
        rows.emplace_back(std::string("row") + std::to_string(i));
    }
    InitTableView(rows, nullptr, 0);
}

void InfiniteListPopulator::JumpTo30()
{
    // startIndex is a list position, so the headers above row 30 are added: with headers at 0, 6
    // and 12 it becomes 33.
    startIndex = GetJumpIndexForItem(30);
    RefreshTableView();
}
