/*
 * Builds the boards tab and wires its widgets into a BoardSwitcher. The carousel, the buy button
 * and the text helper come from WardrobeAssembly. Build creates no board buttons itself: the
 * switcher gets a template function that makes one per call. At the end the wardrobe's panel
 * receives the screen, the switcher and a function that finds the figure's board.
 */
#include "game/screens/BoardsAssembly.h"

#include "game/screens/ModelPreview.h"
#include "game/screens/WardrobeAssembly.h"
#include "game/screens/WidgetKit.h"

#include "economy/boards/BoardButton.h"
#include "economy/boards/BoardSwitcher.h"
#include "economy/store/StoreBuyOrder.h"
#include "economy/wardrobe/MeStorePanelScript.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UICenterOnChild.h"
#include "platform/widgets/UIGrid.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UISprite.h"

namespace BoardsAssembly {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UILabel;
using namespace WardrobeAssembly;

constexpr Color kHighlight{0.9f, 0.5f, 0.1f, 1.0f};
constexpr Color kSoon{0.6f, 0.64f, 0.72f, 1.0f};

GameObject* BoardButtonObject(Engine::UIScrollView* scroll)
{
    const CarouselButton parts = MakeCarouselButton("BoardButton", scroll, "RIDING");
    auto* button = parts.object->AddComponent<BoardButton>();
    button->HighlightSprite = parts.frame;
    button->HighlightColor = kHighlight;
    button->NormalColor = kTab;
    button->nameLabel = parts.name;
    button->IsSelectedSprite = parts.marker->gameObject();
    UILabel* soon = WidgetKit::Label("ComingSoon", parts.object, 16, 110, 24, {0, -56, 0}, kDepth + 12);
    soon->SetColor(kSoon);
    soon->SetText("COMING SOON");
    button->ComingSoonLabel = soon->gameObject();
    // Called after the fields above are filled, so the refresh has its sprite, colours and labels
    // to work with.
    button->UpdateUI();
    return parts.object;
}

}  // namespace

GameObject* Build(GameObject* wardrobeScreen, MeStorePanelScript& panel, ModelPreview* stage)
{
    GameObject* screen = WidgetKit::Node("BoardsScreen", wardrobeScreen);
    screen->SetActive(false);
    const Carousel carousel = MakeCarousel(screen);

    // Along the stage's foot, under the rider, as on the characters tab; the
    // property text takes two lines, so the try-out sits beside the rider.
    UILabel* name = Text("BoardName", screen, 30, Color::white(), 360, 40, {0, -166, 0});
    UILabel* prop = Text("BoardProp", screen, 18, kSoft, 360, 44, {0, -204, 0});
    // The two labels stack without a gap: this one spans -9 to -35 and the time below it -35 to
    // -57. Making either taller means moving the other.
    UILabel* tryLabel = Text("TryLabel", screen, 22, kGold, 140, 26, {-118, -22, 0});
    UILabel* timeLabel = Text("TimeLabel", screen, 18, kSoft, 140, 22, {-118, -46, 0});
    // The lock takes the buy button's place: a locked board has none.
    UILabel* unlock = Text("UnlockLabel", screen, 24, kSoft, 360, 64, {0, kBuyY, 0});
    UILabel* struck = Text("StruckOutPrice", screen, 20, kSoft, 160, 26, {-40, -214, 0});
    UILabel* sale = Text("OnSale", screen, 20, WidgetKit::kNegative, 120, 26, {90, -214, 0});
    sale->SetText("SALE");
    const BuyButton buy = MakeBuyButton(screen);

    auto* switcher = screen->AddComponent<BoardSwitcher>();
    switcher->grid = carousel.grid;
    switcher->scrollView = carousel.scroll;
    switcher->CenterOn = carousel.centre;
    switcher->BuyButton = buy.object;
    switcher->SimpleButtonLabel = buy.plain;
    switcher->BuyButtonLabel = buy.price;
    switcher->CurrencyIconSprite = buy.coin;
    switcher->VideoIcon = buy.video;
    switcher->StruckOutPriceLabel = struck;
    // The field takes a game object, so the SALE text label can stand where its name says sprite.
    switcher->OnSaleSprite = sale->gameObject();
    switcher->BoardNameLabel = name;
    switcher->BoardPropLabel = prop;
    switcher->TryLabel = tryLabel;
    switcher->TimeLabel = timeLabel;
    switcher->UnlockLabel = unlock;
    // The template is kept by the switcher after Build returns, so it holds a handle and asks for
    // the scroll view each time it runs.
    Engine::ObjectRef<Engine::UIScrollView> scrollRef(carousel.scroll);
    switcher->BoardButtonTemplate = [scrollRef] { return BoardButtonObject(scrollRef.get()); };
    switcher->unlockEffect = &StoreBuyOrder::PlayUnlockEffect;

    panel.BoardsScreen = screen;
    panel.bSwitcher = switcher;
    Engine::ObjectRef<ModelPreview> stageRef(stage);
    // The board is asked from the stage on each call instead of being stored, so a board replaced
    // there is picked up. With no stage, or one already destroyed, the result is null.
    panel.storePlayerBoard = [stageRef]() -> PlayerBoard* { return stageRef ? stageRef->Board() : nullptr; };
    return screen;
}

}  // namespace BoardsAssembly
