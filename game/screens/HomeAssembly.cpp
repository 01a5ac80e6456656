#include "game/screens/HomeAssembly.h"

#include "game/screens/CalendarAssembly.h"
#include "game/screens/EventsAssembly.h"
#include "game/screens/LeaderboardAssembly.h"
#include "game/screens/MapAssembly.h"
#include "game/screens/HomeColumn.h"
#include "game/screens/MissionsPanelAssembly.h"
#include "game/screens/PausePanelAssembly.h"
#include "game/screens/OfferPopupAssembly.h"
#include "game/screens/StoreScreenAssembly.h"

#include "game/RunStarter.h"
#include "game/screens/SettingsAssembly.h"
#include "game/screens/StoryAssembly.h"
#include "game/screens/WidgetKit.h"
#include "ui/frontend/TweenLabelCounter.h"
#include "ui/frontend/home/ButtonScript.h"
#include "ui/frontend/home/HUDScript.h"
#include "ui/frontend/home/HomeServices.h"
#include "ui/frontend/home/MainPanelScript.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UIWidget.h"

#include <string>

namespace HomeAssembly {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UILabel;
using Engine::UISprite;
using WidgetKit::AnchorToScreen;
using WidgetKit::Label;
using WidgetKit::Node;

constexpr Color kGold{1.0f, 0.85f, 0.2f, 1.0f};
constexpr Color kMirsel{0.55f, 0.9f, 1.0f, 1.0f};
constexpr Color kPill{0.05f, 0.07f, 0.14f, 0.8f};
// The side columns start under the title; settings and story stand low
// enough beside play that the columns' third buttons clear their art.
constexpr int kColumnTop = -292;
constexpr int kCornerArtY = 130;

// A tappable sprite of the front end's finished art, drawn as it is.
UISprite* ArtButton(const std::string& name, GameObject* parent, const char* sprite, int depth)
{
    auto* s = Node(name, parent)->AddComponent<UISprite>();
    s->SetAtlas(WidgetKit::kFrontAtlas);
    s->SetSpriteName(sprite);
    s->SetColor(Color::white());
    s->SetDepth(depth);
    WidgetKit::Clickable(s);
    return s;
}

// A framed button with a caption, for the screens that have no art yet.
UISprite* TextButton(const std::string& name, GameObject* parent, const std::string& text, Color color, int depth)
{
    UISprite* s = WidgetKit::Frame(name, parent, "Button", color, depth);
    WidgetKit::Clickable(s);
    UILabel* caption = Label(name + "Label", s->gameObject(), 22, Color::white(), depth + 2);
    caption->SetAnchor(s->gameObject(), 4, 4, -4, -4);
    caption->SetText(text);
    auto* holder = s->gameObject()->AddComponent<ButtonScript>();
    holder->ButtonLabel = caption;
    return s;
}

// A caption under a button, on the dark pill that keeps it readable over the world.
UILabel* Caption(const std::string& name, Engine::UIWidget* under, const std::string& text, int size, int depth)
{
    UILabel* label = Label(name, under->gameObject(), size, Color::white(), depth);
    label->leftAnchor.Set(under->gameObject(), 0.0f, -20);
    label->rightAnchor.Set(under->gameObject(), 1.0f, 20);
    label->topAnchor.Set(under->gameObject(), 0.0f, -2);
    label->bottomAnchor.Set(under->gameObject(), 0.0f, -2 - size - 8);
    label->SetText(text);
    return label;
}

// A wallet counter: the amount on a pill at the top of the screen, counting
// up to the new balance when the wallet changes.
HUDScript* Counter(const std::string& name, GameObject* parent, HUDType type, float side, int depth)
{
    constexpr int kW = 150;
    constexpr int kH = 48;
    UISprite* pill = WidgetKit::Frame(name, parent, "PanelFrame", kPill, depth);
    if (side < 0.5f) {
        AnchorToScreen(pill, 0.0f, 16, 1.0f, -16 - kH, 0.0f, 16 + kW, 1.0f, -16);
    } else {
        AnchorToScreen(pill, 1.0f, -16 - kW, 1.0f, -16 - kH, 1.0f, -16, 1.0f, -16);
    }
    const Color tint = type == HUDType::Coin ? kGold : kMirsel;
    UISprite* coin = WidgetKit::Frame(name + "Icon", pill->gameObject(), "Button", tint, depth + 1);
    coin->leftAnchor.Set(pill->gameObject(), 0.0f, 8);
    coin->rightAnchor.Set(pill->gameObject(), 0.0f, 40);
    coin->bottomAnchor.Set(pill->gameObject(), 0.0f, 8);
    coin->topAnchor.Set(pill->gameObject(), 1.0f, -8);
    UILabel* amount = Label(name + "Amount", pill->gameObject(), 28, tint, depth + 2, UILabel::Alignment::Right);
    amount->SetAnchor(pill->gameObject(), 46, 4, -12, -4);
    // Fields before the wake: the counter subscribes as it wakes.
    GameObject* holder = pill->gameObject();
    holder->SetActive(false);
    auto* tween = amount->gameObject()->AddComponent<TweenLabelCounter>();
    tween->SetEnabled(false);
    auto* hud = holder->AddComponent<HUDScript>();
    hud->HUDLabel = amount;
    hud->hudType = type;
    hud->tweenCounter = tween;
    holder->SetActive(true);
    hud->UpdateHUD();
    return hud;
}

void FillSeams()
{
    HomeServices& services = HomeServices::Get();
    // The map's stand-in, for a scene without the map.
    services.playRequested = [] { RunStarter::PlayRequested(); };
    CalendarAssembly::FillHomeSeams(services);
    services.screens.offers = true;
}

}  // namespace

GameObject* Build(GameObject* uiRoot)
{
    GameObject* panel = Node("MainPanel", uiRoot);
    panel->AddComponent<Engine::UIWidget>();
    // The references first: the panel refreshes itself as it wakes.
    panel->SetActive(false);
    auto* home = panel->AddComponent<MainPanelScript>();
    FillSeams();
    OfferPopupAssembly::Build(uiRoot);

    // Bands at the top and the bottom keep the title and the buttons
    // readable over the world behind the home, which stays in sight between
    // them. The title's art carries its own outline and sits on pale sky,
    // so its band is lighter; the white captions below need the darker one.
    UISprite* top = WidgetKit::Frame("Background", panel, "WhiteSquare", {0.02f, 0.03f, 0.08f, 0.28f}, 1);
    AnchorToScreen(top, 0.0f, 0, 1.0f, -270, 1.0f, 0, 1.0f, 0);
    home->Background = top->gameObject();
    UISprite* bottom = WidgetKit::Frame("BottomBand", panel, "WhiteSquare", {0.02f, 0.03f, 0.08f, 0.45f}, 1);
    AnchorToScreen(bottom, 0.0f, 0, 0.0f, 0, 1.0f, 0, 0.0f, 300);

    home->Counters.push_back(Counter("CoinCounter", panel, HUDType::Coin, 0.0f, 10));
    home->Counters.push_back(Counter("MirselCounter", panel, HUDType::Mirsel, 1.0f, 10));

    // The title, scaled to fit the narrowest phone: 448 x 208 art in 360 units.
    auto* title = Node("Title", panel)->AddComponent<UISprite>();
    title->SetAtlas(WidgetKit::kFrontAtlas);
    title->SetSpriteName(WidgetKit::FrontSprite::kTitleLogo);
    title->SetColor(Color::white());
    title->SetDepth(5);
    AnchorToScreen(title, 0.5f, -180, 1.0f, -252, 0.5f, 180, 1.0f, -80);

    // Play: the big round button a thumb finds without looking.
    UISprite* play = ArtButton("StartButton", panel, WidgetKit::FrontSprite::kPlayButton, 20);
    AnchorToScreen(play, 0.5f, -80, 0.0f, 110, 0.5f, 80, 0.0f, 270);
    home->StartButton = play->gameObject();
    Caption("StartLabel", play, "PLAY", 34, 21)->SetColor(kGold);

    UISprite* settings = ArtButton("SettingsButton", panel, WidgetKit::FrontSprite::kSettingsButton, 20);
    AnchorToScreen(settings, 0.0f, 24, 0.0f, kCornerArtY, 0.0f, 120, 0.0f, kCornerArtY + 96);
    home->SettingsButton = settings->gameObject();
    Caption("SettingsLabel", settings, "SETTINGS", 18, 21);

    UISprite* story = ArtButton("StoryButton", panel, WidgetKit::FrontSprite::kStoryButton, 20);
    AnchorToScreen(story, 1.0f, -120, 0.0f, kCornerArtY, 1.0f, -24, 0.0f, kCornerArtY + 96);
    home->StoryButton = story->gameObject();
    Caption("StoryLabel", story, "STORY", 18, 21);

    // The free video, down the left side under the title.
    UISprite* video = TextButton("FreeVideoButton", panel, "VIDEO", {0.85f, 0.45f, 0.1f, 0.95f}, 20);
    home->FreeVideoButton = video->gameObject();
    auto* gift = Node("FreeVideoIcon", video->gameObject())->AddComponent<UISprite>();
    gift->SetAtlas(WidgetKit::kAtlas);
    gift->SetDepth(21);
    home->FreeVideoIcon = gift;
    UILabel* freeLine = Caption("FreeVideoButtonLabel", video, "+2 FREE", 18, 21);
    home->FreeVideoButtonLabel = freeLine->gameObject();

    // The buttons whose screens come later: built in their places, kept
    // hidden by HomeServices::Screens until their screen is in the game.
    const Color menu{0.18f, 0.35f, 0.7f, 0.95f};
    struct Side {
        const char* name;
        const char* text;
        Engine::ObjectRef<GameObject> MainPanelScript::*slot;
    };
    const Side right[] = {
        {"StoreButton", "STORE", &MainPanelScript::StoreButton},
        {"MeButton", "WARDROBE", &MainPanelScript::MeButton},
        {"LeaderboardButton", "RANKS", &MainPanelScript::LeaderboardButton},
    };
    // Each side is a column of the buttons showing (HomeColumn), down from
    // under the title to above the corner art.
    auto* rightColumn = panel->AddComponent<HomeColumn>();
    rightColumn->side = 1.0f;
    rightColumn->leftOffset = -140;
    rightColumn->rightOffset = -16;
    auto* leftColumn = panel->AddComponent<HomeColumn>();
    leftColumn->leftOffset = 16;
    leftColumn->rightOffset = 140;
    for (HomeColumn* column : {rightColumn, leftColumn}) {
        column->top = kColumnTop;
        column->bottom = kCornerArtY + 112;  // clear of the corner art and of play's circle
    }
    auto* videoHolder = video->gameObject()->GetComponent<ButtonScript>();
    leftColumn->entries.push_back({video, videoHolder->ButtonLabel.get(), freeLine});
    for (const Side& s : right) {
        UISprite* b = TextButton(s.name, panel, s.text, menu, 20);
        rightColumn->entries.push_back({b, {}, {}});
        (home->*s.slot) = b->gameObject();
    }
    LeaderboardAssembly::AttachHomeButton(home->LeaderboardButton.get());
    // The goals' buttons face the store's across the hero: the right column
    // has no room left above STORY.
    const Side left[] = {
        {"MissionsButton", "MISSIONS", &MainPanelScript::MissionsButton},
        {"StationsButton", "STATIONS", &MainPanelScript::StationsButton},
        {"FreeGiftButton", "GIFT", &MainPanelScript::FreeGiftButton},
    };
    for (const Side& s : left) {
        UISprite* b = TextButton(s.name, panel, s.text, menu, 20);
        leftColumn->entries.push_back({b, {}, {}});
        (home->*s.slot) = b->gameObject();
    }
    // The daily gift and the calendar show on every visit: the bottom
    // corners, under settings and story, clear of the hero and of the video.
    UISprite* daily = TextButton("DailyRewardButton", panel, "DAILY", menu, 20);
    AnchorToScreen(daily, 0.0f, 16, 0.0f, 14, 0.0f, 140, 0.0f, 74);
    home->DailyRewardButton = daily->gameObject();
    CalendarAssembly::AttachDailyReward(daily->gameObject());
    UISprite* calendar = TextButton("CalendarButton", panel, "CALENDAR", menu, 20);
    AnchorToScreen(calendar, 1.0f, -140, 0.0f, 14, 1.0f, -16, 0.0f, 74);
    home->CalendarButton = calendar->gameObject();

    // The current offer (one at a time: the board's and the outfit's buttons
    // share a place), last in the right column, its countdown under its name.
    auto offer = [&](const char* name, Engine::ObjectRef<GameObject>& button, Engine::ObjectRef<UILabel>& timer,
                     Engine::ObjectRef<UISprite>& picture) {
        UISprite* b = TextButton(name, panel, "OFFER", {0.6f, 0.2f, 0.55f, 0.95f}, 20);
        button = b->gameObject();
        auto* art = Node(std::string(name) + "Sprite", b->gameObject())->AddComponent<UISprite>();
        art->SetAtlas(WidgetKit::kAtlas);
        art->SetDepth(21);
        picture = art;
        UILabel* countdown = Label(std::string(name) + "TimerLabel", b->gameObject(), 20, kGold, 22);
        timer = countdown;
        rightColumn->entries.push_back({b, b->gameObject()->GetComponent<ButtonScript>()->ButtonLabel.get(), countdown});
        b->gameObject()->SetActive(false);
    };
    offer("FrisbeeOfferButton", home->FrisbeeOfferButton, home->FrisbeeOfferButtonTimerLabel,
          home->FrisbeeOfferSprite);
    offer("CharacterOfferButton", home->CharacterOfferButton, home->CharacterOfferButtonTimerLabel,
          home->CharacterOfferSprite);

    // The partner button; the panel moves its top and bottom as the gift shows or not.
    UISprite* partner = TextButton("VelvoButton", panel, "VELVO TV", {0.8f, 0.15f, 0.25f, 0.95f}, 20);
    AnchorToScreen(partner, 0.0f, 16, 1.0f, -277, 0.0f, 140, 1.0f, -105);
    home->VelvoButton = partner;
    partner->gameObject()->SetActive(HomeServices::Get().screens.partner);

    // The screens the home opens, built closed beside it.
    home->SettingsPanel = SettingsAssembly::Build(uiRoot);
    // The pause panel, built before the home, opens the same screen.
    PausePanelAssembly::AttachSettings(home->SettingsPanel.get());
    home->StoryPanel = StoryAssembly::Build(uiRoot);
    StoreScreenAssembly::FillHomeSeams(HomeServices::Get(), StoreScreenAssembly::Build(uiRoot));
    home->MissionPanel = MissionsPanelAssembly::BuildHomePanel(uiRoot);
    MapAssembly::Build(uiRoot, home);
    EventsAssembly::Build(uiRoot, panel);

    panel->SetActive(true);
    return panel;
}

}  // namespace HomeAssembly
