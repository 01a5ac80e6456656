/*
 * Builds a scene with one timed offer panel over a dimmed backdrop and keeps bringing it back.
 * Build assembles the panel while it is inactive, hands its labels, buttons and countdown to
 * SaveMeScript through that script's fields, then activates it at a cost of 1. After that, Reoffer
 * polls the panel's active flag from the root object, and a second after the panel goes inactive
 * it activates it again at the next price. The two meet only through that flag and SetButtonCost.
 */
#include "game/prototypes/EarlierRevivePrototype.h"

#include "game/screens/WidgetKit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIProgressBar.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UISprite.h"
#include "ui/frontend/TweenSlider.h"
#include "ui/run/SaveMeScript.h"

namespace EarlierRevivePrototype {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UISprite;

// Base depth of the panel. Its parts sit at +1 and the bar's fill at +2, all above the two screen
// fills at 0 and 1.
constexpr int kDepth = 10;
constexpr Color kTrack{0.12f, 0.14f, 0.2f, 1.0f};
constexpr Color kFill{0.95f, 0.75f, 0.2f, 1.0f};
constexpr Color kVideo{0.25f, 0.45f, 0.85f, 1.0f};

// Shows the panel again once it has closed, each time one mirsel dearer,
// as a run that keeps being caught would.
class Reoffer : public Engine::Component {
public:
    Engine::ObjectRef<SaveMeScript> panel;
    void Update() override
    {
        // Looked up anew on each update, so a panel that has been destroyed ends the work here.
        SaveMeScript* p = panel.get();
        if (!p) {
            return;
        }
        if (p->gameObject()->activeSelf()) {
            // Resetting while the panel shows makes the wait count from the moment it closes, not
            // from its last opening.
            hidden_ = 0.0f;
            return;
        }
        // Unscaled time, so the wait does not stretch or stall with the game's time scale.
        hidden_ += Engine::Time::unscaledDeltaTime;
        if (hidden_ >= kReshowSeconds) {
            p->gameObject()->SetActive(true);
            // The price goes up before it is passed on: Build showed 1, so the first return costs
            // 2 and the next 3. It is set after activation, the order Build uses too.
            p->SetButtonCost(++price_);
        }
    }
    std::string TypeName() const override { return "Reoffer"; }

private:
    float hidden_ = 0.0f;
    int price_ = 1;
};

}  // namespace

void Build()
{
    GameObject* root = GameObject::Create("UIRoot");
    root->AddComponent<Engine::UIRoot>();
    WidgetKit::ScreenFill("Run", root, {0.16f, 0.3f, 0.22f, 1.0f}, 0);
    WidgetKit::ScreenFill("Dim", root, WidgetKit::kDim, 1);

    UISprite* frame = WidgetKit::Frame("SaveMe", root, "PanelFrame", WidgetKit::kPopupFrame, 360, 330, {}, kDepth);
    GameObject* panelObject = frame->gameObject();
    // Inactive until the fields below are filled, so that SaveMeScript is not switched on with
    // parts missing.
    panelObject->SetActive(false);
    auto* panel = panelObject->AddComponent<SaveMeScript>();

    WidgetKit::Label("Title", panelObject, 36, 320, 50, {0, 125, 0}, kDepth + 1)->SetText("SAVE ME!");
    WidgetKit::Label("WalletName", panelObject, 20, 120, 28, {-40, 85, 0}, kDepth + 1)->SetText("MIRSELS");
    panel->MirselHUD = WidgetKit::Label("Wallet", panelObject, 20, 60, 28, {40, 85, 0}, kDepth + 1);

    // The panel moves its parts in their holders' space: the text above,
    // the buttons on one line below it.
    GameObject* text = WidgetKit::Node("Text", panelObject);
    text->transform().SetLocalPosition({0, 10, 0});
    Engine::UILabel* description = WidgetKit::Label("Description", text, 22, 330, 34, {0, 26, 0}, kDepth + 1);
    description->SetText("Run on before the bar runs out");
    panel->DescriptionLabel = description->gameObject();

    GameObject* buttons = WidgetKit::Node("Buttons", panelObject);
    buttons->transform().SetLocalPosition({0, -70, 0});
    // The row is laid out by centres: Pay covers x -140 to -30, the word -18 to 22 and Video 38 to
    // 148, so none overlap.
    GameObject* pay =
        WidgetKit::CaptionButton("Pay", buttons, WidgetKit::kPositive, 110, 64, {-85, 12, 0}, "1", 30, kDepth + 1);
    panel->SaveMeButton = pay;
    // Takes the button's first child as its caption, so this depends on CaptionButton putting the
    // label first.
    panel->ButtonCostLabel = pay->transform().children().front()->gameObject()->GetComponent<Engine::UILabel>();
    Engine::UILabel* orLabel = WidgetKit::Label("Or", buttons, 22, 40, 30, {2, 12, 0}, kDepth + 1);
    orLabel->SetText("or");
    panel->OrLabel = orLabel->gameObject();
    panel->VideoAdButton =
        WidgetKit::CaptionButton("Video", buttons, kVideo, 110, 64, {93, 12, 0}, "VIDEO", 24, kDepth + 1);
    GameObject* close =
        WidgetKit::CaptionButton("Close", panelObject, WidgetKit::kNegative, 48, 48, {150, 135, 0}, "X", 24, kDepth + 1);
    close->SetActive(false);
    panel->CloseButton = close;

    GameObject* barHolder = WidgetKit::Node("BarHolder", panelObject);
    barHolder->transform().SetLocalPosition({0, -125, 0});
    UISprite* track = WidgetKit::Frame("Track", barHolder, "PanelFrame", kTrack, 300, 24, {}, kDepth + 1);
    UISprite* fill = WidgetKit::Frame("Fill", track->gameObject(), "WhiteSquare", kFill, kDepth + 2);
    // Inset by 4 on each side, which leaves a fill of 292 by 16 inside the 300 by 24 track.
    fill->SetAnchor(track->gameObject(), 4, 4, -4, -4);
    fill->type = UISprite::Type::Filled;
    auto* bar = track->gameObject()->AddComponent<Engine::UIProgressBar>();
    bar->foregroundWidget = fill;
    bar->backgroundWidget = track;
    auto* countdown = track->gameObject()->AddComponent<TweenSlider>();
    countdown->from = 1.0f;
    countdown->to = 0.0f;
    countdown->duration = kBarSeconds;
    // Left disabled so that the countdown does not start by itself when the panel is activated.
    countdown->SetEnabled(false);
    panel->ProgressBar = countdown;

    panelObject->SetActive(true);
    panel->SetButtonCost(1);
    // On the root, not on the panel: an inactive object gets no updates, so there the wait would
    // never be counted.
    root->AddComponent<Reoffer>()->panel = panel;
}

}  // namespace EarlierRevivePrototype
