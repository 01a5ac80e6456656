/*
 * Builds a sideways strip of five cards with page dots under it and keeps it moving by itself. The
 * scroll view, its grid, the carousel and the page control all share one centring component on the
 * grid object. Flipper asks that component for the next card on a timer, and the carousel and the
 * page control react to the snap it makes. Build has to go in order: the dot template before the
 * dots are generated, and the cards before the grid is laid out.
 */
#include "game/prototypes/PagerPrototype.h"

#include "game/screens/WidgetKit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/widgets/UICenterOnChild.h"
#include "platform/widgets/UIGrid.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UISprite.h"
#include "ui/frontend/pagers/Carousel.h"
#include "ui/frontend/pagers/PageControlScript.h"
#include "ui/frontend/pagers/PageIndicatorScript.h"
#include "ui/frontend/pagers/ScaleScrollItem.h"

#include <array>
#include <string>

namespace PagerPrototype {
namespace {

using Engine::Color;
using Engine::GameObject;

constexpr std::string_view kDot = "PrototypePageDot";
constexpr float kCell = 320.0f;
constexpr std::array<Color, 5> kCards = {{
    {0.85f, 0.3f, 0.25f, 1.0f}, {0.95f, 0.7f, 0.2f, 1.0f}, {0.3f, 0.7f, 0.35f, 1.0f},
    {0.25f, 0.5f, 0.85f, 1.0f}, {0.6f, 0.35f, 0.75f, 1.0f}}};

// Springs the panel to the next card on a timer, as a swipe would.
class Flipper : public Engine::Component {
public:
    Engine::ObjectRef<Engine::UICenterOnChild> centre;
    Engine::ObjectRef<GameObject> content;
    void Update() override
    {
        elapsed_ += Engine::Time::unscaledDeltaTime;
        // Time keeps adding up while a reference is missing, so the first flip comes at once when
        // both are set and the step has already passed.
        if (elapsed_ < kStepSeconds || !centre || !content) {
            return;
        }
        elapsed_ = 0.0f;
        const auto& cards = content->transform().children();
        if (cards.empty()) {
            return;
        }
        // Wraps on the live child count: with five cards the targets run 1, 2, 3, 4, 0 and round
        // again. The strip starts on card 0, so the first flip goes to card 1.
        next_ = (next_ + 1) % static_cast<int>(cards.size());
        centre->CenterOn(cards[static_cast<std::size_t>(next_)]);
    }
    std::string TypeName() const override { return "Flipper"; }

private:
    float elapsed_ = 0.0f;
    int next_ = 0;
};

}  // namespace

void Build()
{
    if (!Engine::Templates::Has(kDot)) {
        Engine::Templates::Register(std::string(kDot), [] {
            GameObject* dot = GameObject::Create(std::string(kDot));
            WidgetKit::Frame("Ring", dot, "Button", {1.0f, 1.0f, 1.0f, 0.35f}, 24, 24, {}, 4);
            Engine::UISprite* glow = WidgetKit::Frame("Glow", dot, "Button", Color::white(), 24, 24, {}, 5);
            dot->AddComponent<PageIndicatorScript>()->m_Glow = glow->gameObject();
            // A new dot starts unlit, with only the faint ring showing, until its indicator script
            // turns the glow on.
            glow->gameObject()->SetActive(false);
            return dot;
        });
    }
    GameObject* root = GameObject::Create("UIRoot");
    root->AddComponent<Engine::UIRoot>();
    WidgetKit::ScreenFill("Backdrop", root, {0.1f, 0.12f, 0.18f, 1.0f}, 0);

    GameObject* viewObject = WidgetKit::Node("Cards", root);
    auto* view = viewObject->AddComponent<Engine::UIScrollView>();
    view->movement = Engine::UIScrollView::Movement::Horizontal;
    view->panel()->clipping = Engine::UIPanel::Clipping::Clip;
    // The window is wider than one 320 cell so the neighbours peek in. A neighbour's centre is 320
    // away and its near edge, at full size, 200, while the window ends at 270, which leaves 70
    // units of it in view.
    view->panel()->baseClipRegion = {0, 0, 540, 480};
    view->panel()->depth = 1;
    GameObject* content = WidgetKit::Node("Grid", viewObject);
    auto* grid = content->AddComponent<Engine::UIGrid>();
    grid->arrangement = Engine::UIGrid::Arrangement::Horizontal;
    grid->cellWidth = kCell;
    grid->cellHeight = 480;
    auto* carousel = viewObject->AddComponent<Carousel>();
    carousel->scrollview = view;
    carousel->grid = grid;
    for (std::size_t i = 0; i < kCards.size(); ++i) {
        Engine::UISprite* card =
            WidgetKit::Frame("Card" + std::to_string(i), content, "PanelFrame", kCards[i], 240, 340, {}, 2);
        card->gameObject()->AddComponent<ScaleScrollItem>();
        // Added in the same order as the grid's children, so an index means the same card in both.
        carousel->ScrollViewChildObjects.emplace_back(card->gameObject());
    }
    // The cards take their cells before the centring component is added, so it finds them in their
    // final places.
    grid->Reposition();
    auto* centre = content->AddComponent<Engine::UICenterOnChild>();
    carousel->CenterOn = centre;

    GameObject* pagerObject = WidgetKit::Node("Pager", root);
    pagerObject->transform().SetLocalPosition({0.0f, -300.0f, 0.0f});
    GameObject* dots = WidgetKit::Node("Dots", pagerObject);
    auto* dotGrid = dots->AddComponent<Engine::UIGrid>();
    dotGrid->cellWidth = 40;
    dotGrid->cellHeight = 40;
    // Shifts the row left by half its span to centre it: five dots 40 apart span 160, so the grid
    // starts at -80 and the last dot sits at 80.
    dots->transform().SetLocalPosition({-40.0f * static_cast<float>(kCards.size() - 1) * 0.5f, 0.0f, 0.0f});
    auto* pager = pagerObject->AddComponent<PageControlScript>();
    pager->PageScrollView = view;
    pager->PageControlObjectGrid = dotGrid;
    pager->PageControlTemplate = std::string(kDot);
    // The grid and the template name must be set before this call, which makes the dots from them,
    // one for each card.
    pager->GeneratePageControl(static_cast<int>(kCards.size()));
    // Both hear the snap's end: the pager takes the finish, and the carousel
    // grows its card when the panel stops.
    pager->Center = centre;

    auto* flipper = root->AddComponent<Flipper>();
    flipper->centre = centre;
    flipper->content = content;
}

}  // namespace PagerPrototype
