#include "game/screens/PopupAssembly.h"

#include "game/screens/AdPromptAssembly.h"
#include "game/screens/GiftPopupAssembly.h"
#include "game/screens/LocalInterstitialAssembly.h"
#include "game/screens/ResumePopupAssembly.h"
#include "game/screens/WidgetKit.h"

#include "ui/frontend/AndroidBackKeyManager.h"
#include "ui/frontend/BackKeyButtonHandler.h"
#include "ui/frontend/ForceUpdatePopup.h"
#include "ui/frontend/PopupManager.h"
#include "ui/frontend/PopupScript.h"
#include "ui/frontend/RateUsPopupScript.h"
#include "ui/frontend/SingleButtonPopupScript.h"
#include "ui/frontend/notifications/NotificationPopupScript.h"
#include "ui/run/NotificationToastScript.h"

#include "framework/assets/ImageDownloader.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UITexture.h"

#include <string>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UILabel;
using Engine::UISprite;
using Engine::Vector3;

using WidgetKit::Label;
using WidgetKit::Node;
// Over the HUD, its panels and its toasts.
constexpr int kDepth = 300;
constexpr float kButtonSlideSeconds = 0.2f;
using WidgetKit::kDim;
using WidgetKit::kNegative;
using WidgetKit::kPositive;
constexpr Color kFrame = WidgetKit::kPopupFrame;

// The dimmed screen and the popup's frame; the popup object starts closed
// and is returned before any script is added, so scripts wake when shown.
GameObject* Frame(const std::string& name, GameObject* parent, int w, int h)
{
    GameObject* popup = Node(name, parent);
    popup->SetActive(false);
    popup->AddComponent<Engine::UIPanel>()->depth = WidgetKit::kPopupPanelDepth;
    WidgetKit::ScreenFill(name + "Dim", popup, kDim, kDepth);
    WidgetKit::Frame(name + "Frame", popup, "PanelFrame", kFrame, w, h, {}, kDepth + 1);
    return popup;
}

struct Button {
    GameObject* object = nullptr;
    UILabel* caption = nullptr;
};

// A button with a slide between its place beside another button (`pair`)
// and its place alone (`single`): forward slides it alone.
Button MakeButton(const std::string& name, GameObject* parent, Color color, Vector3 pair, Vector3 single)
{
    UISprite* s = WidgetKit::Frame(name, parent, "Button", color, 180, 72, pair, kDepth + 2);
    WidgetKit::Clickable(s);
    auto* slide = s->gameObject()->AddComponent<Engine::TweenPosition>();
    slide->from = pair;
    slide->to = single;
    slide->duration = kButtonSlideSeconds;
    slide->SetEnabled(false);
    UILabel* caption = Label(name + "Label", s->gameObject(), 28, 170, 60, {}, kDepth + 3);
    return {s->gameObject(), caption};
}

void CloseWithBackKey(GameObject* popup, GameObject* button)
{
    popup->AddComponent<BackKeyButtonHandler>()->closeButton = button->GetComponent<Engine::UIButton>();
}

PopupScript* BuildAlert(GameObject* parent)
{
    GameObject* popup = Frame("PopupAlert", parent, 460, 380);
    UILabel* header = Label("Header", popup, 34, 420, 50, {0, 140, 0}, kDepth + 2);
    UILabel* body = Label("Body", popup, 26, 420, 180, {0, 20, 0}, kDepth + 2);
    const Button yes = MakeButton("Positive", popup, kPositive, {-105, -130, 0}, {0, -130, 0});
    const Button no = MakeButton("Negative", popup, kNegative, {105, -130, 0}, {0, -130, 0});
    auto* alert = popup->AddComponent<PopupScript>();
    alert->m_HeaderText = header;
    alert->m_BodyText = body;
    alert->m_PositiveButton = yes.object;
    alert->m_NegativeButton = no.object;
    alert->m_PositiveButtonText = yes.caption;
    alert->m_NegativeButtonText = no.caption;
    alert->BindButtons();
    CloseWithBackKey(popup, no.object);
    return alert;
}

// Back presses the notice's one button: its only way out. For the free
// revive, which has no decline, that takes the revive rather than asking to
// quit over the offer.
SingleButtonPopupScript* BuildNotice(const std::string& name, GameObject* parent)
{
    GameObject* popup = Frame(name, parent, 440, 320);
    auto* notice = popup->AddComponent<SingleButtonPopupScript>();
    notice->HeaderLabel = Label("Header", popup, 34, 400, 50, {0, 110, 0}, kDepth + 2);
    notice->TextLabel = Label("Text", popup, 26, 400, 140, {0, 10, 0}, kDepth + 2);
    const Button ok = MakeButton("Button", popup, kPositive, {0, -110, 0}, {0, -110, 0});
    notice->PositiveButton = ok.object;
    notice->PositiveButtonLabel = ok.caption;
    notice->BindButtons();
    CloseWithBackKey(popup, ok.object);
    return notice;
}

RateUsPopupScript* BuildRateUs(GameObject* parent)
{
    GameObject* popup = Frame("RateUsPopup", parent, 460, 420);
    auto* rate = popup->AddComponent<RateUsPopupScript>();
    rate->BubbleLabel = Label("Bubble", popup, 34, 420, 50, {0, 160, 0}, kDepth + 2);
    rate->DescLabel = Label("Desc", popup, 26, 420, 180, {0, 30, 0}, kDepth + 2);
    rate->RateButton = MakeButton("Rate", popup, kPositive, {-105, -150, 0}, {-105, -150, 0}).object;
    const Button notNow = MakeButton("NotNow", popup, kNegative, {105, -150, 0}, {105, -150, 0});
    notNow.caption->SetText("NOT NOW");
    rate->NotNowButton = notNow.object;
    rate->RateButton->GetComponentInChildren<UILabel>(true)->SetText("RATE");
    CloseWithBackKey(popup, notNow.object);
    return rate;
}

// As wide as the screens' panels, so it fits a phone held upright; the
// picture slot over the text stays empty unless the news comes with one.
ForceUpdatePopup* BuildForceUpdate(GameObject* parent)
{
    constexpr int kHeight = 440;
    constexpr int kCloseSize = 56;
    // The close button sits inside the frame's top right corner.
    constexpr Vector3 kCloseAt{WidgetKit::kPanelW / 2.0f - kCloseSize / 2.0f - 10, kHeight / 2.0f - kCloseSize / 2.0f - 10,
                               0};
    GameObject* popup = Frame("ForceUpdatePopup", parent, WidgetKit::kPanelW, kHeight);
    auto* update = popup->AddComponent<ForceUpdatePopup>();
    GameObject* picture = Node("Picture", popup);
    picture->transform().SetLocalPosition({0, 130, 0});
    auto* texture = picture->AddComponent<Engine::UITexture>();
    texture->SetDimensions(240, 110);
    texture->SetDepth(kDepth + 2);
    update->picture = picture->AddComponent<Orvel::ImageDownloader>();
    update->DescriptionLabel =
        Label("Description", popup, 26, WidgetKit::kPanelInnerW, 250, {0, 20, 0}, kDepth + 2);
    const Button ok = MakeButton("Ok", popup, kPositive, {0, -150, 0}, {0, -150, 0});
    ok.caption->SetText("UPDATE");
    update->OkButton = ok.object;
    update->ButtonLabel = ok.caption;
    UISprite* close = WidgetKit::Frame("Close", popup, "Button", kNegative, kCloseSize, kCloseSize, kCloseAt, kDepth + 2);
    WidgetKit::Clickable(close);
    Label("CloseLabel", close->gameObject(), 30, kCloseSize - 6, kCloseSize - 6, {}, kDepth + 3)->SetText("X");
    update->CloseButton = close->gameObject();
    CloseWithBackKey(popup, close->gameObject());
    update->backKey = popup->GetComponent<BackKeyButtonHandler>();
    return update;
}

// The notice is long: a panel-wide frame, left-aligned text that shrinks to
// fit the smallest screens, and the two answers under it. The back key is
// no answer here: the notice waits for one of the buttons.
NotificationPopupScript* BuildNotificationPopup(GameObject* parent)
{
    // Clear of the HUD's counters at the top of a phone's screen.
    constexpr int kHeight = 600;
    GameObject* popup = Frame("NotificationPopup", parent, WidgetKit::kPanelW, kHeight);
    UILabel* text = Label("NotificationLabel", popup, 20, WidgetKit::kPanelInnerW, 460, {0, 35, 0}, kDepth + 2);
    text->alignment = UILabel::Alignment::Left;
    const Button ok = MakeButton("OkButton", popup, kPositive, {-100, -kHeight / 2.0f + 55, 0},
                                 {0, -kHeight / 2.0f + 55, 0});
    ok.caption->SetText("OK");
    const Button no = MakeButton("NoButton", popup, kNegative, {100, -kHeight / 2.0f + 55, 0},
                                 {100, -kHeight / 2.0f + 55, 0});
    no.caption->SetText("NO");
    auto* notice = popup->AddComponent<NotificationPopupScript>();
    notice->OkButton = ok.object;
    notice->NoButton = no.object;
    notice->NotificationLabel = text;
    return notice;
}

NotificationToastScript* BuildStatusToast(GameObject* parent)
{
    GameObject* holder = Node("GameEndStatusToast", parent);
    auto* frame = holder->AddComponent<Engine::UIWidget>();
    frame->SetDimensions(480, 120);
    GameObject* strip = Node("GameEndStatusStrip", holder);
    WidgetKit::Frame("GameEndStatusFrame", strip, "PanelFrame", kFrame, 480, 120, {}, kDepth);
    auto* toast = holder->AddComponent<NotificationToastScript>();
    toast->ToastLabel = Label("Status", strip, 34, 460, 50, {0, 25, 0}, kDepth + 1);
    toast->ExtraLabel = Label("Description", strip, 24, 460, 40, {0, -25, 0}, kDepth + 1);
    auto* slide = strip->AddComponent<Engine::TweenPosition>();
    // Hidden beyond the screen's left edge; shown in the middle.
    slide->from = {-900.0f, 0.0f, 0.0f};
    slide->to = {0.0f, 0.0f, 0.0f};
    slide->duration = 0.35f;
    slide->SetEnabled(false);
    strip->transform().SetLocalPosition(slide->from);
    toast->tweenPosition = slide;
    toast->ShouldHideAutomatically = true;
    return toast;
}

}  // namespace

void BuildPopups(GameObject* uiRoot)
{
    GameObject* root = Node("Popups", uiRoot);

    PopupScript* alert = BuildAlert(root);
    SingleButtonPopupScript* single = BuildNotice("SingleButtonPopup", root);
    SingleButtonPopupScript* noInternet = BuildNotice("NoInternetPopup", root);
    SingleButtonPopupScript* freeRevive = BuildNotice("FreeRevivePopup", root);
    RateUsPopupScript* rateUs = BuildRateUs(root);
    NotificationToastScript* status = BuildStatusToast(root);
    UILabel* loading = Label("StatusLabel", root, 30, 500, 60, {0, 380, 0}, kDepth + 10);
    loading->gameObject()->SetActive(false);

    // The registry wakes after its references are set: it hides the alert
    // and registers itself as the interface's popup link on waking.
    GameObject* managerObject = Node("PopupManager", root);
    managerObject->SetActive(false);
    auto* popups = managerObject->AddComponent<PopupManager>();
    popups->PopupAlert = alert;
    popups->SingleButtonPopup = single;
    popups->NoInternetPopup = noInternet;
    popups->FreeRevivePopup = freeRevive;
    popups->RateUsPopup = rateUs;
    popups->ForceUpdatePanel = BuildForceUpdate(root);
    popups->GameEndStatusToast = status;
    popups->ResumePanel = BuildResumePopup(root);
    popups->PermissionPopup = BuildNotificationPopup(root);
    BuildLocalInterstitials(root);
    popups->StatusLabel = loading;
    BuildGiftPopups(root, *popups);
    BuildAdPrompts(root, *popups);
    managerObject->AddComponent<AndroidBackKeyManager>();
    managerObject->SetActive(true);
}
