#pragma once
// A vertically scrolling, clipped table of any length that keeps only the
// visible rows plus `extraBuffer` cells alive: a cell that scrolls out is
// moved to the far end of the pool and refilled with the row about to
// appear. Rows may be interleaved with section headers. The owner fills a
// row when `PopulateItemEvent` asks; it hears presses, clicks, buttons and
// avatars as data positions (rows only, headers not counted). The recycled
// scroll view builds on it and replaces the steps marked virtual. Main thread
// only. Missing templates are logged, never fatal; a list no longer than its
// pool is never recycled.

#include "ui/frontend/lists/ListEvent.h"

#include "framework/util/TableCellAssetManager.h"

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/render/Textures.h"

#include <any>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
class UIGrid;
class UIPanel;
class UIScrollView;
}  // namespace Engine

class InfiniteCell;
class InfiniteItemBehavior;

using TableViewType = Orvel::TableCellAssetManager::TableViewType;

class InfiniteListPopulator : public Engine::Component {
public:
    // A row as handed in; the list never looks inside. An empty value is
    // the placeholder of a section header.
    using Row = std::any;

    static constexpr const char* listItemTag = "listItem";
    static constexpr const char* listSectionTag = "listSection";

    // --- events (data positions, except PopulateItemEvent's list position)
    ListEvent<int, bool> InfiniteItemIsPressedEvent;
    ListEvent<int> InfiniteItemIsClickedEvent;
    ListEvent<Engine::Transform*, int> PopulateItemEvent;
    ListEvent<int, bool> InfiniteItemButtonClickedEvent;
    ListEvent<int, int, std::chrono::system_clock::time_point> InfiniteItemChartClickedEvent;
    ListEvent<int, const std::string&, Engine::TextureRef> InfiniteItemAvatarLoadedEvent;

    // --- set by the scene
    std::string itemTemplate;     // replaced by the style's template
    std::string sectionTemplate;
    Engine::ObjectRef<Engine::UIGrid> table;
    Engine::ObjectRef<Engine::UIScrollView> draggablePanel;
    float cellHeight = 94.0f;
    TableViewType CurrentType = TableViewType::Default;
    Engine::Color CellBGColor = Engine::Color::white();
    Engine::Color CellTextColor = Engine::Color::black();

    // --- kept by the list
    // Invariants while a list is shown: every list position in dataTracker
    // names the pool slot of a cell whose itemDataIndex is that position and
    // whose itemNumber is that slot; a row position is shown by a cell tagged
    // listItem, a header position by one tagged listSection; every position
    // in sectionsIndices holds an empty Row in dataList.
    int poolSize = 0;
    std::vector<Engine::ObjectRef<Engine::GameObject>> itemsPool;  // never shrinks
    int extraBuffer = 6;
    int startIndex = 0;
    std::map<int, int> dataTracker;  // list position -> pool position
    std::vector<Row> originalData;
    std::vector<Row> dataList;
    int numberOfSections = 0;
    std::vector<int> sectionsIndices;  // list positions of the headers
    bool isUpdatingList = false;

    // Builds the table; section positions count rows only and are shifted in
    // place to list positions (the caller's list is the stored one).
    void InitTableView(const std::vector<Row>& inDataList, std::vector<int>* inSectionsIndices, int inStartIndex)
    {
        InitTableViewImp(inDataList, inSectionsIndices, inStartIndex);
    }
    void InitTableView(const std::vector<Row>& inDataList, int inStartIndex = 0)
    {
        InitTableView(inDataList, nullptr, inStartIndex);
    }
    void RefreshTableView();
    virtual void RepositionList();
    void SetStartIndex(int inStartIndex) { startIndex = GetJumpIndexForItem(inStartIndex); }
    void SetOriginalData(const std::vector<Row>& inDataList) { originalData = inDataList; }
    void SetSectionIndices(std::vector<int> indices);

    int GetRealIndexForItem(int itemDataIndex) const;
    int GetJumpIndexForItem(int itemDataIndex) const;

    // The recycling pass for the cell at this pool position, to be run on
    // that cell (it waits one frame when another pass is running).
    Engine::Routine ItemIsInvisible(int itemNumber);

    // --- reports from the cells (list positions in, data positions out)
    void itemIsPressed(int itemDataIndex, bool isDown);
    void itemClicked(int itemDataIndex);
    void ItemButtonClicked(int itemDataIndex, bool isAssess);
    void ItemAvatarLoaded(int itemDataIndex, const std::string& avatarURL, Engine::TextureRef texture);
    void ItemChartClicked(int itemDataIndex, int rating, std::chrono::system_clock::time_point ratingDate);

    // --- demonstrations, for scene buttons
    void NoSections();
    void ThreeSections();
    void StartDemo();
    void JumpTo30();

    // The window's height and the grid's cell height decide it.
    virtual int PoolSizeForWindow() const;
    Engine::UIPanel* clipPanel() const;
    // Whether the view moves along the list's axis, which is when a cell
    // may leave the window.
    virtual bool IsMovingAlongAxis() const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    std::string TypeName() const override { return "InfiniteListPopulator"; }

protected:
    virtual void InitTableViewImp(const std::vector<Row>& inDataList, std::vector<int>* inSectionsIndices,
                                  int inStartIndex);
    // Initialisation up to the fill: the pool, the rows and the headers.
    void PrepareTable(const std::vector<Row>& inDataList, std::vector<int>* inSectionsIndices, int inStartIndex);
    // Pool positions from 0 take the list positions from startIndex on, as
    // far as the pool and the list go; answers the first position not filled.
    int FillFromStart();
    // Binds the cell at pool position p to list position d, turning it into a
    // header or a row cell as d needs; false when no cell could be made.
    bool BindPosition(Engine::GameObject* cell, int d, int p);
    // The owner link a bound cell keeps.
    virtual void AdoptCell(InfiniteCell& cell);
    // How a cell moves when it leaves one end of the pool for the other.
    virtual Engine::Vector3 PoolShift(int newIndex, int oldIndex) const;
    // The first-frame checks of the two templates (log only).
    void CheckTemplates() const;
    // Runs `step` at the window's first clip move, once.
    void OnFirstClipMove(std::function<void(InfiniteListPopulator&)> step);
    // Rows as wide as the window and `rowHeight` high, the grid at the
    // window's centre x and at `y`; the view back at its start. Null (and
    // nothing done) without a grid or a window.
    Engine::UIGrid* FitGridToWindow(float rowHeight, float y);
    void UpdateTemplate();
    virtual void RefreshPool();
    // Makes the cells the pool lacks up to poolSize, holes first.
    void GrowPool();
    // Sizes and names the pooled cell at pool position n for the grid and,
    // on a row cell, resets its position and visibility; answers the row.
    InfiniteItemBehavior* ResetPooledCell(Engine::GameObject& cell, int n);
    Engine::GameObject* GetItemFromPool(int i);
    Engine::GameObject* MakeCell(const std::string& templateName, int poolIndex);

private:
    void UpdateScrollView();
    void InitListItemWithIndex(Engine::GameObject* item, int dataIndex, int poolIndex);
    void InitSection(Engine::GameObject* item, int dataIndex, int poolIndex);
    void RebindSection(Engine::GameObject* item, int dataIndex, int poolIndex);
    Engine::GameObject* ReplaceWithRowCell(Engine::GameObject* item, int poolIndex);
    void PrepareListItemWithIndex(Engine::GameObject* item, int newIndex, int oldIndex);
    void ChangeItemToSection(Engine::GameObject* item, int newIndex, int oldIndex);
    void ChangeSectionToItem(Engine::GameObject* item, int newIndex, int oldIndex);
    void MoveCell(int from, int to);
    void PopulateListItemWithIndex(Engine::Transform* item, int dataIndex);
    void PopulateListSectionWithIndex(Engine::GameObject* item, int index);
    std::string GetTitleForSection(int index) const { return "Section " + std::to_string(index); }
    Engine::GameObject* CellAt(int listPosition) const;
    bool IsVisibleAt(int listPosition) const;
    bool IsInvisibleAt(int listPosition) const;
    bool IsSectionPosition(int listPosition) const;
    static Engine::Routine Recycle(Engine::ObjectRef<InfiniteListPopulator> self, int itemNumber);
};
