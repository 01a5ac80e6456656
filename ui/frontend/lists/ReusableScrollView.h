#pragma once
// The recycled list in its general form: the populator's pool, headers and
// recycling, but running down or sideways, starting at any row (the rows
// before it laid out ahead of it), optionally one cell per window so each
// cell is a page, with paging and jumping: next and previous page, spring
// to a row, the row at the centre. Cells report to it through their
// `reusableScrollView` owner link. Main thread only. Failure: as the
// populator's; a page move with no neighbour, or no cell for it, does
// nothing and raises no event; the centre queries read -1 (or null) when no
// row is visible. The grid is fitted to the window at the first clip move
// and 0.2 s after the first frame; a clip move after that no longer refits,
// so it cannot throw the player's first scroll back.

#include "ui/frontend/lists/InfiniteListPopulator.h"

#include <string>
#include <vector>

class ReusableScrollView : public InfiniteListPopulator {
public:
    enum class Movement { Vertical = 0, Horizontal = 1 };

    static constexpr float kGridUpdateDelay = 0.2f;
    static constexpr float kJumpStrength = 6.0f;

    // --- events, beside the populator's (its avatar event is never raised here)
    ListEvent<int, const std::string&> InfiniteItemInPageClickedEvent;  // data position, item id
    ListEvent<int> ScrollButtonPressedEvent;                            // +1 next page, -1 previous

    // --- set by the scene
    float cellWidth = 94.0f;  // with cellHeight, taken from the grid at the grid update
    Movement ScrollMovement = Movement::Vertical;
    // One cell per window: a cell is as tall as the clip, and the row
    // template is the scene's, not the style's.
    bool ShouldUpdateGridHeight = false;

    ReusableScrollView() { extraBuffer = 10; }

    void itemInPageClicked(int itemDataIndex, const std::string& itemId);
    void JumpToIndex(int index);
    void ScrollToCenterItem();
    // The row cells the window shows, in list order.
    std::vector<Engine::GameObject*> VisibleRows() const;
    Engine::GameObject* GetCenterVisibleRow() const;
    int GetIndexOfCenterVisibleRow() const;
    int GetRealIndexOfCenterVisibleRow() const;
    int GetCurrentPageIndex() const;
    void MoveToNext();
    void MoveToPrevious();
    // Runs the visibility check of every pooled row cell from this pool position on.
    void CheckVisibility(int startIndex);

    void UpdateGridDimensions();
    void RepositionList() override;
    int PoolSizeForWindow() const override;
    bool IsMovingAlongAxis() const override;
    bool isHorizontal() const { return ScrollMovement == Movement::Horizontal; }

    void Awake() override;
    void OnEnable() override {}
    void Start() override;
    std::string TypeName() const override { return "ReusableScrollView"; }

protected:
    void InitTableViewImp(const std::vector<Row>& inDataList, std::vector<int>* inSectionsIndices,
                          int inStartIndex) override;
    void AdoptCell(InfiniteCell& cell) override;
    Engine::Vector3 PoolShift(int newIndex, int oldIndex) const override;
    void RefreshPool() override;

private:
    void InitCellsForStartIndex();
    void RepositionListForIndex(int endIndex);
    // Centres the view on the grid's child named for this list position.
    bool CentreOnPage(int listPosition);
    float cellExtent() const { return isHorizontal() ? cellWidth : cellHeight; }
};
