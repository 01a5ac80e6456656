/*
 * Builds two popups under a given parent, both hidden: a prompt offering to watch an ad and a
 * promotion for a partner's app. Popup makes the shared shell, MakeButton the captioned buttons,
 * and CloseWithBackKey ties the back key to each popup's close button. The builders only lay out
 * widgets and hand the buttons to the popup's script, which gives them their actions. The manager
 * receives the first script directly, while the second reaches the manager through a callback.
 */
#include "game/screens/AdPromptAssembly.h"

#include "game/screens/WidgetKit.h"

#include "ads/local/VelvoNativeAdPopupScript.h"
#include "ads/local/WatchAdScript.h"
#include "ui/frontend/BackKeyButtonHandler.h"
#include "ui/frontend/PopupManager.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UISprite.h"

#include <string>

namespace {

using Engine::GameObject;
using Engine::UIButton;

// Level with the other popups.
constexpr int kDepth = 300;

GameObject* Popup(const std::string& name, GameObject* parent, int w, int h)
{
    GameObject* popup = WidgetKit::Node(name, parent);
    // Switched off before anything is added, so the scripts and widgets go onto a hidden object.
    // It is returned still hidden, and nothing here shows it.
    popup->SetActive(false);
    popup->AddComponent<Engine::UIPanel>()->depth = WidgetKit::kPopupPanelDepth;
    // The layers go up from kDepth: the dim at 300, the frame at 301, buttons and text at 302, and
    // captions on top of those at 303.
    WidgetKit::ScreenFill(name + "Dim", popup, WidgetKit::kDim, kDepth);
    WidgetKit::Frame(name + "Frame", popup, "PanelFrame", WidgetKit::kPopupFrame, w, h, {}, kDepth + 1);
    return popup;
}

UIButton* MakeButton(const std::string& name, GameObject* parent, Engine::Color color, int w, Engine::Vector3 at,
                     std::string_view caption)
{
    Engine::UISprite* s = WidgetKit::Frame(name, parent, "Button", color, w, 72, at, kDepth + 2);
    UIButton* button = WidgetKit::Clickable(s);
    // The caption is a child of the button, so it stays centred on it and moves along when the
    // button does. It is 10 narrower: a 160 button has a 150 caption.
    WidgetKit::Label(name + "Label", s->gameObject(), 28, w - 10, 60, {}, kDepth + 3)->SetText(caption);
    return button;
}

// The scripts bind their buttons' click actions, so the back key presses those.
void CloseWithBackKey(GameObject* popup, UIButton* close)
{
    auto* back = popup->AddComponent<BackKeyButtonHandler>();
    back->closeButton = close;
    back->hasEventListener = false;
}

Orvel::Ads::WatchAdScript* BuildWatchAdPrompt(GameObject* parent)
{
    GameObject* popup = Popup("WatchAdPopup", parent, WidgetKit::kPanelW, 340);
    WidgetKit::Label("Header", popup, 34, 350, 50, {0, 115, 0}, kDepth + 2)->SetText(PopupManager::kWatchAdHeader);
    WidgetKit::Label("Text", popup, 26, 350, 120, {0, 20, 0}, kDepth + 2)->SetText(PopupManager::kWatchAdText);
    auto* prompt = popup->AddComponent<Orvel::Ads::WatchAdScript>();
    // The two 160 wide buttons span -168 to -8 and 8 to 168, which leaves a gap of 16 in the
    // middle.
    prompt->Button = MakeButton("Watch", popup, WidgetKit::kPositive, 160, {-88, -110, 0}, PopupManager::kWatchAdButton);
    prompt->CloseButton =
        MakeButton("Later", popup, WidgetKit::kNegative, 160, {88, -110, 0}, PopupManager::kWatchAdClose);
    // The close button must be assigned first, since this reads it back from the script.
    CloseWithBackKey(popup, prompt->CloseButton.get());
    return prompt;
}

void BuildPartnerPopup(GameObject* parent, PopupManager& popups)
{
    constexpr Engine::Color kPartner{0.45f, 0.2f, 0.75f, 1.0f};
    constexpr int kHeight = 460;
    GameObject* popup = Popup("VelvoNativeAdPopup", parent, WidgetKit::kPanelW, kHeight);
    WidgetKit::Label("Title", popup, 36, 260, 50, {0, 170, 0}, kDepth + 2)->SetText("VELVO TV");
    WidgetKit::Frame("Mascot", popup, "Button", kPartner, 120, 120, {0, 70, 0}, kDepth + 2);
    WidgetKit::Label("MascotLabel", popup, 44, 110, 110, {0, 70, 0}, kDepth + 3)->SetText("TV");
    WidgetKit::Label("Text", popup, 24, 340, 80, {0, -35, 0}, kDepth + 2)->SetText("Cartoons and shows for free.\nGet the app!");
    auto* partner = popup->AddComponent<Orvel::Ads::VelvoNativeAdPopupScript>();
    // The install button slides up into place each time the popup opens.
    UIButton* install = MakeButton("Install", popup, WidgetKit::kPositive, 220, {0, -150, 0}, "INSTALL");
    auto* slide = install->gameObject()->AddComponent<Engine::TweenPosition>();
    // The frame is 460 high with its lower edge at -230, so the button starts centred on that edge
    // and rises 80. The end point equals the position given to MakeButton, so the button is in
    // place even when the tween has not run.
    slide->from = {0, -230, 0};
    slide->to = {0, -150, 0};
    slide->duration = 0.35f;
    // Left disabled so that building the popup does not play the slide.
    slide->SetEnabled(false);
    partner->InstallButton = install;
    // The close button sits inside the frame's top right corner.
    constexpr int kClose = 56;
    // Half the panel less half the button less a margin of 10: in height 230 - 28 - 10 = 192, so
    // the button's top edge is at 220, ten below the frame's.
    constexpr Engine::Vector3 kCloseAt{WidgetKit::kPanelW / 2.0f - kClose / 2.0f - 10, kHeight / 2.0f - kClose / 2.0f - 10,
                                       0};
    Engine::UISprite* close =
        WidgetKit::Frame("Close", popup, "Button", WidgetKit::kNegative, kClose, kClose, kCloseAt, kDepth + 2);
    partner->CloseButton = WidgetKit::Clickable(close);
    WidgetKit::Label("CloseLabel", close->gameObject(), 30, kClose - 6, kClose - 6, {}, kDepth + 3)->SetText("X");
    CloseWithBackKey(popup, partner->CloseButton.get());
    // The callback is kept by the popup's script and may outlast the manager, so it holds an
    // ObjectRef and checks it on each call instead of keeping the plain reference.
    Engine::ObjectRef<PopupManager> registry(&popups);
    partner->showCharacter = [registry](bool show) {
        if (PopupManager* p = registry.get()) {
            p->ShowCharacter(show);
        }
    };
}

}  // namespace

void BuildAdPrompts(GameObject* parent, PopupManager& popups)
{
    // Only this prompt is stored in the manager here; the partner popup just hangs under the
    // parent.
    popups.watchAdPopup = BuildWatchAdPrompt(parent);
    BuildPartnerPopup(parent, popups);
}
