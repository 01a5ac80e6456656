/*
 * Builds the store panel and gives the home the callbacks that open it. Build works from the
 * leaves up: buttons and lists first, then StorePanelScript, which is handed the tabs and lists,
 * then MainStorePanelScript, which is handed that screen and the wardrobe. The rows are not made
 * here; each list script gets a function that builds one when asked. Afterwards FillHomeSeams
 * stores callbacks that lead to Open or to a single item's page. Callbacks that outlive the call
 * hold an ObjectRef to their target, not a bare pointer.
 */
#include "game/screens/StoreScreenAssembly.h"

#include "game/screens/StoreRowAssembly.h"
#include "game/screens/WardrobeAssembly.h"
#include "game/screens/WidgetKit.h"

#include "economy/store/CoinsPanelScript.h"
#include "economy/store/MainStorePanelScript.h"
#include "economy/store/SpecialsPanelScript.h"
#include "economy/store/StorePanelScript.h"
#include "economy/wardrobe/MeStorePanelScript.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UITable.h"
#include "platform/widgets/UIWidget.h"
#include "profile/GameElementManager.h"
#include "ui/frontend/BackKeyButtonHandler.h"
#include "ui/frontend/TweenLabelCounter.h"
#include "ui/frontend/home/HUDScript.h"
#include "ui/frontend/home/HomeServices.h"

namespace StoreScreenAssembly {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UILabel;
using Engine::UISprite;
using WidgetKit::AnchorToScreen;
using WidgetKit::Node;

// Over the home and its buttons, under the popups it opens.
constexpr int kDepth = 150;
constexpr Color kGold{1.0f, 0.84f, 0.25f, 1.0f};
constexpr Color kMirsel{0.45f, 0.85f, 1.0f, 1.0f};
constexpr Color kPill{0.1f, 0.13f, 0.22f, 0.95f};
constexpr Color kSection{0.7f, 0.76f, 0.86f, 1.0f};
// The screen is 720 units tall: the lists take what the title, balances and
// tabs leave, and are as wide as a portrait screen allows.
constexpr float kListTop = 360.0f - 204.0f;
// Heights count from the screen's middle, so the window runs from 360 - 204 = 156 down to -360 +
// 16 = -344, which is 500 units. The 204 clears the tabs, whose lower edge is 194 below the
// screen's top, by 10; moving the tabs means moving this too.
constexpr float kListBottom = -360.0f + 16.0f;
constexpr float kListWidth = 380.0f;

}  // namespace

// The returned sprite is the button itself. The caption hangs under it, so it moves and hides with
// the button, but the caller still has to anchor the button, as no size is given here.
UISprite* TextButton(const std::string& name, GameObject* parent, const std::string& text, Color color, int depth,
                     int size)
{
    UISprite* s = WidgetKit::Frame(name, parent, "Button", color, depth);
    WidgetKit::Clickable(s);
    UILabel* caption = WidgetKit::Label(name + "Label", s->gameObject(), size, Color::white(), depth + 2);
    caption->SetAnchor(s->gameObject(), 4, 4, -4, -4);
    caption->SetText(text);
    return s;
}

HUDScript* Balance(const std::string& name, GameObject* parent, HUDType type, float from, float to, int top)
{
    UISprite* pill = WidgetKit::Frame(name, parent, "PanelFrame", kPill, kDepth + 1);
    AnchorToScreen(pill, from, 8, 1.0f, -top - 44, to, -8, 1.0f, -top);
    GameObject* holder = pill->gameObject();
    // Any type other than Coin gets the second tint.
    const Color tint = type == HUDType::Coin ? kGold : kMirsel;
    UISprite* coin = WidgetKit::Frame(name + "Icon", holder, "Button", tint, kDepth + 2);
    coin->leftAnchor.Set(holder, 0.0f, 8);
    // From 8 to 36 is 28 wide, and 8 off the top and bottom of a 44 tall pill leaves 28 as well,
    // so the icon is square.
    coin->rightAnchor.Set(holder, 0.0f, 36);
    coin->bottomAnchor.Set(holder, 0.0f, 8);
    coin->topAnchor.Set(holder, 1.0f, -8);
    UILabel* amount = WidgetKit::Label(name + "Amount", holder, 24, tint, kDepth + 3, UILabel::Alignment::Right);
    // Starts 6 units after the icon, which ends at 36, and stops 4 units before the plus sign,
    // which begins 32 from the right edge.
    amount->SetAnchor(holder, 42, 4, -36, -4);
    UILabel* plus = WidgetKit::Label(name + "Plus", holder, 28, Color::white(), kDepth + 3);
    plus->SetAnchor(holder, 0, 0, 0, 0);
    // Replaces the left edge set just above, which narrows the label from the whole pill to its
    // last 32 units.
    plus->leftAnchor.Set(holder, 1.0f, -32);
    plus->SetText("+");
    // Fields before the wake: the counter subscribes as it wakes.
    holder->SetActive(false);
    auto* tween = amount->gameObject()->AddComponent<TweenLabelCounter>();
    // The tween starts switched off; it is handed to the HUD script, which gets it as its counter.
    tween->SetEnabled(false);
    auto* hud = holder->AddComponent<HUDScript>();
    hud->HUDLabel = amount;
    hud->hudType = type;
    hud->tweenCounter = tween;
    hud->plusSign = plus->gameObject();
    // Any further field of the HUD script has to be set above this line, or it is still unset when
    // the script wakes.
    holder->SetActive(true);
    return hud;
}

namespace {

// A clipped, vertically scrolling window over the list area with the table
// its rows join.
struct List {
    GameObject* window = nullptr;
    Engine::UIScrollView* scroll = nullptr;
    Engine::UITable* table = nullptr;
};

List MakeList(const std::string& name, GameObject* parent)
{
    List list;
    list.window = Node(name, parent);
    // The window sits at the middle of the list area, (156 - 344) / 2 = -94, so the clip region
    // below can be centred on 0, 0 with the area's full 380 by 500.
    list.window->transform().SetLocalPosition({0.0f, (kListTop + kListBottom) / 2.0f, 0.0f});
    auto* clip = list.window->AddComponent<Engine::UIPanel>();
    clip->depth = kListPanelDepth;
    clip->clipping = Engine::UIPanel::Clipping::Clip;
    clip->baseClipRegion = {0.0f, 0.0f, kListWidth, kListTop - kListBottom};
    list.scroll = list.window->AddComponent<Engine::UIScrollView>();
    list.scroll->movement = Engine::UIScrollView::Movement::Vertical;
    list.scroll->dragEffect = Engine::UIScrollView::DragEffect::Momentum;
    // A list shorter than the window stays where it is when dragged.
    list.scroll->disableDragIfFits = true;
    GameObject* tableObject = Node(name + "Table", list.window);
    list.table = tableObject->AddComponent<Engine::UITable>();
    list.table->columns = 1;
    list.table->padding = {0.0f, 3.0f};
    return list;
}

// Returned hidden, and parented to the window instead of the table, so it takes no place among the
// rows until the list's script uses it. The caption is also the object's name.
GameObject* SectionHeader(const std::string& text, GameObject* parent)
{
    UILabel* label = WidgetKit::Label(text, parent, 22, kSection, StoreRowAssembly::kDepth + 1, UILabel::Alignment::Left);
    label->SetDimensions(static_cast<int>(kListWidth), 30);
    label->SetText(text);
    label->gameObject()->SetActive(false);
    return label->gameObject();
}

}  // namespace

GameObject* Build(GameObject* uiRoot)
{
    GameObject* panel = Node("StorePanel", uiRoot);
    panel->AddComponent<Engine::UIWidget>();
    panel->SetActive(false);

    // The backdrop takes every touch, so nothing of the home answers beneath.
    UISprite* backdrop = WidgetKit::ScreenFill("Backdrop", panel, {0.04f, 0.05f, 0.1f, 1.0f}, kDepth);
    backdrop->gameObject()->AddComponent<Engine::UICollider>();

    UISprite* home = TextButton("HomeButton", panel, "HOME", WidgetKit::kNegative, kDepth + 3);
    // The button ends 136 units from the left and the title starts at 146, on the same line.
    AnchorToScreen(home, 0.0f, 16, 1.0f, -82, 0.0f, 136, 1.0f, -16);
    // The back key presses HOME: a pack tab first, then the store and the
    // wardrobe close as they do by touch.
    panel->AddComponent<BackKeyButtonHandler>()->closeButton = home->gameObject()->GetComponent<Engine::UIButton>();

    // The in-app store screen: title, balances, tabs and its two lists.
    GameObject* inApp = Node("InAppStoreScreen", panel);
    inApp->SetActive(false);
    UILabel* title = WidgetKit::Label("Title", inApp, 38, kGold, kDepth + 2, UILabel::Alignment::Right);
    AnchorToScreen(title, 0.0f, 146, 1.0f, -82, 1.0f, -16, 1.0f, -16);
    HUDScript* coins = Balance("CoinHUD", inApp, HUDType::Coin, 0.0f, 0.5f);
    HUDScript* mirsels = Balance("MirselHUD", inApp, HUDType::Mirsel, 0.5f, 1.0f);

    const Color unselected{0.2f, 0.25f, 0.4f, 1.0f};
    UISprite* upgradesTab = TextButton("UpgradesButton", inApp, "UPGRADES", unselected, kDepth + 3, 20);
    // The three tabs take a third of the width each. The 4 units on either side of a shared edge
    // make gaps of 8, equal to the margin at the screen's sides.
    AnchorToScreen(upgradesTab, 0.0f, 8, 1.0f, -194, 0.333f, -4, 1.0f, -142);
    UISprite* coinsTab = TextButton("InAppStoreButton", inApp, "COINS", unselected, kDepth + 3, 20);
    AnchorToScreen(coinsTab, 0.333f, 4, 1.0f, -194, 0.667f, -4, 1.0f, -142);
    UISprite* diamondsTab = TextButton("DiamondsStoreButton", inApp, "DIAMONDS", unselected, kDepth + 3, 20);
    AnchorToScreen(diamondsTab, 0.667f, 4, 1.0f, -194, 1.0f, -8, 1.0f, -142);

    // The specials list.
    const List specials = MakeList("UpgradesScreen", inApp);
    specials.window->SetActive(false);
    auto* specialsScript = specials.window->AddComponent<SpecialsPanelScript>();
    specialsScript->scrollView = specials.scroll;
    specialsScript->table = specials.table;
    // The row function is called long after Build has returned, so it keeps a reference and asks
    // it for the scroll view each time a row is made.
    Engine::ObjectRef<Engine::UIScrollView> specialsScroll(specials.scroll);
    specialsScript->RowTemplate = [specialsScroll] { return StoreRowAssembly::BuildRow(specialsScroll.get()); };
    specialsScript->SingleUseHeader = SectionHeader("SINGLE USE", specials.window);
    specialsScript->UpgradeHeader = SectionHeader("POWER-UP UPGRADES", specials.window);

    // The pack list, a holder of its own so hiding it leaves the window's state alone.
    GameObject* packsHolder = Node("InAppsScreen", inApp);
    packsHolder->SetActive(false);
    const List packs = MakeList("PacksScroll", packsHolder);
    auto* packsScript = packsHolder->AddComponent<CoinsPanelScript>();
    packsScript->scrollView = packs.scroll;
    packsScript->table = packs.table;
    Engine::ObjectRef<Engine::UIScrollView> packsScroll(packs.scroll);
    packsScript->rowTemplate = [packsScroll] { return StoreRowAssembly::BuildRow(packsScroll.get()); };

    auto* store = inApp->AddComponent<StorePanelScript>();
    store->UpgradesButton = upgradesTab->gameObject();
    store->InAppStoreButton = coinsTab->gameObject();
    store->DiamondsStoreButton = diamondsTab->gameObject();
    store->HeaderLabel = title;
    store->UpgradesScreen = specials.window;
    store->InAppsScreen = packsScript;
    // The colour the tabs were built in; both uses share one constant so that a tab set back to
    // unselected looks as it did at first.
    store->UnSelectedColor = unselected;
    store->CoinHUD = coins;
    store->MirselHUD = mirsels;
    // Awake read the buttons before the fields were set.
    store->btn_Characters = upgradesTab->gameObject()->GetComponent<Engine::UIButton>();
    // Go by the captions here: btn_Characters is the UPGRADES button and btn_Specials the COINS
    // button.
    store->btn_Specials = coinsTab->gameObject()->GetComponent<Engine::UIButton>();

    auto* main = panel->AddComponent<MainStorePanelScript>();
    main->HomeButton = home->gameObject();
    main->InAppStoreScreen = store;
    main->BG = backdrop;
    GameObject* wardrobe = WardrobeAssembly::Build(panel);
    main->MeStoreScreen = wardrobe;
    Engine::ObjectRef<MeStorePanelScript> me(wardrobe->GetComponent<MeStorePanelScript>());
    // Passes an element on to the wardrobe's script. Once that script is gone the reference tests
    // false and the call does nothing.
    main->showGameElement = [me](const std::shared_ptr<GameElement>& element) {
        if (me) {
            me->ShowGameElement(element);
        }
    };
    return panel;
}

// A null panel is ignored, so a callback whose panel has gone can call this without a check of its
// own. The panel is switched on before its script is asked for a page.
void Open(GameObject* panel, std::string_view page)
{
    if (!panel) {
        return;
    }
    panel->SetActive(true);
    auto* main = panel->GetComponent<MainStorePanelScript>();
    if (!main) {
        return;
    }
    // Both currencies share one call, and the second argument tells them apart: "coins" passes
    // false, "mirsels" passes true.
    if (page == "coins" || page == "mirsels") {
        main->ShowCoinStore(true, page == "mirsels");
    } else if (page == "me" && main->MeStoreScreen) {
        main->ShowMeStore();
    } else {
        // Besides "inapp", any name not matched above ends here, and so does "me" when there is no
        // wardrobe.
        main->ShowInAppStore();
    }
}

// Call it after Build: whether there is a wardrobe is looked up once, here, and decides if item
// links are offered at all.
void FillHomeSeams(HomeServices& services, GameObject* panel)
{
    Engine::ObjectRef<GameObject> ref(panel);
    services.showStore = [ref](std::string_view page) { Open(ref.get(), page); };
    // Items open on the wardrobe screen; without one there is no page to show them.
    auto* main = panel ? panel->GetComponent<MainStorePanelScript>() : nullptr;
    if (main && main->MeStoreScreen) {
        services.showStoreItem = [ref](std::string_view id) {
            // The panel and its script are looked up again at each call, since either may be gone
            // by the time an item is tapped.
            GameObject* p = ref.get();
            auto* script = p ? p->GetComponent<MainStorePanelScript>() : nullptr;
            if (script) {
                p->SetActive(true);
                script->ShowMeStoreWithItem(GameElementManager::GetGameElementById(id));
            }
        };
        // Set together with showStoreItem, so the flag is never raised here without the callback
        // behind it.
        services.screens.wardrobe = true;
    }
    services.screens.store = true;
}

}  // namespace StoreScreenAssembly
