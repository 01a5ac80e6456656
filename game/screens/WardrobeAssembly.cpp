/*
 * Builds the wardrobe screen once as a widget tree, then hands the widgets to two scripts:
 * WardRobeSwitcher for the outfit tab and MeStorePanelScript for the screen as a whole. Build
 * makes the widgets first and sets the script fields afterwards, and adds the board tab last,
 * passing it the panel script and the shared figure. The carousel, its buttons, the buy button and
 * the details labels come from separate makers that the board screen can call too. Work that comes
 * later, such as making an outfit button or dressing the figure, is left in callbacks on the
 * switcher.
 */
#include "game/screens/WardrobeAssembly.h"

#include "game/screens/BoardsAssembly.h"
#include "game/screens/ModelPreview.h"
#include "game/screens/StoreScreenAssembly.h"
#include "game/screens/WidgetKit.h"

#include "economy/store/StoreBuyOrder.h"
#include "economy/wardrobe/MeStorePanelScript.h"
#include "economy/wardrobe/Outfit.h"
#include "economy/wardrobe/OutfitButton.h"
#include "economy/wardrobe/WardRobeSwitcher.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICenterOnChild.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UIDragScrollView.h"
#include "platform/widgets/UIGrid.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UISprite.h"
#include "ui/frontend/PopupManager.h"
#include "ui/frontend/home/HUDScript.h"

namespace WardrobeAssembly {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UILabel;
using Engine::UISprite;
using StoreScreenAssembly::TextButton;
using WidgetKit::AnchorToScreen;
using WidgetKit::Node;

constexpr int kListDepth = 160;
constexpr Color kVideo{0.85f, 0.3f, 0.75f, 1.0f};
constexpr Color kHighlight{0.9f, 0.5f, 0.1f, 1.0f};
// The button size also fixes the grid's cells (132 x 150) and the clipped window's height (150 +
// 10 = 160). The 80 in kCarouselY is half that height, so a new kButtonH needs a new number there:
// 360 - 204 - 80 = 76 puts the window's top edge at 156, ten units under the tabs.
constexpr int kButtonW = 120;
constexpr int kButtonH = 150;
// The carousel sits under the tabs; the stage and the details fill the rest.
constexpr float kCarouselY = 360.0f - 204.0f - 80.0f;
constexpr float kCarouselW = 390.0f;
// The stage under the carousel: the figure in its upper part, the item's
// name and state in a band along its foot.
constexpr float kStageY = -110.0f;
constexpr int kFigureH = 170;
// The stage is 250 high around -110, so its top edge is at 15. Half the figure's height below that
// gives 15 - 85 = -70, and the figure ends at -155, which leaves the foot of the stage to the
// labels.
constexpr float kFigureY = 15.0f - kFigureH / 2.0f;

// Makes one outfit button for the switcher's grid. The frame doubles as the highlight, so
// selecting an item recolours the whole button, and NormalColor has to match the kTab that
// MakeCarouselButton draws it with.
GameObject* OutfitButtonObject(Engine::UIScrollView* scroll)
{
    const CarouselButton parts = MakeCarouselButton("OutfitButton", scroll, "WORN");
    auto* button = parts.object->AddComponent<OutfitButton>();
    button->HighlightSprite = parts.frame;
    button->HighlightColor = kHighlight;
    button->NormalColor = kTab;
    button->nameLabel = parts.name;
    button->IsSelectedSprite = parts.marker->gameObject();
    return parts.object;
}

}  // namespace

UILabel* Text(const std::string& name, GameObject* parent, int size, Color colour, int w, int h, Engine::Vector3 at)
{
    // kDepth + 4 puts the text above the stage (+1) and the figure (+2) but below the buy button
    // (+5). WidgetKit's placed label is white, so the colour is set afterwards.
    UILabel* label = WidgetKit::Label(name, parent, size, w, h, at, kDepth + 4);
    label->SetColor(colour);
    return label;
}

// The button is created without a parent, so it stands at the top of the scene until the caller
// puts it under a grid. It needs the scroll view at creation because a drag that starts on a
// button has to move the carousel behind it.
CarouselButton MakeCarouselButton(const std::string& name, Engine::UIScrollView* scroll, std::string_view mark)
{
    UISprite* frame = WidgetKit::Frame(name, nullptr, "Button", kTab, kButtonW, kButtonH, {}, kListDepth);
    GameObject* go = frame->gameObject();
    go->AddComponent<Engine::UICollider>();
    go->AddComponent<Engine::UIDragScrollView>()->scrollView = scroll;
    // The items' pictures are not in the interface atlas: the name stands in.
    UILabel* label = WidgetKit::Label("Name", go, 20, kButtonW - 10, 80, {0, -6, 0}, kListDepth + 2);
    UILabel* marker = WidgetKit::Label("Mark", go, 18, kButtonW - 8, 24, {0, 56, 0}, kListDepth + 2);
    marker->SetColor(Color::white());
    marker->SetText(mark);
    return {go, frame, label, marker};
}

Carousel MakeCarousel(GameObject* screen)
{
    // A clipped window dragged sideways, snapping a button to its centre.
    GameObject* window = Node("Carousel", screen);
    window->transform().SetLocalPosition({0.0f, kCarouselY, 0.0f});
    auto* clip = window->AddComponent<Engine::UIPanel>();
    clip->depth = StoreScreenAssembly::kListPanelDepth;
    clip->clipping = Engine::UIPanel::Clipping::Clip;
    // The window holds three buttons when one is centred: its neighbours sit 132 to each side and
    // reach 192 from the middle, inside the half width of 195.
    clip->baseClipRegion = {0.0f, 0.0f, kCarouselW, static_cast<float>(kButtonH + 10)};
    auto* scroll = window->AddComponent<Engine::UIScrollView>();
    scroll->movement = Engine::UIScrollView::Movement::Horizontal;
    scroll->dragEffect = Engine::UIScrollView::DragEffect::Momentum;
    // The snapping puts the first and last items in the middle too.
    scroll->restrictWithinPanel = false;
    GameObject* gridObject = Node("Grid", window);
    auto* grid = gridObject->AddComponent<Engine::UIGrid>();
    grid->cellWidth = static_cast<float>(kButtonW + 12);
    grid->cellHeight = static_cast<float>(kButtonH);
    grid->pivot = Engine::Pivot::Center;
    // The centring component works on the children of its own object, so it belongs on the grid
    // and not on the window.
    auto* centre = gridObject->AddComponent<Engine::UICenterOnChild>();
    return {grid, scroll, centre};
}

BuyButton MakeBuyButton(GameObject* screen)
{
    UISprite* buy = TextButton("BuyButton", screen, "", WidgetKit::kPositive, kDepth + 5, 26);
    buy->SetDimensions(200, 72);
    buy->transform().SetLocalPosition({0, kBuyY, 0});
    // The caption is found by position: TextButton has to make its label the button's first child,
    // and the price label is added only after that.
    GameObject* buyObject = buy->gameObject();
    // The button's own caption is the plain text ("Select", "Selected").
    UILabel* plain = buyObject->transform().GetChild(0)->gameObject()->GetComponent<UILabel>();
    // The marks belong to the price: hiding the price hides them.
    UILabel* iconLabel = WidgetKit::Label("IconLabel", buyObject, 28, 120, 56, {20, 0, 0}, kDepth + 7);
    GameObject* price = iconLabel->gameObject();
    // Both icons take the same spot left of the price, so they would cover each other if shown
    // together. They are returned as separate objects so that each can be switched on its own.
    UISprite* coin = WidgetKit::Frame("CurrencyIcon", price, "Button", kGold, 28, 28, {-80, 0, 0}, kDepth + 7);
    UISprite* video = WidgetKit::Frame("VideoIcon", price, "Button", kVideo, 28, 28, {-80, 0, 0}, kDepth + 7);
    return {buyObject, plain, iconLabel, coin->gameObject(), video->gameObject()};
}

GameObject* Build(GameObject* storePanel)
{
    GameObject* screen = Node("MeStoreScreen", storePanel);
    // Switched off before anything is added, so a half-built screen is never on view.
    screen->SetActive(false);
    // kGold is this namespace's own constant, a slightly different shade from WidgetKit::kGold.
    UILabel* title = WidgetKit::Label("Title", screen, 38, kGold, kDepth + 2, UILabel::Alignment::Right);
    AnchorToScreen(title, 0.0f, 146, 1.0f, -82, 1.0f, -16, 1.0f, -16);
    title->SetText("WARDROBE");
    HUDScript* coins = StoreScreenAssembly::Balance("CoinHUD", screen, HUDType::Coin, 0.0f, 0.5f);
    HUDScript* mirsels = StoreScreenAssembly::Balance("MirselHUD", screen, HUDType::Mirsel, 0.5f, 1.0f);
    // The balances' pills are the buttons to the packs.
    for (HUDScript* hud : {coins, mirsels}) {
        // The collider lets the balance receive taps; the same two objects become the panel
        // script's CoinStoreButton and MirselStoreButton below.
        hud->gameObject()->AddComponent<Engine::UICollider>();
    }

    UISprite* characters = TextButton("CharactersButton", screen, "CHARACTERS", kTab, kDepth + 3, 20);
    // Each tab is anchored to its half of the screen, 8 units in from the side and 4 from the
    // middle, so the pair keeps an 8 unit gap at whatever width.
    AnchorToScreen(characters, 0.0f, 8, 1.0f, -194, 0.5f, -4, 1.0f, -142);
    GameObject* boardsTab = Node("BoardsTab", screen);
    UISprite* boards = TextButton("BoardsButton", boardsTab, "BOARDS", kTab, kDepth + 3, 20);
    AnchorToScreen(boards, 0.5f, 4, 1.0f, -194, 1.0f, -8, 1.0f, -142);

    // One figure for both tabs: the board screen's rider is the wardrobe's model.
    WidgetKit::Frame("Stage", screen, "PanelFrame", kStage, 380, 250, {0, kStageY, 0}, kDepth + 1);
    // The stage and figure hang on the screen itself and not on CharactersScreen, so they stay
    // when that tab is switched off.
    ModelPreview* stage = ModelPreview::Build(screen, 380, kFigureH, {0, kFigureY, 0}, kDepth + 2);

    GameObject* charactersScreen = Node("CharactersScreen", screen);
    // This tab has its own switch: activating the screen alone does not show it, which is why the
    // panel script is given the object.
    charactersScreen->SetActive(false);

    const Carousel carousel = MakeCarousel(charactersScreen);
    auto* grid = carousel.grid;
    auto* scroll = carousel.scroll;
    auto* centre = carousel.centre;

    // The outfit's name and state over the stage where it stands.
    UILabel* name = Text("OutfitName", charactersScreen, 30, Color::white(), 360, 40, {0, -172, 0});
    UILabel* tryLabel = Text("TryLabel", charactersScreen, 24, kGold, 360, 30, {0, -200, 0});
    UILabel* timeLabel = Text("TimeLabel", charactersScreen, 20, kSoft, 360, 26, {0, -224, 0});
    // The lock takes the buy button's place: a locked outfit has none.
    UILabel* unlock = Text("UnlockLabel", charactersScreen, 24, kSoft, 360, 64, {0, kBuyY, 0});
    // The struck price and the sale mark share a band with the try and time lines: -225 to -195
    // here, against -215 to -185 and -237 to -211. Showing both sets at once would print one over
    // the other.
    UILabel* struck = Text("StruckOutPrice", charactersScreen, 22, kSoft, 160, 30, {-40, -210, 0});
    UILabel* sale = Text("OnSale", charactersScreen, 22, WidgetKit::kNegative, 120, 30, {90, -210, 0});
    sale->SetText("SALE");

    // The buy button and, for a Facebook gift, the free button in its place.
    const BuyButton buyButton = MakeBuyButton(charactersScreen);
    GameObject* buyObject = buyButton.object;
    UISprite* free = TextButton("FreeButton", charactersScreen, "FREE", {0.25f, 0.4f, 0.8f, 1.0f}, kDepth + 5, 26);
    // Size, place and depth repeat those in MakeBuyButton, so a change to one button has to be
    // made to the other.
    free->SetDimensions(200, 72);
    free->transform().SetLocalPosition({0, kBuyY, 0});

    // The switcher sits on the tab's own object, so it is switched on and off with the tab.
    auto* switcher = charactersScreen->AddComponent<WardRobeSwitcher>();
    switcher->grid = grid;
    switcher->scrollView = scroll;
    switcher->CenterOn = centre;
    switcher->BuyButton = buyObject;
    switcher->FreeButton = free->gameObject();
    switcher->BuyButtonLabel = buyButton.plain;
    switcher->BuyButtonIconLabel = buyButton.price;
    switcher->CurrencyIconSprite = buyButton.coin;
    switcher->VideoIcon = buyButton.video;
    switcher->StruckOutPriceLabel = struck;
    switcher->OnSaleSprite = sale->gameObject();
    switcher->OutfitNameLabel = name;
    switcher->TryLabel = tryLabel;
    switcher->TimeLabel = timeLabel;
    switcher->UnlockLabel = unlock;
    // No "or": the buy and free buttons never show together here.
    Engine::ObjectRef<Engine::UIScrollView> scrollRef(scroll);
    // The callback outlives this function, so it keeps an ObjectRef and not the bare pointer. Each
    // call makes a new button.
    switcher->OutfitButtonTemplate = [scrollRef] { return OutfitButtonObject(scrollRef.get()); };
    Engine::ObjectRef<ModelPreview> stageRef(stage);
    // Dressing the figure does nothing once the preview is gone. An outfit without an id passes an
    // empty one on, since Id() may hold no value.
    switcher->showModel = [stageRef](const Outfit& outfit) {
        if (stageRef) {
            stageRef->ShowOutfitId(outfit.Id().value_or(""));
        }
    };
    switcher->unlockEffect = &StoreBuyOrder::PlayUnlockEffect;
    switcher->showGiftPanel = [] {
        // The popup manager is looked up when the gift is asked for, not while building, so it
        // need not exist yet; without one the request is dropped.
        if (PopupManager* popups = PopupManager::Instance) {
            popups->ShowFBGiftPopup(nullptr);
        }
    };

    auto* me = screen->AddComponent<MeStorePanelScript>();
    me->CharactersButton = characters->gameObject();
    me->BoardsButton = boards->gameObject();
    me->btn_Characters = characters->gameObject()->GetComponent<Engine::UIButton>();
    me->btn_Boards = boards->gameObject()->GetComponent<Engine::UIButton>();
    me->CharactersScreen = charactersScreen;
    // The same colour the tabs were made with, so a tab that loses the selection goes back to its
    // first look.
    me->UnSelectedColor = kTab;
    me->wRobeSwitcher = switcher;
    me->CoinHUD = coins;
    me->MirselHUD = mirsels;
    me->CoinStoreButton = coins->gameObject();
    me->MirselStoreButton = mirsels->gameObject();
    // Called after the fields above are set, as it receives the panel script by reference.
    BoardsAssembly::Build(screen, *me, stage);
    return screen;
}

}  // namespace WardrobeAssembly
