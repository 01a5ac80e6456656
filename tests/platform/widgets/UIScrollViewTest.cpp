/*
 * Checks scroll views from the pointer down to the resting place of the content, along with the
 * grids, tables, scroll bars and centring that work with them. Build sets up a view over a grid of
 * draggable cells. Scrolling moves the view's transform and shifts the panel's clip offset by the
 * opposite amount, so the window stays put while the content passes behind it. Tests drag or place
 * the content, let frames run until it rests, then compare its local position with the range the
 * content allows. With ten rows of 100 in a window of 300, that range is 0 to 700.
 */
#include "WidgetFixture.h"

#include "platform/widgets/SpringPanel.h"
#include "platform/widgets/UICenterOnChild.h"
#include "platform/widgets/UIDragScrollView.h"
#include "platform/widgets/UIGrid.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIScrollBar.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UITable.h"

using namespace Engine;

namespace {

class UIScrollViewTest : public WidgetFixture {
protected:
    // A window of w x h at the screen's centre over `rows` cells of `cell`
    // units laid out by a grid, every cell draggable.
    void Build(UIScrollView::Movement movement, int w, int h, int rows, float cell)
    {
        viewObject = GameObject::Create("View", &rootObject->transform());
        view = viewObject->AddComponent<UIScrollView>();
        view->movement = movement;
        panel = view->panel();
        panel->baseClipRegion = {0, 0, static_cast<float>(w), static_cast<float>(h)};
        gridObject = GameObject::Create("Grid", &viewObject->transform());
        grid = gridObject->AddComponent<UIGrid>();
        const bool vertical = movement == UIScrollView::Movement::Vertical;
        grid->arrangement = vertical ? UIGrid::Arrangement::Vertical : UIGrid::Arrangement::Horizontal;
        // Across the scroll direction a cell spans the whole window, and along it the cell size
        // decides how far there is to scroll.
        grid->cellWidth = vertical ? static_cast<float>(w) : cell;
        grid->cellHeight = vertical ? cell : static_cast<float>(h);
        // The first cell starts at the window's top (or left) edge.
        gridObject->transform().SetLocalPosition(vertical ? Vector3{0, h * 0.5f - cell * 0.5f, 0} : Vector3{});
        for (int i = 0; i < rows; ++i) {
            // Widgets are 20 narrower than their cell. In a vertical list the rows therefore
            // touch, while in a horizontal one there is a gap of 20 between neighbours.
            auto* cellWidget = Add<UIWidget>("cell" + std::to_string(i), {}, vertical ? w - 20 : static_cast<int>(cell) - 20,
                                             vertical ? static_cast<int>(cell) : h - 20, 0, gridObject);
            cellWidget->gameObject()->AddComponent<UICollider>();
            cellWidget->gameObject()->AddComponent<UIDragScrollView>();
        }
        // The four events share one log, from which the tests count how often each was raised
        // during a drag and the glide after it.
        EventDelegate::Add(view->onDragStarted, [this] { log.Add("started"); });
        EventDelegate::Add(view->onDragFinished, [this] { log.Add("finished"); });
        EventDelegate::Add(view->onMomentumMove, [this] { log.Add("momentum"); });
        EventDelegate::Add(view->onStoppedMoving, [this] { log.Add("stopped"); });
        // The new components get two frames to run before a test reads or drags anything.
        Frames(2);
    }

    // Runs enough frames for a glide or a spring to end. The tests compare resting positions after
    // it, so a slower glide would need a larger count.
    void SettleFrames(int n = 240) { Frames(n); }

    GameObject* viewObject = nullptr;
    UIScrollView* view = nullptr;
    UIPanel* panel = nullptr;
    GameObject* gridObject = nullptr;
    UIGrid* grid = nullptr;
    CallLog log;
};

}  // namespace

TEST_F(UIScrollViewTest, AFlungListGlidesOnComesToRestAndStaysInsideItsBounds)
{
    Build(UIScrollView::Movement::Vertical, 400, 300, 10, 100);
    // The sum of position and clip offset is where the window stands. It is taken before the swipe
    // to show at the end that it has not changed.
    const float clipPlusPos = viewObject->transform().localPosition().y + panel->clipOffset().y;
    const Vector2 start = Screen({0, -100, 0});
    // The pointer goes up by 200 in 4 steps and is let go while moving, which leaves the view with
    // momentum.
    Swipe(start, start + Vector2{0, 200}, 4);
    const float atRelease = viewObject->transform().localPosition().y;
    EXPECT_GT(atRelease, 100.0f);
    SettleFrames();
    const float atRest = viewObject->transform().localPosition().y;
    EXPECT_GT(atRest, atRelease + 20.0f) << "momentum carries the list on";
    EXPECT_LE(atRest, 700.0f);
    EXPECT_NEAR(view->ConstrainOffset().y, 0.0f, 0.5f);
    EXPECT_NEAR(view->currentMomentum().y, 0.0f, 1e-3f);
    EXPECT_EQ(log.Count("started"), 1);
    EXPECT_EQ(log.Count("finished"), 1);
    // This event comes repeatedly while the list glides, so a lower bound is checked, whereas
    // started, finished and stopped must come exactly once.
    EXPECT_GT(log.Count("momentum"), 5);
    EXPECT_EQ(log.Count("stopped"), 1);
    // The window itself never moved: only the content behind it.
    EXPECT_NEAR(viewObject->transform().localPosition().y + panel->clipOffset().y, clipPlusPos, 1e-3f);
}

TEST_F(UIScrollViewTest, AnOverscrolledListSpringsBackInsideItsBounds)
{
    struct Case {
        float drag;      // pixels, + pulls the content down past its top
        float expected;  // where the content rests
    };
    const Case cases[] = {{250.0f, 0.0f}, {-2000.0f, 700.0f}};
    for (const Case& c : cases) {
        // Each case needs a fresh scene, but the fixture object stays the same through the loop.
        // SetUp makes a new root, Build replaces the pointers, and the log has to be emptied by
        // hand or the count of "stopped" would add up.
        ResetWorld();
        SetUp();
        log.entries.clear();
        Build(UIScrollView::Movement::Vertical, 400, 300, 10, 100);
        const Vector2 start = Screen({0, 0, 0});
        // The sign is turned round because a positive drag in the table means down, while y grows
        // upwards on the screen.
        Swipe(start, start + Vector2{0, -c.drag}, 10);
        SettleFrames();
        EXPECT_NEAR(viewObject->transform().localPosition().y, c.expected, 0.6f) << c.drag;
        EXPECT_NEAR(view->ConstrainOffset().y, 0.0f, 0.6f);
        // The spring has to switch itself off once the content is home, or it would go on pulling
        // at later moves.
        EXPECT_FALSE(viewObject->GetComponent<SpringPanel>()->enabled());
        EXPECT_EQ(log.Count("stopped"), 1);
    }
}

TEST_F(UIScrollViewTest, DragAmountResetAndRelativeMovesPlaceTheContent)
{
    Build(UIScrollView::Movement::Vertical, 400, 300, 10, 100);
    // The amount is a share of the scroll range: 1 gives 700 and 0.5 gives 350.
    view->SetDragAmount(0, 1, false);  // the bottom of the list
    EXPECT_NEAR(viewObject->transform().localPosition().y, 700.0f, 0.01f);
    view->SetDragAmount(0, 0.5f, false);
    EXPECT_NEAR(viewObject->transform().localPosition().y, 350.0f, 0.01f);
    // A relative move adds to the present position, 350 + 25 = 375, and the clip offset takes the
    // opposite value.
    view->MoveRelative({0, 25, 0});
    EXPECT_NEAR(viewObject->transform().localPosition().y, 375.0f, 0.01f);
    EXPECT_NEAR(panel->clipOffset().y, -375.0f, 0.01f);
    view->ResetPosition();
    EXPECT_NEAR(viewObject->transform().localPosition().y, 0.0f, 0.01f);
    EXPECT_NEAR(panel->clipOffset().y, 0.0f, 0.01f);
    // Rows past the window are reported hidden.
    EXPECT_TRUE(panel->IsVisible(gridObject->transform().GetChild(2)->gameObject()->GetComponent<UIWidget>()));
    // Rows 0 to 2 fill the window of 300. Row 3 begins exactly at its lower edge, and touching is
    // not enough to be visible.
    EXPECT_FALSE(panel->IsVisible(gridObject->transform().GetChild(3)->gameObject()->GetComponent<UIWidget>()));
}

TEST_F(UIScrollViewTest, CentreOnChildPicksTheNearestChildAndReportsOnce)
{
    struct Case {
        float drag;
        int steps;
        int holdFrames;  // frames held still before letting go
        int expected;
    };
    // Pages are 300 apart. After -200 page 1 is 100 away and page 0 is 200 away, so page 1 wins.
    // After -140 the distances are 160 and 140, so page 0 wins. After -700 page 2 at 600 is the
    // nearest. The flick of -100 would be nearer to page 0 by distance alone, so it shows that
    // momentum counts.
    const Case cases[] = {
        {-200, 5, 60, 1},  // slow drag: the nearest page
        {-140, 5, 60, 0},  // not far enough: back to the first
        {-100, 2, 0, 1},   // a flick: where the momentum is heading
        {200, 5, 60, 0},   // past the first page: springs back to it
        {-700, 10, 60, 2},
    };
    for (const Case& c : cases) {
        ResetWorld();
        SetUp();
        Build(UIScrollView::Movement::Horizontal, 300, 200, 5, 300);
        // Without the smooth start the content covers the distances that the cases are worked out
        // from.
        view->smoothDragStart = false;
        auto* centre = gridObject->AddComponent<UICenterOnChild>();
        // The callbacks are attached after these frames, so nothing raised while the component
        // starts up is counted.
        Frames(3);
        int finished = 0;
        std::vector<std::string> centred;
        centre->onFinished = [&] { ++finished; };
        centre->onCenter = [&](GameObject* g) { centred.push_back(g->name()); };

        const Vector2 start = Screen({0, 0, 0});
        Press(start);
        for (int i = 1; i <= c.steps; ++i) {
            MoveTo(start + Vector2{c.drag * static_cast<float>(i) / static_cast<float>(c.steps), 0});
        }
        // Holding still lets the momentum die away before the release, so position alone decides.
        // The flick has 0 frames here and keeps its momentum.
        Frames(c.holdFrames);
        Release();
        SettleFrames();

        const std::string want = "cell" + std::to_string(c.expected);
        // This one is fatal because the lines below read through the pointer.
        ASSERT_NE(centre->centeredObject(), nullptr);
        EXPECT_EQ(centre->centeredObject()->name(), want) << c.drag;
        EXPECT_EQ(centred, std::vector<std::string>{want});
        EXPECT_EQ(finished, 1) << c.drag;
        const auto corners = panel->worldCorners();
        // The middle of two opposite corners is the centre of the window, where the chosen page
        // must come to rest.
        const float mid = (corners[0].x + corners[2].x) * 0.5f;
        EXPECT_NEAR(centre->centeredObject()->transform().position().x, mid, 0.6f);
    }
}

TEST_F(UIScrollViewTest, GridsLayOutRowsAndColumnsFromTheirPivot)
{
    auto* g = GameObject::Create("G", &rootObject->transform());
    auto* grid = g->AddComponent<UIGrid>();
    grid->cellWidth = 10;
    grid->cellHeight = 20;
    grid->maxPerLine = 3;
    for (int i = 0; i < 5; ++i) {
        GameObject::Create("c" + std::to_string(i), &g->transform());
    }
    // An inactive child takes up no cell. Children 0, 2 and 3 fill the first line of three, and
    // child 4 starts the second, one cellHeight lower.
    g->transform().GetChild(1)->gameObject()->SetActive(false);  // skipped
    grid->Reposition();
    auto pos = [&](int i) { return g->transform().GetChild(i)->localPosition(); };
    EXPECT_EQ(pos(0), (Vector3{0, 0, 0}));
    EXPECT_EQ(pos(2), (Vector3{10, 0, 0}));
    EXPECT_EQ(pos(3), (Vector3{20, 0, 0}));
    EXPECT_EQ(pos(4), (Vector3{0, -20, 0}));

    // The cell origins span 20 across (two steps of 10) and 20 down (one step). Centring shifts
    // them all by half of that, -10 in x and +10 in y, so child 4 goes from 0, -20 to -10, -10.
    grid->pivot = Pivot::Center;
    int calls = 0;
    grid->onReposition = [&] { ++calls; };
    grid->Reposition();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(pos(0), (Vector3{-10, 10, 0}));
    EXPECT_EQ(pos(4), (Vector3{-10, -10, 0}));
}

TEST_F(UIScrollViewTest, DragEffectsDecideBetweenGlideEdgeStopAndSpring)
{
    using E = UIScrollView::DragEffect;
    struct Case {
        E effect;
        float drag;  // pixels up: the content follows
        bool glides;
    };
    // A fling up by 150 glides on unless the effect is None; one past the
    // bottom (700) ends exactly on the edge whatever the effect.
    const Case cases[] = {{E::None, 150, false}, {E::Momentum, 150, true}, {E::MomentumAndSpring, 150, true},
                          {E::None, 900, false}, {E::Momentum, 900, false}, {E::MomentumAndSpring, 900, false}};
    for (const Case& c : cases) {
        ResetWorld();
        SetUp();
        Build(UIScrollView::Movement::Vertical, 400, 300, 10, 100);
        view->dragEffect = c.effect;
        view->smoothDragStart = false;
        const Vector2 start = Screen({0, -100, 0});
        // Three steps make a quick fling, so there is momentum at the release for the effects that
        // use it.
        Swipe(start, start + Vector2{0, c.drag}, 3);
        const float atRelease = viewObject->transform().localPosition().y;
        SettleFrames();
        const float atRest = viewObject->transform().localPosition().y;
        const int effect = static_cast<int>(c.effect);
        if (c.glides) {
            EXPECT_GT(atRest, atRelease + 10.0f) << effect;
        } else if (c.drag < 700) {
            // With no effect the content must stay exactly where the pointer left it.
            EXPECT_NEAR(atRest, atRelease, 0.01f) << effect;
        } else {
            EXPECT_NEAR(atRest, 700.0f, 0.6f) << effect;
        }
        EXPECT_NEAR(view->ConstrainOffset().y, 0.0f, 0.6f) << effect;
        // MomentumAndSpring is left out because it may pull the content past 700 during the drag
        // and bring it back later.
        if (c.effect != E::MomentumAndSpring) {
            EXPECT_LE(atRelease, 700.01f) << "without a spring the content never leaves its bounds";
        }
    }
}

TEST_F(UIScrollViewTest, AScrollBarFollowsTheContentAndMovesIt)
{
    auto* barObj = GameObject::Create("Bar", &rootObject->transform());
    barObj->transform().SetLocalPosition({250, 0, 0});
    auto* back = barObj->AddComponent<UIWidget>();
    back->SetDimensions(20, 300);
    auto* thumb = Add<UIWidget>("Thumb", {}, 20, 20, 1, barObj);
    auto* bar = barObj->AddComponent<UIScrollBar>();
    bar->backgroundWidget = back;
    bar->foregroundWidget = thumb;
    // With this direction value 0 stands for the top of the track, in step with a list that starts
    // at its top.
    bar->fillDirection = UIProgressBar::FillDirection::TopToBottom;
    Build(UIScrollView::Movement::Vertical, 400, 300, 10, 100);
    view->verticalScrollBar = bar;
    // Build ran its frames before the bar was linked, so the bar has to be brought up to date by
    // hand.
    view->UpdateScrollbars(true);
    // The bar shows the visible share of the content, 300 / 1000 = 0.3, which on a track of 300
    // makes a thumb 90 high.
    EXPECT_NEAR(bar->barSize(), 0.3f, 1e-4f);
    EXPECT_NEAR(bar->value(), 0.0f, 1e-4f);
    view->SetDragAmount(0, 0.5f, true);
    EXPECT_NEAR(bar->value(), 0.5f, 1e-3f);
    // Applies the new value to the thumb at once, so its height and place can be read without
    // running a frame.
    bar->ForceUpdate();
    EXPECT_EQ(thumb->height(), 90);
    EXPECT_NEAR(thumb->worldRect().center().y, Screen({0, 0, 0}).y, 0.6f) << "halfway down the track";

    // The link works the other way too: setting the bar moves the content, here to the end of its
    // range.
    bar->SetValue(1.0f);  // the player drags the bar to the end
    EXPECT_NEAR(viewObject->transform().localPosition().y, 700.0f, 0.01f);
}

TEST_F(UIScrollViewTest, TablesStackChildrenByTheirOwnSizes)
{
    auto* t = GameObject::Create("Table", &rootObject->transform());
    auto* table = t->AddComponent<UITable>();
    table->columns = 2;
    // The padding goes on both sides of each cell, so a column or row takes up its largest child
    // plus 10.
    table->padding = {5, 5};
    const int sizes[][2] = {{100, 40}, {60, 80}, {30, 20}};
    for (int i = 0; i < 3; ++i) {
        auto* cell = GameObject::Create("r" + std::to_string(i), &t->transform());
        auto* w = Add<UIWidget>("w", {}, sizes[i][0], sizes[i][1], 0, cell);
        w->SetPivot(Pivot::Center);
    }
    table->Reposition();
    auto rect = [&](int i) {
        // Bounds are measured in the table's space from the widgets below each child, so the
        // checks are about visible edges and not about where the cell's own origin lies.
        return UICalculateRelativeWidgetBounds(t->transform(), *t->transform().GetChild(i));
    };
    // Row one is as tall as its tallest (80); column one as wide as its widest (100).
    EXPECT_NEAR(rect(0).xMin(), 5, 0.01f);
    EXPECT_NEAR(rect(0).yMax(), -5, 0.01f);
    EXPECT_NEAR(rect(1).xMin(), 5 + 100 + 10, 0.01f);
    EXPECT_NEAR(rect(1).yMax(), -5, 0.01f);
    EXPECT_NEAR(rect(2).xMin(), 5, 0.01f);
    // The third child wraps to row two. It starts below row one, 80 + 10, plus its own padding of
    // 5, although the cell right above it is just 40 high.
    EXPECT_NEAR(rect(2).yMax(), -(80 + 10 + 5), 0.01f);
}
