#include "game/screens/EventsAssembly.h"

#include "game/screens/WidgetKit.h"

#include "economy/boards/Board.h"
#include "economy/boards/BoardManager.h"
#include "missions/events/EventButtonScript.h"
#include "missions/events/GameEvent.h"
#include "missions/events/GameEventsManager.h"
#include "missions/events/GameEventsPopup.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/TweenScale.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"
#include "profile/GameElement.h"
#include "profile/GameElementManager.h"
#include "ui/frontend/BackKeyButtonHandler.h"
#include "ui/frontend/home/HomeServices.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>

namespace EventsAssembly {

namespace {

namespace M = Orvel::QuormKodran::Missions;
using Engine::Color;
using Engine::GameObject;
using Engine::UILabel;
using Engine::UISprite;
using Engine::Vector3;
using WidgetKit::FitLabel;
using WidgetKit::Node;

// The home's buttons draw at 20; the popup over the home and its map, as the
// offer popup does, under the mystery box and the video.
constexpr int kButtonDepth = 20;
constexpr int kPopupDepth = 320;
constexpr Color kGold = WidgetKit::kGold;
constexpr Color kDarkText = WidgetKit::kDarkText;
constexpr Color kWell{1.0f, 1.0f, 1.0f, 0.18f};

// The icons an event can ask for: the elements' and boards' pictures, the
// constable's frames and the two the events name themselves. None has art
// yet, so each is the toolkit's tile.
std::set<std::string> IconNames()
{
    std::set<std::string> names{"challengeBox", "MultiplierIcon", M::EventButtonScript::kBruntelRestSprite,
                                "tolmo icon"};
    if (const auto elements = GameElementManager::GameElements()) {
        for (const auto& element : *elements) {
            if (const std::string image = element->ElementImage(); !image.empty()) {
                names.insert(image);
            }
        }
    }
    for (const auto& board : BoardManager::AllBoards()) {
        if (const std::string image = board->Image(); !image.empty()) {
            names.insert(image);
        }
    }
    return names;
}

// The icons have no art yet: the well names the kind of event under its tile.
class EventKindCaption : public Engine::Component {
public:
    Engine::ObjectRef<M::GameEventsPopup> popup;
    Engine::ObjectRef<UILabel> caption;

    void LateUpdate() override
    {
        const M::GameEventsPopup* p = popup.get();
        UILabel* c = caption.get();
        if (!p || !c || p->CurrentEvent == shown_) {
            return;
        }
        shown_ = p->CurrentEvent;
        std::string words = shown_ ? shown_->EventTypeText() : "";
        std::replace(words.begin(), words.end(), '\n', ' ');
        c->SetText(words);
    }
    std::string TypeName() const override { return "EventKindCaption"; }

private:
    std::shared_ptr<M::GameEvent> shown_;
};

// ---------------------------------------------------------------- the button

// Under PLAY, between DAILY and CALENDAR: the one place left on the home
// that no button, caption or the hero takes, on a 9:16 phone of any size.
constexpr int kButtonW = 116;
constexpr int kButtonH = 52;

void BuildButton(GameObject* homePanel, M::GameEventsManager& manager)
{
    // A glow of the type's colour round the button; the button itself tints
    // its parts from their own colours, so the white band behind the time
    // left stays white and the dark text reads on every type.
    UISprite* glow = WidgetKit::Frame("EventButtonGlow", homePanel, "Button", Color::white(), kButtonDepth - 1);
    WidgetKit::AnchorToScreen(glow, 0.5f, -kButtonW / 2 - 3, 0.0f, 9, 0.5f, kButtonW / 2 + 3, 0.0f, 15 + kButtonH);
    UISprite* frame = WidgetKit::Frame("EventButton", glow->gameObject(), "Button", Color::white(), kButtonDepth);
    frame->SetAnchor(glow->gameObject(), 3, 3, -3, -3);
    GameObject* button = frame->gameObject();
    WidgetKit::Clickable(frame);
    UISprite* band = WidgetKit::Frame("EventButtonBand", button, "WhiteSquare", Color::white(), kButtonW - 12, 24,
                                      {0, -12, 0}, kButtonDepth + 1);
    band->type = UISprite::Type::Simple;
    auto* look = button->AddComponent<M::EventButtonScript>();
    look->BG = frame;
    look->BGOverlay = glow;

    FitLabel("EventButtonCaption", button, 18, 64, 22, {-22, 12, 0}, kDarkText, kButtonDepth + 2)->SetText("EVENT");
    const auto icons = WidgetKit::TileAtlas("EventIcons", "Button", IconNames());
    // The constable: a gold badge that swells for a moment every few seconds.
    auto* bruntel = Node("Bruntel", button)->AddComponent<UISprite>();
    if (icons) {
        bruntel->SetAtlas(icons);
    }
    bruntel->SetSpriteName("tolmo icon");
    bruntel->SetColor(kGold);
    bruntel->SetDepth(kButtonDepth + 2);
    bruntel->SetDimensions(40, 22);
    bruntel->transform().SetLocalPosition({32, 12, 0});
    FitLabel("BruntelMark", bruntel->gameObject(), 16, 36, 20, {}, kDarkText, kButtonDepth + 3)->SetText("x2");
    auto* pulse = bruntel->gameObject()->AddComponent<Engine::TweenScale>();
    pulse->from = Vector3::one();
    pulse->to = Vector3::one() * 1.25f;
    pulse->duration = M::EventButtonScript::kBruntelPlaySeconds / 2;
    pulse->style = Engine::UITweener::Style::PingPong;
    pulse->SetEnabled(false);
    look->Bruntel = bruntel->gameObject();
    look->BruntelAnimation = pulse;

    UILabel* speaker = FitLabel("Speaker", button, 16, 48, 22, {32, 12, 0}, kDarkText, kButtonDepth + 2);
    speaker->SetText("LIVE");
    look->Speaker = speaker->gameObject();
    UILabel* signal = FitLabel("Signal", button, 16, 48, 22, {32, 12, 0}, kDarkText, kButtonDepth + 2);
    signal->SetText("ON AIR");
    look->Signal = signal->gameObject();
    look->Reset();

    manager.EventButton = glow->gameObject();
    manager.EvtBtnLabel = FitLabel("EvtBtnLabel", button, 18, kButtonW - 14, 22, {0, -12, 0}, kDarkText,
                               kButtonDepth + 3);
    glow->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- the popup

M::GameEventsPopup* BuildPopup(GameObject* uiRoot)
{
    GameObject* root = Node("EventPopup", uiRoot);
    root->SetActive(false);
    UISprite* dim = WidgetKit::ScreenFill("EventDim", root, WidgetKit::kDim, kPopupDepth);
    // The dimming takes the taps meant for the home below.
    dim->gameObject()->AddComponent<Engine::UICollider>();
    // 380 units: the narrowest phone is about 405 wide.
    UISprite* cardFrame =
        WidgetKit::Frame("EventCard", root, "WhiteSquare", WidgetKit::kPopupFrame, 380, 600, {0, 0, 0}, kPopupDepth + 1);
    cardFrame->type = UISprite::Type::Simple;
    GameObject* card = cardFrame->gameObject();
    auto* popup = root->AddComponent<M::GameEventsPopup>();

    // The header band takes the type's colour; the title and subtitle sit on it.
    UISprite* band = WidgetKit::Frame("EventBand", card, "WhiteSquare", Color::white(), 380, 150, {0, 225, 0},
                                      kPopupDepth + 2);
    band->type = UISprite::Type::Simple;
    popup->BG = band;
    // The title keeps clear of the close button at the band's right.
    popup->EvtTypeLabel = FitLabel("EventTitle", card, 34, 260, 50, {-30, 262, 0}, Color::white(), kPopupDepth + 4);
    popup->SubHeaderLabel = FitLabel("EventSubTitle", card, 24, 320, 36, {0, 208, 0}, Color::white(), kPopupDepth + 4);

    // The icon in its well, the multiplier beside it.
    UISprite* well = WidgetKit::Frame("EventIconWell", card, "PanelFrame", kWell, 150, 150, {-80, 70, 0},
                                      kPopupDepth + 2);
    const auto icons = WidgetKit::TileAtlas("EventIcons", "PanelFrame", IconNames());
    // The tiles are small: their holder draws them at a size that reads. It
    // and the caption sit beside the well, not in it, which would lend them
    // its faintness.
    GameObject* holder = Node("EventIconHolder", card);
    holder->transform().SetLocalPosition({-80, 84, 0});
    holder->transform().SetLocalScale(Vector3::one() * 1.5f);
    auto iconSprite = [&](const char* name, Color tint) {
        auto* s = Node(name, holder)->AddComponent<UISprite>();
        if (icons) {
            s->SetAtlas(icons);
        }
        s->SetColor(tint);
        s->SetDepth(kPopupDepth + 3);
        s->gameObject()->SetActive(false);
        return s;
    };
    popup->EvtIconSprite = iconSprite("EvtIconSprite", kGold);
    popup->TryoutIconSprite = iconSprite("TryoutIconSprite", {0.55f, 0.9f, 1.0f, 1.0f});
    auto* kind = well->gameObject()->AddComponent<EventKindCaption>();
    kind->popup = popup;
    kind->caption = FitLabel("EventKind", card, 18, 140, 24, {-80, 10, 0}, Color::white(),
                             kPopupDepth + 4);
    popup->MultiplierLabel =
        FitLabel("EventMultiplier", card, 56, 150, 80, {85, 85, 0}, kGold, kPopupDepth + 4);
    UILabel* badge = FitLabel("EventFreeBadge", card, 24, 150, 36, {85, 30, 0}, Color::white(), kPopupDepth + 4);
    badge->SetText("FREE TRY");
    popup->PopupIcon = badge->gameObject();

    UILabel* description = FitLabel("EventDescription", card, 24, 330, 100, {0, -70, 0}, WidgetKit::kDimText,
                                kPopupDepth + 4);
    description->maxLineCount = 3;
    popup->DescLabel = description;
    FitLabel("EventEndsIn", card, 20, 300, 28, {0, -140, 0}, WidgetKit::kDimText, kPopupDepth + 4)->SetText("ENDS IN");
    popup->TimerLabel = FitLabel("EventTimer", card, 40, 300, 50, {0, -178, 0}, kGold, kPopupDepth + 4);

    UILabel* action = nullptr;
    popup->ActionButton =
        WidgetKit::CaptionButton("EventAction", card, WidgetKit::kPositive, 300, 80, {0, -245, 0}, "", kPopupDepth + 4, &action);
    popup->ActionButtonLabel = action;
    GameObject* close =
        WidgetKit::CaptionButton("EventClose", card, WidgetKit::kNegative, 56, 56, {155, 262, 0}, "X", kPopupDepth + 4);
    popup->CloseButton = close;
    root->AddComponent<BackKeyButtonHandler>()->closeButton = close->GetComponent<Engine::UIButton>();
    return popup;
}

}  // namespace

void Build(GameObject* uiRoot, GameObject* homePanel)
{
    auto* manager = Node("GameEventsManager", uiRoot)->AddComponent<M::GameEventsManager>();
    manager->EventPopup = BuildPopup(uiRoot);
    BuildButton(homePanel, *manager);
    HomeServices::Get().showEventTimeLeft = [] {
        if (M::GameEventsManager* events = M::GameEventsManager::instance) {
            events->ShowTimeLeft();
        }
    };
}

}  // namespace EventsAssembly
