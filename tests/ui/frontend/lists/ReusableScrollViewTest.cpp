// The recycled list in its general form: pool sizes along either axis, the
// start-row layout, sideways recycling with reused cells that know their
// owner, jumps, and paging.

#include "ui/frontend/lists/ReusableScrollView.h"

#include "support/ListFixture.h"

#include "platform/widgets/SpringPanel.h"
#include "platform/widgets/UICenterOnChild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using Movement = ReusableScrollView::Movement;

// Builds the recycled view in place of the plain populator. The inherited `list` points at the
// same object, so CellAt, Bindings, X and Y work on the view that was built last.
class ReusableScrollViewTest : public ListFixture {
protected:
    // A sideways view whose window is `clipWidth` wide and whose cells are
    // `cell` wide until the grid update makes each one a page.
    ReusableScrollView* BuildSideways(float clipWidth, float cell)
    {
        // The axis is set on the view, the scroll view and the grid, and the cell width on both
        // view and grid, because each holds its own copy. The callback runs while the list object
        // is still inactive, so the view wakes with these values.
        return Build<ReusableScrollView>(400.0f, kRow, [this, clipWidth, cell](ReusableScrollView& v) {
            v.ScrollMovement = Movement::Horizontal;
            view->movement = Engine::UIScrollView::Movement::Horizontal;
            window->baseClipRegion = {0.0f, 0.0f, clipWidth, 400.0f};
            grid->arrangement = Engine::UIGrid::Arrangement::Horizontal;
            grid->cellWidth = cell;
            v.cellWidth = cell;
        });
    }
    ReusableScrollView* BuildDown(bool pageHigh = false)
    {
        return Build<ReusableScrollView>(600.0f, kRow, [pageHigh](ReusableScrollView& v) {
            v.ShouldUpdateGridHeight = pageHigh;
        });
    }
    // Waits out the grid update the view schedules after its first frame.
    static void SettleGrid() { Frames(15); }

    // Pool position -> the row it shows, for the rows the tracker knows.
    std::map<int, int> Bindings() const
    {
        // Turns the tracker round. Two rows on one slot would leave a single entry, so the size of
        // the result also counts the distinct slots in use.
        std::map<int, int> byPool;
        for (const auto& [position, pool] : list->dataTracker) {
            byPool[pool] = position;
        }
        return byPool;
    }
    float X(int pool) const { return list->itemsPool[static_cast<std::size_t>(pool)]->transform().localPosition().x; }
    float Y(int pool) const { return list->itemsPool[static_cast<std::size_t>(pool)]->transform().localPosition().y; }
};

}  // namespace

TEST_F(ReusableScrollViewTest, ThePoolHoldsTheCellsAlongTheAxisPlusTenSpares)
{
    struct Case {
        const char* name;
        bool pageHigh;
        int pool;
        float cellHeight;
    };
    // Whole cells that fit plus ten: 600 / 94 gives 6 + 10 = 16, and one page 600 high gives 1 +
    // 10 = 11.
    for (const Case& c : {Case{"rows of 94 in 600", false, 16, kRowHeight}, Case{"one cell a page", true, 11, 600.0f}}) {
        SCOPED_TRACE(c.name);
        // Each case builds a view of its own beside the last.
        ReusableScrollView* v = BuildDown(c.pageHigh);
        // The grid update can change the cell size and the pool is sized from it, so the table is
        // filled afterwards.
        SettleGrid();
        v->InitTableView(Rows(40));
        EXPECT_EQ(v->poolSize, c.pool);
        EXPECT_EQ(v->extraBuffer, 10) << "the spare count stays as set";
        EXPECT_FLOAT_EQ(v->cellHeight, c.cellHeight);
        EXPECT_FLOAT_EQ(v->cellWidth, 400.0f) << "rows run the window's width";
    }
}

TEST_F(ReusableScrollViewTest, AStartRowFillsForwardFirstThenTheRowsBeforeIt)
{
    ReusableScrollView* v = BuildDown();
    SettleGrid();
    v->InitTableView(Rows(30), 5);
    std::map<int, int> bound = Bindings();
    ASSERT_EQ(bound.size(), 16u);
    for (int p = 0; p < 16; ++p) {
        EXPECT_EQ(bound[p], 5 + p);
    }
    EXPECT_FALSE(v->dataTracker.contains(4)) << "no pool position is left for the rows before";

    // Only rows 25 to 29 lie ahead and take slots 0 to 4. The other eleven slots go backwards,
    // from row 24 in slot 5 to row 14 in slot 15.
    v->InitTableView(Rows(30), 25);
    bound = Bindings();
    for (int p = 0; p < 5; ++p) {
        EXPECT_EQ(bound[p], 25 + p);
    }
    for (int p = 5; p < 16; ++p) {
        EXPECT_EQ(bound[p], 24 - (p - 5));
    }
    // Places are measured from the start row: row 25 has the spot at -47 that row 0 has otherwise,
    // row 29 lies at -47 - 4 * 94 = -423, and earlier rows get positive values.
    EXPECT_FLOAT_EQ(Y(4), -423.0f);
    EXPECT_FLOAT_EQ(Y(5), 47.0f) << "row 24 sits right above row 25";
    EXPECT_FLOAT_EQ(Y(6), 141.0f);
    EXPECT_FLOAT_EQ(Y(0), -47.0f);
}

TEST_F(ReusableScrollViewTest, SidewaysTheRowsBeforeTheStartRowLineUpToItsLeft)
{
    ReusableScrollView* v = BuildSideways(600.0f, kRowHeight);
    SettleGrid();
    // Narrower cells than the page the grid update made, for six to a window.
    grid->cellWidth = kRowHeight;
    v->cellWidth = kRowHeight;
    v->InitTableView(Rows(30), 25);
    ASSERT_EQ(v->poolSize, 16);
    // Keyed by place, so that the map sorts the cells from left to right and two cells on one spot
    // would make it smaller than 16.
    std::map<float, int> rowAtX;
    for (const auto& [pool, row] : Bindings()) {
        rowAtX[X(pool)] = row;
    }
    ASSERT_EQ(rowAtX.size(), 16u);
    // Row 29 is the rightmost at -47, and row 14 lies fifteen cells further left: -47 - 15 * 94 =
    // -1457.
    EXPECT_FLOAT_EQ(rowAtX.begin()->first, -1457.0f);
    EXPECT_FLOAT_EQ(rowAtX.rbegin()->first, -47.0f);
    int expected = 14;
    float lastX = rowAtX.begin()->first - kRowHeight;
    for (const auto& [x, row] : rowAtX) {
        EXPECT_EQ(row, expected++) << "rows run left to right in order";
        EXPECT_FLOAT_EQ(x - lastX, kRowHeight) << "one cell apart";
        lastX = x;
    }
}

TEST_F(ReusableScrollViewTest, ASidewaysFlingRecyclesTheSameCellsAndEachKnowsItsView)
{
    ReusableScrollView* v = BuildSideways(400.0f, 100.0f);
    SettleGrid();
    ASSERT_FLOAT_EQ(v->cellWidth, 400.0f) << "sideways every cell is a page";
    v->InitTableView(Rows(60));
    Frames(1);
    const int cells = LiveCells();
    ASSERT_EQ(cells, v->poolSize);
    std::set<Engine::GameObject*> made;
    for (const auto& ref : v->itemsPool) {
        made.insert(ref.get());
    }
    // Later rows come in from the right: the content moves left.
    constexpr int kFar = 30;
    // One page fits, so the pool has 11 cells on rows 0 to 10, and row 30 can only come in through
    // recycling. The frame limit ends the loop if the view gets stuck.
    for (int i = 0; i < 1200 && !v->dataTracker.contains(kFar); ++i) {
        view->SetCurrentMomentum({-40.0f, 0.0f, 0.0f});
        Frames(1);
    }
    ASSERT_TRUE(v->dataTracker.contains(kFar)) << "the fling reached row " << kFar;
    EXPECT_EQ(LiveCells(), cells) << "no cell made or lost";
    std::map<float, int> rowAtX;
    for (const auto& [position, pool] : v->dataTracker) {
        Engine::GameObject* cell = v->itemsPool[static_cast<std::size_t>(pool)].get();
        EXPECT_TRUE(made.contains(cell));
        auto* row = cell->GetComponent<InfiniteItemBehavior>();
        ASSERT_NE(row, nullptr);
        // itemDataIndex follows the list position and changes as the cell is rebound, while
        // itemNumber is the slot in the pool. Of the two owner references just the one to this
        // view is set.
        EXPECT_EQ(row->itemDataIndex, position);
        EXPECT_EQ(row->itemNumber, pool);
        EXPECT_EQ(row->reusableScrollView.get(), v);
        EXPECT_EQ(row->listPopulator.get(), nullptr);
        rowAtX[cell->transform().localPosition().x] = position;
    }
    int previous = -1;
    for (const auto& [x, row] : rowAtX) {
        if (previous >= 0) {
            EXPECT_EQ(row, previous + 1) << "later rows sit further right, none missing";
        }
        previous = row;
    }
}

TEST_F(ReusableScrollViewTest, ACellReportsItsTapToTheViewAsADataPosition)
{
    ReusableScrollView* v = BuildDown();
    SettleGrid();
    // InitTableView turns {0, 5} into {0, 6}. List position 7 has both headers before it, so it
    // reaches the listeners as 5, through a tap and through itemInPageClicked, which passes the id
    // on unchanged.
    std::vector<int> sections{0, 5};
    v->InitTableView(Rows(20), &sections, 0);
    std::vector<int> clicked;
    std::vector<std::pair<int, std::string>> inPage;
    v->InfiniteItemIsClickedEvent.Add([&clicked](int d) { clicked.push_back(d); });
    v->InfiniteItemInPageClickedEvent.Add([&inPage](int d, const std::string& id) { inPage.emplace_back(d, id); });
    CellAt(7)->GetComponent<InfiniteItemBehavior>()->OnClick();
    v->itemInPageClicked(7, "card");
    EXPECT_EQ(clicked, std::vector<int>{5});
    ASSERT_EQ(inPage.size(), 1u);
    EXPECT_EQ(inPage[0], (std::pair<int, std::string>{5, "card"}));
}

TEST_F(ReusableScrollViewTest, AJumpSpringsTheViewTowardTheRow)
{
    ReusableScrollView* v = BuildDown();
    SettleGrid();
    v->InitTableView(Rows(30));
    v->JumpToIndex(3);
    // No frame runs after the jump, so this reads where the spring is headed: the centre of row 3
    // is at -(47 + 3 * 94) = -329.
    const auto* spring = viewObject->GetComponent<Engine::SpringPanel>();
    ASSERT_NE(spring, nullptr);
    EXPECT_EQ(spring->target, (Engine::Vector3{0.0f, -329.0f, 0.0f}));
    EXPECT_FLOAT_EQ(spring->strength, ReusableScrollView::kJumpStrength);
}

TEST_F(ReusableScrollViewTest, PagingMovesOnePageAtATimeAndStopsAtBothEnds)
{
    ReusableScrollView* v = BuildSideways(400.0f, 100.0f);
    gridObject->AddComponent<Engine::UICenterOnChild>();
    SettleGrid();
    v->InitTableView(Rows(3));
    Frames(2);
    std::vector<int> moves;
    // Only moves that take place are recorded: the tries before the first page and after the last
    // leave no entry, so five calls yield three.
    v->ScrollButtonPressedEvent.Add([&moves](int direction) { moves.push_back(direction); });
    EXPECT_EQ(v->GetCurrentPageIndex(), 0);
    v->MoveToPrevious();
    EXPECT_TRUE(moves.empty()) << "no page before the first";
    for (int page = 1; page <= 2; ++page) {
        v->MoveToNext();
        Frames(90);
        EXPECT_EQ(v->GetCurrentPageIndex(), page);
    }
    v->MoveToNext();
    Frames(30);
    EXPECT_EQ(v->GetCurrentPageIndex(), 2) << "no page after the last";
    v->MoveToPrevious();
    Frames(90);
    EXPECT_EQ(v->GetCurrentPageIndex(), 1);
    EXPECT_EQ(moves, (std::vector<int>{1, 1, -1}));
}

TEST_F(ReusableScrollViewTest, TheCentreRowIsTheMiddleOfTheVisibleOnesAndNoneReadsMinusOne)
{
    ReusableScrollView* v = BuildDown();
    SettleGrid();
    EXPECT_EQ(v->GetCenterVisibleRow(), nullptr);
    EXPECT_EQ(v->GetIndexOfCenterVisibleRow(), -1);
    // One header at the top, so that every row's list position is one above its data position.
    std::vector<int> sections{0};
    v->InitTableView(Rows(30), &sections, 0);
    Frames(2);
    const std::vector<Engine::GameObject*> rows = v->VisibleRows();
    ASSERT_FALSE(rows.empty());
    const int centre = v->GetIndexOfCenterVisibleRow();
    EXPECT_EQ(centre, rows[rows.size() / 2]->GetComponent<InfiniteItemBehavior>()->itemDataIndex);
    EXPECT_EQ(v->GetRealIndexOfCenterVisibleRow(), centre - 1) << "the header before it is not a row";
}

TEST_F(ReusableScrollViewTest, AfterRecyclingTheCentreRowIsStillTheMiddleOneOnScreen)
{
    ReusableScrollView* v = BuildDown();
    SettleGrid();
    v->InitTableView(Rows(60));
    Frames(1);
    // Scroll on until the rows on screen straddle the pool's wrap, so that
    // the grid's child order no longer runs in list order across them.
    auto inChildOrder = [this] {
        // The order that a plain walk over the children gives. With rows 14 to 17 on screen, and
        // 16 and 17 in reused cells that come first, it reads 16, 17, 14, 15; its middle is 14,
        // while the middle in list order is 16.
        std::vector<int> rows;
        for (Engine::Transform* child : gridObject->transform().children()) {
            const auto* row = child->gameObject()->GetComponent<InfiniteItemBehavior>();
            if (row && row->verifyVisibility()) {
                rows.push_back(row->itemDataIndex);
            }
        }
        return rows;
    };
    bool straddles = false;
    for (int i = 0; i < 900 && !straddles; ++i) {
        Fling(4.0f, 1);
        const std::vector<int> rows = inChildOrder();
        // Row 20 lies beyond the first 16 cells, so it can be tracked only after recycling;
        // unsorted rows then show that the wrap is on screen.
        straddles = v->dataTracker.contains(20) && !std::is_sorted(rows.begin(), rows.end());
    }
    ASSERT_TRUE(straddles) << "the list recycled its cells across the wrap";
    view->SetCurrentMomentum({});
    std::vector<int> shown;
    for (const auto& [position, pool] : v->dataTracker) {
        const auto* row = v->itemsPool[static_cast<std::size_t>(pool)]->GetComponent<InfiniteItemBehavior>();
        if (row && row->verifyVisibility()) {
            shown.push_back(position);
        }
    }
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(v->GetIndexOfCenterVisibleRow(), shown[shown.size() / 2]);
}
