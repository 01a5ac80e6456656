/*
 * Drives a list populator through tables of different lengths, section headers, flings and
 * repeated initialisation, and checks which pooled cell shows which row and where. A table goes in
 * through InitTableView, which binds rows to cells; Fling then moves the view, and the populator
 * hands cells that have left the window to rows further on. The tests read the outcome from
 * `dataTracker` by way of CellAt and from `populated`, which is cleared where only later bindings
 * matter. Two kinds of position are kept apart: list positions count the headers, data positions
 * do not.
 */
#include "support/ListFixture.h"

#include <algorithm>
#include <set>

using Engine::GameObject;

namespace {

class InfiniteListPopulatorTest : public ListFixture {};

// A list position's cell sits one row height below the one before it,
// counted from the top of the list.
float RowY(int listPosition) { return -(47.0f + 94.0f * static_cast<float>(listPosition)); }

}  // namespace

TEST_F(InfiniteListPopulatorTest, ThePoolHoldsTheRowsTheWindowShowsPlusSix)
{
    struct Case {
        float clipHeight;
        int pool;
    };
    // Whole rows that fit, rounded down, plus six: 600 / 94 gives 6 and a pool of 12, 564 is
    // exactly 6 rows and gives 12 too, 563 just misses the sixth and gives 11.
    for (const Case c : {Case{600, 12}, Case{564, 12}, Case{563, 11}}) {
        SCOPED_TRACE(c.clipHeight);
        SetUp();
        Build(c.clipHeight);
        list->InitTableView(Rows(50));
        EXPECT_EQ(list->poolSize, c.pool);
        Frames(1);
        EXPECT_EQ(LiveCells(), c.pool);
        TearDown();
    }
}

TEST_F(InfiniteListPopulatorTest, AnEmptyListBindsNothingAndHidesEveryRow)
{
    Build();
    list->InitTableView(Rows(0));
    EXPECT_TRUE(populated.empty());
    EXPECT_TRUE(list->dataTracker.empty());
    for (const auto& cell : list->itemsPool) {
        EXPECT_FALSE(cell->activeSelf()) << cell->name();
    }
}

TEST_F(InfiniteListPopulatorTest, AShortListGetsACellPerRowAndIsNeverRecycled)
{
    Build();
    list->InitTableView(Rows(5));
    ASSERT_EQ(populated.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(populated[static_cast<std::size_t>(i)].second, i);
    }
    int shown = 0;
    for (const auto& cell : list->itemsPool) {
        shown += cell->activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, 5) << "the cells no row needs stay hidden";
    populated.clear();
    Fling(40.0f, 30);
    Fling(-40.0f, 30);
    EXPECT_TRUE(populated.empty());
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(CellAt(i), nullptr);
        EXPECT_FLOAT_EQ(CellAt(i)->transform().localPosition().y, RowY(i));
    }
}

TEST_F(InfiniteListPopulatorTest, ACellLeavingOverTheTopTakesTheRowBelowThePool)
{
    Build();
    list->InitTableView(Rows(50));
    Frames(15);  // past the delayed placement
    GameObject* first = CellAt(0);
    ASSERT_NE(first, nullptr);
    populated.clear();
    // Scroll until the label of row 3 (60 units tall, centred in its row)
    // has gone over the top edge, row 4 still in view.
    for (int frame = 0; frame < 200 && ScrolledBy() < 3 * 94.0f + 47.0f + 30.0f + 1.0f; ++frame) {
        Fling(6.0f, 1);
    }
    Fling(6.0f, 1);  // the rows see where the last step left them
    // Row 4 has its centre at 423 and its label's top edge at 393, so the scroll has to lie
    // between 360, where row 3 is gone, and 393.
    EXPECT_LT(ScrolledBy(), 4 * 94.0f + 47.0f - 30.0f) << "row 4 must still be visible";
    // Row 3 leaving frees the cell of row 0, not its own: the three rows nearest above the window
    // stay bound. With 12 cells on rows 0 to 11, the freed one goes to row 12.
    EXPECT_EQ(CellAt(12), first);
    EXPECT_EQ(CellAt(0), nullptr);
    EXPECT_FLOAT_EQ(first->transform().localPosition().y, RowY(0) - 12 * 94.0f);
    EXPECT_NE(CellAt(1), nullptr) << "rows 1 and 2 stay until later cells leave";
    EXPECT_NE(CellAt(2), nullptr);
    ASSERT_EQ(populated.size(), 1u);
    EXPECT_EQ(populated[0], std::make_pair(first, 12));
}

TEST_F(InfiniteListPopulatorTest, AListThatStandsStillRecyclesNothing)
{
    Build();
    list->InitTableView(Rows(50));
    Frames(15);
    populated.clear();
    // Moved without momentum, as a jump would: the rows are out of view,
    // but only a moving list watches them.
    view->MoveRelative({0.0f, 600.0f, 0.0f});
    view->SetCurrentMomentum({});
    // Rows 0 to 5 now lie above the top edge, so in a moving list the first of them would have
    // been rebound.
    Frames(2);
    EXPECT_TRUE(populated.empty());
    EXPECT_NE(CellAt(0), nullptr);
}

// The whole list, down and back up, flung at different speeds: the window is
// always filled with the right rows, in the right places, by a pool that
// never grows, and the headers stay headers.
TEST_F(InfiniteListPopulatorTest, AThousandRowsScrollThroughAPoolOfTwelve)
{
    Build();
    std::vector<int> sections{0, 40, 41, 400, 999};
    list->InitTableView(Rows(1000), &sections, 0);
    Frames(15);
    // InitTableView has rewritten `sections` into list positions, here 0, 41, 43, 403 and 1003, so
    // the set must be taken after the call.
    const std::set<int> headers(sections.begin(), sections.end());
    ASSERT_EQ(list->dataList.size(), 1005u);
    const int pool = list->poolSize;
    ASSERT_EQ(pool, 12);

    // A failed ASSERT ends this lambda and not the test, so the scroll goes on and later steps are
    // still checked.
    auto check = [&](const char* phase) {
        ASSERT_LE(LiveCells(), pool) << phase;
        // Rows whose label lies wholly inside the window must be bound.
        const float top = ScrolledBy();
        // A rough range with rows to spare, which the condition in the loop narrows. At scroll 100
        // it spans rows 0 to 8: the label of row 0 is above the top, those of rows 7 and 8 reach
        // below 700, so rows 1 to 6 are checked.
        const int from = std::max(0, static_cast<int>(top / 94.0f) - 1);
        const int to = std::min(1005, static_cast<int>((top + 600.0f) / 94.0f) + 2);
        for (int x = from; x < to; ++x) {
            if (RowY(x) + 30.0f > -top || RowY(x) - 30.0f < -(top + 600.0f)) {
                continue;
            }
            GameObject* cell = CellAt(x);
            ASSERT_NE(cell, nullptr) << phase << ": row " << x << " at scroll " << top;
            ASSERT_FLOAT_EQ(cell->transform().localPosition().y, RowY(x)) << phase << ": row " << x;
            if (headers.contains(x)) {
                ASSERT_TRUE(cell->CompareTag(InfiniteListPopulator::listSectionTag)) << x;
                ASSERT_EQ(cell->GetComponent<InfiniteSectionBehavior>()->itemDataIndex, x);
            } else {
                ASSERT_TRUE(cell->CompareTag(InfiniteListPopulator::listItemTag)) << x;
                ASSERT_EQ(cell->GetComponent<InfiniteItemBehavior>()->itemDataIndex, x);
            }
        }
        // Each name carries the position last bound to the cell, so two positions that shared a
        // slot could not both pass.
        for (const auto& [position, slot] : list->dataTracker) {
            GameObject* cell = list->itemsPool[static_cast<std::size_t>(slot)].get();
            ASSERT_NE(cell, nullptr);
            ASSERT_EQ(cell->name(), "item" + std::to_string(position));
        }
    };

    for (const float speed : {12.0f, 40.0f, 70.0f}) {
        for (int i = 0; i < 60; ++i) {
            Fling(speed, 1);
            check("down");
        }
    }
    // The content is 1005 * 94 = 94470 high and the window 600, so the end lies at 93870 and this
    // loop stops about 100 before it. The frame limit ends the loop if the list gets stuck.
    for (int frame = 0; frame < 3000 && ScrolledBy() < 1005 * 94.0f - 700.0f; ++frame) {
        Fling(70.0f, 1);
        check("down to the end");
    }
    Fling(70.0f, 20);
    check("at the end");
    EXPECT_GT(ScrolledBy(), 1005 * 94.0f - 700.0f) << "the fling reached the end";
    EXPECT_NE(CellAt(1004), nullptr);
    // The list springs back from its overshoot and comes to rest first.
    Frames(120);
    check("resting at the end");
    // A new fling starts with a touch, which ends any spring still pulling.
    view->DisableSpring();
    for (int frame = 0; frame < 3000 && ScrolledBy() > 100.0f; ++frame) {
        Fling(-70.0f, 1);
        check("back up");
    }
    Fling(-30.0f, 30);
    check("at the top");
    EXPECT_LT(ScrolledBy(), 100.0f);
    EXPECT_NE(CellAt(0), nullptr);
}

TEST_F(InfiniteListPopulatorTest, SectionsTurnDataPositionsIntoListPositions)
{
    Build();
    std::vector<int> sections{0, 5, 10, 25};
    list->InitTableView(Rows(20), &sections, 0);
    // The caller's vector is rewritten in place. Each header moves down by the number of headers
    // before it: 5 + 1 = 6 and 10 + 2 = 12, while 25 lies beyond the 20 rows.
    EXPECT_EQ(sections, (std::vector<int>{0, 6, 12})) << "the one past the rows is dropped";
    EXPECT_EQ(list->numberOfSections, 3);
    ASSERT_EQ(list->dataList.size(), 23u);
    // A header's entry holds no value, which is how it differs from a row in `dataList`.
    for (const int header : sections) {
        EXPECT_FALSE(list->dataList[static_cast<std::size_t>(header)].has_value());
    }
    EXPECT_EQ(std::any_cast<int>(list->dataList[7]), 5);
    EXPECT_EQ(CellAt(6)->GetComponent<InfiniteSectionBehavior>()->label->text(), "Section 1");

    struct Case {
        int listPosition;
        int dataPosition;
    };
    // The headers before a position are taken off: 7 has those at 0 and 6 before it and gives 5,
    // 13 has three and gives 10.
    for (const Case c : {Case{7, 5}, Case{13, 10}, Case{1, 0}, Case{0, 0}}) {
        EXPECT_EQ(list->GetRealIndexForItem(c.listPosition), c.dataPosition) << c.listPosition;
    }
    // The way back adds the headers: data row 7 follows two of them and lands on 9. 30 is past the
    // 20 rows and still gets all three.
    EXPECT_EQ(list->GetJumpIndexForItem(7), 9);
    EXPECT_EQ(list->GetJumpIndexForItem(30), 33);

    std::vector<int> clicked;
    list->InfiniteItemIsClickedEvent.Add([&](int dataPosition) { clicked.push_back(dataPosition); });
    CellAt(7)->GetComponent<InfiniteItemBehavior>()->OnClick();
    EXPECT_EQ(clicked, std::vector<int>{5});
    EXPECT_EQ(std::count_if(populated.begin(), populated.end(), [](const auto& p) { return p.second == 7; }), 1)
        << "populate speaks in list positions";
}

TEST_F(InfiniteListPopulatorTest, WithoutSectionsBothPositionsAgree)
{
    Build();
    list->InitTableView(Rows(30));
    for (const int x : {0, 7, 29}) {
        EXPECT_EQ(list->GetRealIndexForItem(x), x);
        EXPECT_EQ(list->GetJumpIndexForItem(x), x);
    }
    std::vector<std::pair<int, bool>> pressed;
    list->InfiniteItemIsPressedEvent.Add([&](int d, bool down) { pressed.emplace_back(d, down); });
    CellAt(4)->GetComponent<InfiniteItemBehavior>()->OnPress(true);
    EXPECT_EQ(pressed, (std::vector<std::pair<int, bool>>{{4, true}}));
}

// Headers left in the pool by one table must not break the next one: every
// position gets a cell of its kind, filled once.
TEST_F(InfiniteListPopulatorTest, InitialisingAgainOverHeadersBindsRowsOnlyToRowCells)
{
    struct Case {
        const char* name;
        std::vector<int> next;
    };
    for (const Case& c : {Case{"no headers", {}}, Case{"the same headers", {0, 5}}, Case{"other headers", {2}}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        Build();
        std::vector<int> first{0, 5};
        list->InitTableView(Rows(30), &first, 0);
        Frames(1);
        populated.clear();
        std::vector<int> next = c.next;
        list->InitTableView(Rows(30), next.empty() ? nullptr : &next, 0);
        Frames(1);
        // By now `next` holds list positions: {0, 5} has become {0, 6}, which can be compared with
        // x.
        const std::set<int> headers(next.begin(), next.end());
        for (int x = 0; x < list->poolSize; ++x) {
            GameObject* cell = CellAt(x);
            ASSERT_NE(cell, nullptr) << "position " << x;
            if (headers.contains(x)) {
                EXPECT_TRUE(cell->CompareTag(InfiniteListPopulator::listSectionTag)) << x;
                EXPECT_EQ(cell->GetComponent<InfiniteSectionBehavior>()->itemDataIndex, x);
            } else {
                EXPECT_TRUE(cell->CompareTag(InfiniteListPopulator::listItemTag)) << x;
                EXPECT_NE(cell->GetComponent<InfiniteItemBehavior>(), nullptr) << x;
                // The exact pair is counted: a cell filled twice, or filled and then swapped for
                // another, fails here.
                EXPECT_EQ(std::count(populated.begin(), populated.end(), std::make_pair(cell, x)), 1) << x;
            }
            EXPECT_FLOAT_EQ(cell->transform().localPosition().y, RowY(x));
        }
        EXPECT_LE(LiveCells(), list->poolSize);
        TearDown();
    }
}

TEST_F(InfiniteListPopulatorTest, ANewPageReusesThePool)
{
    Build();
    list->InitTableView(Rows(50));
    Frames(1);
    std::vector<GameObject*> before;
    for (const auto& cell : list->itemsPool) {
        before.push_back(cell.get());
    }
    list->InitTableView(Rows(40));
    Frames(1);
    ASSERT_EQ(list->itemsPool.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(list->itemsPool[i].get(), before[i]);
    }
}

TEST_F(InfiniteListPopulatorTest, RefreshingKeepsTheHeadersWhereTheyWere)
{
    Build();
    std::vector<int> sections{0, 5, 10};
    list->SetOriginalData(Rows(20));
    list->InitTableView(Rows(20), &sections, 0);
    list->RefreshTableView();
    // Taking these list positions for data positions would shift them a second time, to 0, 7 and
    // 14.
    EXPECT_EQ(list->sectionsIndices, (std::vector<int>{0, 6, 12}));
    EXPECT_EQ(list->dataList.size(), 23u);
    EXPECT_TRUE(CellAt(6)->CompareTag(InfiniteListPopulator::listSectionTag));
}

TEST_F(InfiniteListPopulatorTest, JumpingToRowThirtyStartsThereAfterTheHeaders)
{
    Build();
    list->SetOriginalData(Rows(100));
    list->ThreeSections();
    list->JumpTo30();
    // Row 30 has three headers before it, so it sits at list position 33.
    EXPECT_EQ(list->startIndex, 33);
    ASSERT_NE(CellAt(33), nullptr);
    EXPECT_EQ(list->GetRealIndexForItem(33), 30);
    EXPECT_EQ(list->dataTracker.begin()->first, 33);
}
