#pragma once
// A list window of 400 x 600 UI units at the centre of the test screen, a
// grid under its scroll view and a populator wired to both, with row and
// section templates as bare as the list allows: a root widget, a label
// (whose visibility is the cell's) and a collider. Every populate call is
// recorded. The scroll is driven the way a fling drives it: momentum along y.

#include "ui/frontend/lists/InfiniteItemBehavior.h"
#include "ui/frontend/lists/InfiniteItemStyleValue1.h"
#include "ui/frontend/lists/InfiniteListPopulator.h"
#include "ui/frontend/lists/InfiniteSectionBehavior.h"
#include "ui/frontend/lists/PictureDownloader.h"

#include "platform/engine/Templates.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UIDragScrollView.h"
#include "platform/widgets/UIGrid.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UITexture.h"
#include "platform/widgets/WidgetFixture.h"

#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class ListFixture : public WidgetFixture {
protected:
    static constexpr const char* kRow = "TestListRow";
    static constexpr const char* kLeaderRow = "TestLeaderRow";
    static constexpr const char* kSection = "TestListSection";
    static constexpr float kRowHeight = 94.0f;

    void SetUp() override
    {
        WidgetFixture::SetUp();
        PictureDownloader::Reset();
        Engine::Templates::Register(kRow, [] { return MakeRow<InfiniteItemBehavior>(kRow); });
        Engine::Templates::Register(kLeaderRow, [] { return MakeRow<InfiniteItemStyleValue1>(kLeaderRow); });
        Engine::Templates::Register(kSection, [] {
            auto* go = Engine::GameObject::Create(kSection);
            go->SetTag(InfiniteListPopulator::listSectionTag);
            go->AddComponent<Engine::UIWidget>();
            auto* header = go->AddComponent<InfiniteSectionBehavior>();
            header->label = AddLabel(go);
            go->AddComponent<Engine::UICollider>();
            return go;
        });
    }
    void TearDown() override
    {
        WidgetFixture::TearDown();
        PictureDownloader::Reset();
        Engine::Templates::Clear();
    }

    // Wakes the list only once its references are set, as a scene does;
    // `configure` runs just before (the recycled view's axis, sizes).
    template <class List = InfiniteListPopulator>
    List* Build(float clipHeight = 600.0f, const char* rowTemplate = kRow,
                const std::function<void(List&)>& configure = {})
    {
        clipHeight_ = clipHeight;
        viewObject = Engine::GameObject::Create("ListView", &rootObject->transform());
        view = viewObject->AddComponent<Engine::UIScrollView>();
        view->movement = Engine::UIScrollView::Movement::Vertical;
        window = view->panel();
        window->baseClipRegion = {0.0f, 0.0f, 400.0f, clipHeight};
        gridObject = Engine::GameObject::Create("Grid", &viewObject->transform());
        grid = gridObject->AddComponent<Engine::UIGrid>();
        grid->arrangement = Engine::UIGrid::Arrangement::Vertical;
        grid->cellHeight = kRowHeight;

        auto* listObject = Engine::GameObject::Create("List", &rootObject->transform());
        listObject->SetActive(false);
        auto* made = listObject->AddComponent<List>();
        list = made;
        list->itemTemplate = rowTemplate;
        list->sectionTemplate = kSection;
        list->table = grid;
        list->draggablePanel = view;
        list->PopulateItemEvent.Add([this](Engine::Transform* cell, int position) {
            populated.emplace_back(cell->gameObject(), position);
        });
        if (configure) {
            configure(*made);
        }
        listObject->SetActive(true);
        Frames(1);
        return made;
    }

    static std::vector<InfiniteListPopulator::Row> Rows(int n)
    {
        std::vector<InfiniteListPopulator::Row> rows;
        for (int i = 0; i < n; ++i) {
            rows.emplace_back(i);
        }
        return rows;
    }

    // One frame of a fling towards later rows (positive) or earlier ones.
    void Fling(float unitsPerStep, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            view->SetCurrentMomentum({0.0f, unitsPerStep, 0.0f});
            Frames(1);
        }
    }

    // How far the content is scrolled: 0 shows the top of the list at the
    // window's top edge (the content's top sits at the grid's origin).
    float ScrolledBy() const { return viewObject->transform().localPosition().y - clipHeight_ * 0.5f; }

    Engine::GameObject* CellAt(int listPosition) const
    {
        const auto it = list->dataTracker.find(listPosition);
        return it == list->dataTracker.end() ? nullptr : list->itemsPool[static_cast<std::size_t>(it->second)].get();
    }
    // Cells under the grid that are neither destroyed nor on their way out.
    int LiveCells() const
    {
        int n = 0;
        for (Engine::Transform* child : gridObject->transform().children()) {
            n += child->gameObject()->isDestroyPending() ? 0 : 1;
        }
        return n;
    }

    template <class Row>
    static Engine::GameObject* MakeRow(const char* name)
    {
        auto* go = Engine::GameObject::Create(name);
        go->SetTag(InfiniteListPopulator::listItemTag);
        auto* background = go->AddComponent<Engine::UISprite>();
        auto* row = go->AddComponent<Row>();
        row->backgroundSprite = background;
        row->label = AddLabel(go);
        go->AddComponent<Engine::UICollider>();
        go->AddComponent<Engine::UIDragScrollView>();
        if constexpr (std::is_same_v<Row, InfiniteItemStyleValue1>) {
            row->Image = Engine::GameObject::Create("Avatar", &go->transform())->AddComponent<Engine::UITexture>();
            row->SubTextLabel = AddLabel(go);
            row->IndexLabel = AddLabel(go);
        }
        return go;
    }
    static Engine::UILabel* AddLabel(Engine::GameObject* parent)
    {
        auto* label = Engine::GameObject::Create("Label", &parent->transform())->AddComponent<Engine::UILabel>();
        label->SetDimensions(380, 60);
        return label;
    }

    Engine::GameObject* viewObject = nullptr;
    Engine::UIScrollView* view = nullptr;
    Engine::UIPanel* window = nullptr;
    Engine::GameObject* gridObject = nullptr;
    Engine::UIGrid* grid = nullptr;
    InfiniteListPopulator* list = nullptr;
    std::vector<std::pair<Engine::GameObject*, int>> populated;

private:
    float clipHeight_ = 600.0f;
};
