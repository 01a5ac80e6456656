/*
 * Builds the dimmed panel with its three popups and hands them to a LocalInterstitialManager.
 * Popup makes the shell shared by all of them; Presenting adds plain text, while Card adds a face
 * from kCards, a countdown label and two buttons. The panel and each popup have separate switches,
 * all left off, so both must be on for a popup to be seen. The manager sits on the host above the
 * panel and stays active while the panel is hidden.
 */
#include "game/screens/LocalInterstitialAssembly.h"

#include "game/screens/WidgetKit.h"

#include "ads/local/LocalInterstitial.h"
#include "ads/local/LocalInterstitialManager.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"

#include <string>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;
using Orvel::Ads::LocalInterstitial;
using Orvel::Ads::LocalInterstitialType;
using WidgetKit::Label;

// Over the result screen and the revive offer; under the ad's own placeholder.
constexpr int kDepth = 360;
// The popups' root draws a little larger than the window: a 400-wide card
// keeps its close box inside a phone's width.
constexpr int kCardW = 400;
constexpr int kCardH = 600;
// Lighter than the dimmed result screen behind, so the card reads as one.
constexpr Color kCardFrame{0.15f, 0.24f, 0.42f, 1.0f};
constexpr Color kWatch = WidgetKit::kPositive;
constexpr Color kClose = WidgetKit::kNegative;
constexpr Color kEye{0.1f, 0.1f, 0.12f, 1.0f};

// A card's face: the character of the other licence it promotes.
struct CardFace {
    // Also the prefix of the names of the card's child objects, so it should differ between cards.
    const char* name;
    LocalInterstitialType type;
    const char* title;
    const char* game;
    Color figure;
};

// BuildLocalInterstitials picks these by position, 0 for Dalmi and 1 for Fesk; reordering them
// would swap the cards in the manager's fields.
constexpr CardFace kCards[] = {
    {"DalmiCard", LocalInterstitialType::Dalmi, "MEET DALMI!", "from Dalmi's Dash", {0.95f, 0.95f, 0.92f, 1.0f}},
    {"FeskCard", LocalInterstitialType::Fesk, "MEET FESK!", "from Fesk Rally", {0.93f, 0.55f, 0.18f, 1.0f}},
};

// The height is fixed at 80 and only the width varies. The caption is a child of the face, one
// depth above it and 10 narrower.
Engine::UIButton* Button(const std::string& name, GameObject* parent, Color color, int w, Vector3 at, const char* text)
{
    Engine::UISprite* s = WidgetKit::Frame(name, parent, "PanelFrame", color, w, 80, at, kDepth + 2);
    s->SetSpriteName("Button");
    Engine::UIButton* button = WidgetKit::Clickable(s);
    Label(name + "Label", s->gameObject(), 28, w - 10, 64, {}, kDepth + 3)->SetText(text);
    return button;
}

LocalInterstitial* Popup(const std::string& name, GameObject* panel, LocalInterstitialType type)
{
    GameObject* popup = WidgetKit::Node(name, panel);
    // Off before the script is added, so the script is not enabled before its type is set.
    popup->SetActive(false);
    // An opaque card under the frame: the frame's sprite lets the result screen through.
    WidgetKit::Frame(name + "Back", popup, "WhiteSquare", kCardFrame, kCardW - 8, kCardH - 8, {}, kDepth);
    // 8 larger than the opaque back each way, so the frame's border stands 4 clear of it on every
    // side. Both use the same depth; text and figure start one above.
    WidgetKit::Frame(name + "Frame", popup, "PanelFrame", kCardFrame, kCardW, kCardH, {}, kDepth);
    auto* script = popup->AddComponent<LocalInterstitial>();
    script->type = type;
    return script;
}

// Has no button and no timer label, so the player gets nothing to press here and it has to be
// ended from outside.
LocalInterstitial* Presenting(GameObject* panel)
{
    LocalInterstitial* popup = Popup("PresentingPopup", panel, LocalInterstitialType::Presenting);
    GameObject* go = popup->gameObject();
    Label("PresentingTitle", go, 30, 360, 50, {0, 120, 0}, kDepth + 1)->SetText("A WORD FROM OUR SPONSOR");
    Label("PresentingText", go, 24, 360, 44, {0, 20, 0}, kDepth + 1)->SetText("Your ad starts in a moment...");
    return popup;
}

LocalInterstitial* Card(GameObject* panel, const CardFace& face)
{
    LocalInterstitial* card = Popup(face.name, panel, face.type);
    GameObject* go = card->gameObject();
    Label(std::string(face.name) + "Title", go, 40, 360, 60, {0, 245, 0}, kDepth + 1)->SetText(face.title);
    Label(std::string(face.name) + "Game", go, 22, 360, 36, {0, 200, 0}, kDepth + 1)->SetText(face.game);
    // The figure: a head over a body, in the character's colour.
    WidgetKit::Frame(std::string(face.name) + "Body", go, "PanelFrame", face.figure, 150, 160, {0, 0, 0}, kDepth + 1);
    // The head covers y 85 to 171 and the body ends at 80, which leaves a neck gap of 5. The eyes
    // go one depth higher, or the head could hide them.
    WidgetKit::Frame(std::string(face.name) + "Head", go, "PanelFrame", face.figure, 100, 86, {0, 128, 0}, kDepth + 1);
    for (const float x : {-20.0f, 20.0f}) {
        WidgetKit::Frame(std::string(face.name) + "Eye", go, "PanelFrame", kEye, 14, 18, {x, 136, 0}, kDepth + 2);
    }
    Label(std::string(face.name) + "Offer", go, 22, 360, 40, {0, -115, 0}, kDepth + 1)
        ->SetText("Watch an ad, win a mystery box");
    // Left without text here; the card's script receives the label to write the remaining time.
    card->timerDisplay = Label(std::string(face.name) + "Time", go, 30, 300, 44, {0, -160, 0}, kDepth + 1);
    // Only handed over: unlike the close button, it gets no click handler in this function.
    card->actionButton = Button(std::string(face.name) + "Watch", go, kWatch, 280, {0, -238, 0}, "WATCH");
    // Its right edge is at 160 + 32 = 192, inside the card's half width of 200.
    Engine::UIButton* close = Button(std::string(face.name) + "Close", go, kClose, 64, {160, 262, 0}, "X");
    // The handler keeps a reference rather than the pointer, so a click that comes after the card
    // is destroyed does nothing.
    Engine::ObjectRef<LocalInterstitial> self(card);
    Engine::EventDelegate::Set(close->onClick, [self] {
        if (LocalInterstitial* popup = self.get()) {
            popup->Close();
        }
    });
    return card;
}

}  // namespace

void BuildLocalInterstitials(GameObject* parent)
{
    GameObject* host = WidgetKit::Node("LocalInterstitialManager", parent);
    GameObject* panel = WidgetKit::Node("InterstitialPanel", host);
    // One depth below the cards, so it darkens what is behind them and never the cards themselves.
    WidgetKit::ScreenFill("InterstitialDim", panel, WidgetKit::kDim, kDepth - 1);
    auto* manager = host->AddComponent<Orvel::Ads::LocalInterstitialManager>();
    manager->InterstitialPanel = panel;
    manager->PresentingPopup = Presenting(panel);
    manager->DalmiInterstitial = Card(panel, kCards[0]);
    manager->FeskInterstitial = Card(panel, kCards[1]);
    // Hides the dim and all popups at once. Turning the panel back on shows only the dim until a
    // popup is switched on as well.
    panel->SetActive(false);
}
