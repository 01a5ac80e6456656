/*
 * Builds two recycled lists, a sideways pager of cards and an upright list of rows, and runs them
 * without input. Window makes the clipped scroll view and grid, and List then sets up the
 * recycling list that works on them. Build hooks Caption to each list's populate event before
 * Driver fills the lists, so the first cells get their text as well. After the fill, Driver turns
 * the pages on a timer, pushes the rows along and reports both positions in the caption between
 * the two windows.
 */
#include "game/prototypes/ScrollViewPrototype.h"

#include "game/screens/WidgetKit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/widgets/UICenterOnChild.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UIDragScrollView.h"
#include "platform/widgets/UIGrid.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UISprite.h"
#include "ui/frontend/lists/InfiniteItemBehavior.h"
#include "ui/frontend/lists/InfiniteSectionBehavior.h"
#include "ui/frontend/lists/ReusableScrollView.h"

#include <array>
#include <string>
#include <vector>

namespace ScrollViewPrototype {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UISprite;

constexpr std::string_view kCard = "PrototypeScrollCard";
constexpr std::string_view kRow = "PrototypeScrollRow";
constexpr std::string_view kHeader = "PrototypeScrollHeader";
constexpr int kDepth = 2;
constexpr float kPagerHeight = 260.0f;
constexpr float kRowHeight = 56.0f;
constexpr float kListHeight = 320.0f;
// The virtual screen is 405 units wide at the phone's shape.
constexpr float kWidth = 360.0f;
constexpr std::array<Color, 4> kCardColours = {{
    {0.85f, 0.3f, 0.25f, 1.0f}, {0.95f, 0.65f, 0.2f, 1.0f}, {0.3f, 0.65f, 0.35f, 1.0f}, {0.3f, 0.45f, 0.85f, 1.0f}}};

GameObject* Cell(std::string_view name, const char* tag, Color colour, int h)
{
    GameObject* go = GameObject::Create(std::string(name));
    go->SetTag(tag);
    // The face is 20 narrower and 8 lower than its cell, which leaves the gaps between neighbours:
    // a 56 row has a 48 face.
    UISprite* face = WidgetKit::Frame("Face", go, "PanelFrame", colour, static_cast<int>(kWidth) - 20, h - 8, {},
                                      kDepth);
    Engine::UILabel* label = WidgetKit::Label("Caption", go, 26, static_cast<int>(kWidth) - 40, 40, {}, kDepth + 1);
    go->AddComponent<Engine::UICollider>();
    go->AddComponent<Engine::UIDragScrollView>();
    // Wrapping the tag in a string_view compares the characters, not the pointers. The tag decides
    // the script: an item cell gets the row script, anything else the section script.
    if (std::string_view(tag) == InfiniteListPopulator::listItemTag) {
        auto* row = go->AddComponent<InfiniteItemBehavior>();
        row->backgroundSprite = face;
        row->label = label;
    } else {
        go->AddComponent<InfiniteSectionBehavior>()->label = label;
    }
    return go;
}

void RegisterTemplates()
{
    // The three templates are registered together, so finding the first one means all are there.
    if (Engine::Templates::Has(kCard)) {
        return;
    }
    Engine::Templates::Register(std::string(kCard), [] {
        return Cell(kCard, InfiniteListPopulator::listItemTag, Color::white(), static_cast<int>(kPagerHeight));
    });
    Engine::Templates::Register(std::string(kRow), [] {
        return Cell(kRow, InfiniteListPopulator::listItemTag, Color::white(), static_cast<int>(kRowHeight));
    });
    Engine::Templates::Register(std::string(kHeader), [] {
        return Cell(kHeader, InfiniteListPopulator::listSectionTag, {0.12f, 0.14f, 0.2f, 1.0f},
                    static_cast<int>(kRowHeight));
    });
}

// Passed from Window to List inside Build and not kept afterwards, so plain pointers will do.
struct View {
    GameObject* object;
    Engine::UIScrollView* scroll;
    Engine::UIGrid* grid;
};

View Window(const char* name, GameObject* parent, float y, float h, bool sideways)
{
    GameObject* object = WidgetKit::Node(name, parent);
    object->transform().SetLocalPosition({0.0f, y, 0.0f});
    auto* scroll = object->AddComponent<Engine::UIScrollView>();
    scroll->movement = sideways ? Engine::UIScrollView::Movement::Horizontal : Engine::UIScrollView::Movement::Vertical;
    scroll->panel()->clipping = Engine::UIPanel::Clipping::Clip;
    scroll->panel()->baseClipRegion = {0.0f, 0.0f, kWidth, h};
    scroll->panel()->depth = 1;
    auto* grid = WidgetKit::Node("Grid", object)->AddComponent<Engine::UIGrid>();
    grid->cellWidth = kWidth;
    // A sideways cell is as large as the window, so one card fills it. Upright cells are 56 high
    // in a window of 320, so between five and six rows show at once.
    grid->cellHeight = sideways ? h : kRowHeight;
    return {object, scroll, grid};
}

ReusableScrollView* List(GameObject* parent, const View& view, std::string_view rowTemplate, bool sideways)
{
    GameObject* holder = WidgetKit::Node(sideways ? "PagerList" : "RowList", parent);
    // The holder is inactive while the fields are set, so the list goes live only once it has its
    // templates, grid and scroll view.
    holder->SetActive(false);
    auto* list = holder->AddComponent<ReusableScrollView>();
    list->ScrollMovement = sideways ? ReusableScrollView::Movement::Horizontal : ReusableScrollView::Movement::Vertical;
    list->ShouldUpdateGridHeight = sideways;
    list->itemTemplate = std::string(rowTemplate);
    list->sectionTemplate = std::string(kHeader);
    list->table = view.grid;
    list->draggablePanel = view.scroll;
    // Read from the grid that Window sized, so the list and the grid agree on the cell height.
    list->cellHeight = view.grid->cellHeight;
    holder->SetActive(true);
    return list;
}

std::vector<InfiniteListPopulator::Row> Numbers(int n)
{
    std::vector<InfiniteListPopulator::Row> rows;
    // The count must not be negative, as the cast would turn it into a huge reserve.
    rows.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        rows.emplace_back(i);
    }
    return rows;
}

// Fills both lists once their grids are fitted, then turns the pager's
// pages on a timer and keeps the row list coasting downward.
class Driver : public Engine::Component {
public:
    Engine::ObjectRef<ReusableScrollView> pager;
    Engine::ObjectRef<ReusableScrollView> rows;
    Engine::ObjectRef<Engine::UILabel> pageCaption;
    void Update() override
    {
        elapsed_ += Engine::Time::unscaledDeltaTime;
        ReusableScrollView* p = pager.get();
        ReusableScrollView* r = rows.get();
        if (!p || !r) {
            return;
        }
        if (!filled_) {
            // After the views' own grid fit, which resizes the cells.
            if (elapsed_ < ReusableScrollView::kGridUpdateDelay + 0.1f) {
                return;
            }
            filled_ = true;
            // The page timer starts at the fill, so the first card stays for a full kPageSeconds
            // however long the wait before it was.
            lastPage_ = elapsed_;
            p->InitTableView(Numbers(kPages));
            // Where the section headers go, in rising order. The first is at 0, so the list opens
            // with a header.
            std::vector<int> sections{0, 8, 20, 40, 80};
            r->InitTableView(Numbers(kRows), &sections, 0);
            return;
        }
        if (elapsed_ - lastPage_ >= kPageSeconds) {
            lastPage_ = elapsed_;
            p->MoveToNext();
        }
        if (r->draggablePanel) {
            // Set again every frame so the fling does not die away. Positive y moves the cells up,
            // which brings later rows into the window.
            r->draggablePanel->SetCurrentMomentum({0.0f, 6.0f, 0.0f});
        }
        if (Engine::UILabel* caption = pageCaption.get()) {
            // Page indices start at 0, so index 0 reads "page 1 of 40".
            caption->SetText("page " + std::to_string(p->GetCurrentPageIndex() + 1) + " of " +
                             std::to_string(kPages) + "   centre row " +
                             std::to_string(r->GetRealIndexOfCenterVisibleRow()));
        }
    }
    std::string TypeName() const override { return "Driver"; }

private:
    float elapsed_ = 0.0f;
    float lastPage_ = 0.0f;
    bool filled_ = false;
};

void Caption(Engine::Transform* cell, int position, ReusableScrollView* list, bool pages)
{
    auto* row = cell->gameObject()->GetComponent<InfiniteItemBehavior>();
    // Section cells carry the other script and have no InfiniteItemBehavior, so they leave here
    // untouched.
    if (!row || !row->label) {
        return;
    }
    // The position is the list's own count, and this turns it into the index of the data, which
    // the text and the colour both use. A recycled cell still holds its last row's look, so both
    // are written on every call.
    const int data = list->GetRealIndexForItem(position);
    row->label->SetText(pages ? "CARD " + std::to_string(data + 1) : "row " + std::to_string(data));
    if (Engine::UISprite* face = row->backgroundSprite.get()) {
        // The four colours repeat along the pager: data 5 reads "CARD 6" and takes colour 5 % 4 =
        // 1. The index must not be negative, or the cast would pick an unrelated colour.
        face->SetColor(pages ? kCardColours[static_cast<std::size_t>(data) % kCardColours.size()]
                             : Color{0.85f, 0.88f, 0.95f, 1.0f});
    }
    if (!pages) {
        row->label->SetColor({0.1f, 0.1f, 0.14f, 1.0f});
    }
}

}  // namespace

void Build()
{
    RegisterTemplates();
    GameObject* root = GameObject::Create("UIRoot");
    root->AddComponent<Engine::UIRoot>();
    WidgetKit::ScreenFill("Backdrop", root, {0.1f, 0.12f, 0.18f, 1.0f}, 0);

    const View pagerView = Window("Pager", root, 190.0f, kPagerHeight, true);
    // Only the pager gets a centring component, so it settles on a whole card while the row list
    // may rest anywhere.
    pagerView.grid->gameObject()->AddComponent<Engine::UICenterOnChild>();
    ReusableScrollView* pager = List(root, pagerView, kCard, true);
    // The handler is held by the event of the same list it points to, so the plain pointer lasts
    // as long as the handler does.
    pager->PopulateItemEvent.Add([pager](Engine::Transform* cell, int position) { Caption(cell, position, pager, true); });

    const View rowView = Window("Rows", root, -180.0f, kListHeight, false);
    ReusableScrollView* rows = List(root, rowView, kRow, false);
    rows->PopulateItemEvent.Add([rows](Engine::Transform* cell, int position) { Caption(cell, position, rows, false); });

    auto* driver = root->AddComponent<Driver>();
    driver->pager = pager;
    driver->rows = rows;
    // Fits the gap between the windows: the pager's lower edge is at 190 - 130 = 60, the list's
    // upper edge at -180 + 160 = -20, and this label covers 11 to 43.
    driver->pageCaption = WidgetKit::Label("PageCaption", root, 22, 380, 32, {0, 27, 0}, 3);
}

}  // namespace ScrollViewPrototype
