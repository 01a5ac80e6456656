// What a long list costs the interface: a scroll view of 200 rows (frame,
// icon, two labels, a button each) laid out, scrolled and drawn by the
// software renderer, the path a store or leaderboard screen takes.

#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer2D.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UIDragScrollView.h"
#include "platform/widgets/UIGrid.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UISprite.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace Engine;

// Sets both the rows built and the items counted per iteration, so the reported item rate is in
// rows and stays right if this changes.
constexpr int kRows = 200;

// The scene both benchmarks share, built in the one global world: the constructor and the
// destructor each reset that world, so only one List may be alive at a time. The two pointers are
// plain handles into it and must not be used after a reset.
struct List {
    UIScrollView* view = nullptr;
    UIGrid* grid = nullptr;

    List()
    {
        ResetWorld();
        // Set before the root is created; BM_DrawList later sizes its target from the same two
        // values.
        Screen::width = 720;
        Screen::height = 1280;
        auto* rootObj = GameObject::Create("UI Root");
        rootObj->AddComponent<UIRoot>();
        auto* viewObj = GameObject::Create("List", &rootObj->transform());
        view = viewObj->AddComponent<UIScrollView>();
        view->movement = UIScrollView::Movement::Vertical;
        view->panel()->baseClipRegion = {0, 0, 380, 600};
        auto* gridObj = GameObject::Create("Grid", &viewObj->transform());
        // Puts the first row against the window's top edge: the 600-high clip centred on 0 reaches
        // up to 300, and half a 94-high cell below that is 253.
        gridObj->transform().SetLocalPosition({0, 253, 0});
        grid = gridObj->AddComponent<UIGrid>();
        grid->arrangement = UIGrid::Arrangement::Vertical;
        grid->cellWidth = 380;
        grid->cellHeight = 94;
        auto atlas = UIAtlas::Load("Toolkit");
        for (int i = 0; i < kRows; ++i) {
            auto* row = GameObject::Create("item" + std::to_string(i), &gridObj->transform());
            auto* frame = row->AddComponent<UISprite>();
            frame->SetAtlas(atlas);
            frame->SetSpriteName("PanelFrame");
            frame->type = UISprite::Type::Sliced;
            // Smaller than the 380 by 94 cell, which leaves a gap of 6 between one row and the
            // next.
            frame->SetDimensions(360, 88);
            row->AddComponent<UICollider>();
            row->AddComponent<UIDragScrollView>();
            auto add = [&](const char* name, Vector3 pos) {
                auto* go = GameObject::Create(name, &row->transform());
                go->transform().SetLocalPosition(pos);
                return go;
            };
            auto* icon = add("Icon", {-140, 0, 0})->AddComponent<UISprite>();
            icon->SetAtlas(atlas);
            icon->SetSpriteName("WhiteSquare");
            icon->SetDimensions(64, 64);
            // Icon and button share depth 1 and the labels take 2, so a button's sprite never
            // covers text.
            icon->SetDepth(1);
            auto* title = add("Title", {-20, 18, 0})->AddComponent<UILabel>();
            title->SetDimensions(180, 30);
            title->SetDepth(2);
            title->SetText("Row [ffcc00]" + std::to_string(i) + "[-]");
            auto* sub = add("Sub", {-20, -18, 0})->AddComponent<UILabel>();
            sub->SetDimensions(180, 26);
            sub->SetFontSize(18);
            sub->SetDepth(2);
            sub->SetText("Best 12,345 m");
            auto* buttonObj = add("Buy", {120, 0, 0});
            auto* button = buttonObj->AddComponent<UISprite>();
            button->SetAtlas(atlas);
            button->SetSpriteName("Button");
            button->type = UISprite::Type::Sliced;
            button->SetDimensions(90, 56);
            button->SetDepth(1);
            buttonObj->AddComponent<UIButton>();
        }
        // Lets the new components have their first frames here, ahead of either timed loop.
        StepFrames(2);
    }
    ~List() { ResetWorld(); }
};

// Laying the rows out again and scrolling a step, headless (no drawing).
void BM_LayoutAndScroll(benchmark::State& state)
{
    List list;
    float dir = 1.0f;
    for (auto _ : state) {
        list.grid->Reposition();
        // The step alternates between +7 and -7, so the list does not wander further with more
        // iterations. Moving comes before the bounds check, and Step last, so the frame sees the
        // corrected position.
        list.view->MoveRelative({0, 7.0f * dir, 0});
        list.view->RestrictWithinBounds(true);
        dir = -dir;
        Step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_LayoutAndScroll)->Unit(benchmark::kMicrosecond);

// One drawn frame of the list, clipped to its window, off-screen.
void BM_DrawList(benchmark::State& state)
{
    // Must come before the target, as its constructor sets the 720 by 1280 screen size read on the
    // next line.
    List list;
    auto target = RenderTarget::CreateOffscreen(Screen::width, Screen::height);
    if (!target) {
        state.SkipWithError("no off-screen target");
        return;
    }
    Renderer2D r2d(*target);
    // Nothing steps the world in this loop, so each pass draws the same unchanged list and the
    // time holds no layout or scrolling.
    for (auto _ : state) {
        target->BeginFrame(Color::black());
        RenderSystem::Get().RenderTo(*target, r2d);
        // Makes the compiler treat the drawn pixels as read, so their writes cannot be dropped.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_DrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
