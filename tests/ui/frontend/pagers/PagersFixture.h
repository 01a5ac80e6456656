#pragma once
// A sideways paged window of 300 units over cells 300 wide, laid out by a
// grid whose first cell sits in the window's middle; the pagers' tests move
// the content by hand instead of dragging it.

#include "platform/widgets/UIGrid.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UIWidget.h"
#include "platform/widgets/WidgetFixture.h"

#include <string>
#include <vector>

class PagersFixture : public WidgetFixture {
protected:
    static constexpr float kCell = 300.0f;

    void Build(int pages)
    {
        viewObject = Engine::GameObject::Create("View", &rootObject->transform());
        view = viewObject->AddComponent<Engine::UIScrollView>();
        view->movement = Engine::UIScrollView::Movement::Horizontal;
        view->panel()->baseClipRegion = {0, 0, kCell, 400};
        Engine::GameObject* gridObject = Engine::GameObject::Create("Grid", &viewObject->transform());
        grid = gridObject->AddComponent<Engine::UIGrid>();
        grid->arrangement = Engine::UIGrid::Arrangement::Horizontal;
        grid->cellWidth = kCell;
        grid->cellHeight = 400;
        for (int i = 0; i < pages; ++i) {
            items.push_back(Add<Engine::UIWidget>("page" + std::to_string(i), {}, 280, 380, 0, gridObject)->gameObject());
        }
        Frames(2);
    }
    // Slides the content so page `at` (may be fractional) is in the middle.
    void Show(float at)
    {
        grid->transform().SetLocalPosition({-at * kCell, 0.0f, 0.0f});
    }

    Engine::GameObject* viewObject = nullptr;
    Engine::UIScrollView* view = nullptr;
    Engine::UIGrid* grid = nullptr;
    std::vector<Engine::GameObject*> items;
};
