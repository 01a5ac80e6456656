/*
 * Puts together the revive offer and, beside it under the same parent, the full-screen panel of
 * the local video. Widgets are made first and then stored in the fields of their component, and
 * the offer's buttons are bound once those fields are filled. Two static hooks tie the result to
 * the rest: one hands the ad manager the video screen, the other lets the offer ask for its
 * mission facts when it needs them. Both hooks are plain assignments, so building a second time
 * replaces them with the newer screen.
 */
#include "game/screens/ResumePopupAssembly.h"

#include "game/screens/WidgetKit.h"

#include "ui/frontend/BackKeyButtonHandler.h"
#include "ui/run/ResumePopup.h"
#include "ui/run/RunUIManager.h"

#include "ads/AdManager.h"
#include "ads/LocalVideoAd.h"
#include "missions/level/Mission.h"
#include "missions/level/MissionManager.h"
#include "missions/level/MissionSet.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/TweenScale.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UISprite.h"
#include "run/controller/GameManager.h"

#include <string>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UILabel;
using Engine::UISprite;
using Engine::Vector3;
namespace Missions = Orvel::QuormKodran::Missions;

using WidgetKit::Label;
using WidgetKit::Node;
// Over the other popups; the video over everything.
constexpr int kDepth = 340;
// The backdrop sits at this depth, the title and time at 901, the close button at 902 and its
// caption at 903.
constexpr int kVideoDepth = 900;
// Widget depths order only within a panel, and a panel of its own (a list's
// clipping window) draws after the root's widgets: the video takes a panel
// above them all.
constexpr int kVideoPanelDepth = 100;
using WidgetKit::kDim;
constexpr Color kFrame = WidgetKit::kPopupFrame;
constexpr Color kPay = WidgetKit::kPositive;
constexpr Color kVideo{0.2f, 0.4f, 0.75f, 1.0f};
constexpr Color kClose = WidgetKit::kNegative;

// Takes two depths, the face at `depth` and the caption one above it, so anything laid over a
// button needs at least `depth + 2`. The caption is a child of the face and 10 units narrower: a
// 360 wide button leaves it 350.
GameObject* Button(const std::string& name, GameObject* parent, Color color, int w, Vector3 at, const char* text,
                   int depth)
{
    UISprite* s = WidgetKit::Frame(name, parent, "PanelFrame", color, w, 80, at, depth);
    s->SetSpriteName("Button");
    WidgetKit::Clickable(s);
    Label(name + "Label", s->gameObject(), 28, w - 10, 64, {}, depth + 1)->SetText(text);
    return s->gameObject();
}

Orvel::Ads::LocalVideoScreen* BuildVideoScreen(GameObject* parent)
{
    GameObject* panel = Node("LocalVideoScreen", parent);
    // Closed before anything is added, so the half-built panel is at no point active.
    panel->SetActive(false);
    panel->AddComponent<Engine::UIPanel>()->depth = kVideoPanelDepth;
    WidgetKit::ScreenFill("VideoBackdrop", panel, Color{0.02f, 0.02f, 0.03f, 1.0f}, kVideoDepth);
    Label("VideoTitle", panel, 40, 500, 60, {0, 60, 0}, kVideoDepth + 1)->SetText("Sponsored video");
    auto* screen = panel->AddComponent<Orvel::Ads::LocalVideoScreen>();
    screen->TimeLabel = Label("VideoTime", panel, 28, 500, 50, {0, -10, 0}, kVideoDepth + 1);
    GameObject* close = Button("VideoClose", panel, kClose, 110, {200, 400, 0}, "X", kVideoDepth + 2);
    screen->CloseButton = close->GetComponent<Engine::UIButton>();
    return screen;
}

// What the offer's line reads of the missions. There are no daily word
// missions yet, so rule 1 never holds.
void FillMissionFacts(ResumeLineFacts& f)
{
    // The refresh comes before the set is read, so an endless run's completion and next mission
    // are current.
    if (f.endless) {
        Missions::MissionManager::UpdateActiveMissionStatus();
    }
    // Without an active set these fields keep what the caller put in them. A set with no current
    // mission still fills its completion and sort id, and leaves the incomplete mission untouched.
    if (const auto set = Missions::MissionManager::ActiveMissionSet()) {
        f.hasActiveSet = true;
        f.setCompletion = set->CompletionPercentage();
        f.setSortId = set->SortId();
        if (const auto next = set->CurrentMission()) {
            f.incompleteMission = next->Description();
        }
    }
    // Rules 5 and 6: the score-to-beat the run is chasing.
    if (const RunUIManager* ui = RunUIManager::instance) {
        // The test is for presence, not value: a challenger score of 0 is still passed on.
        if (const std::optional<int> score = ui->CurrentChallengerScore()) {
            f.challengerScore = static_cast<float>(*score);
        }
    }
    const GameManager* manager = GameManager::instance;
    if (manager && manager->CurrentMission) {
        if (const Missions::Mission* mission = Missions::Mission::FromRunMission(*manager->CurrentMission)) {
            f.currentDescription = mission->Description();
        }
    }
}

}  // namespace

ResumePopup* BuildResumePopup(GameObject* parent)
{
    GameObject* popup = Node("ResumePopup", parent);
    popup->SetActive(false);
    WidgetKit::ScreenFill("ResumeDim", popup, kDim, kDepth);
    // The title, texts and buttons hang from the popup, not from this frame, so the opening scale
    // moves the frame alone.
    GameObject* frame = WidgetKit::Frame("ResumeFrame", popup, "PanelFrame", kFrame, 480, 560, {}, kDepth + 1)->gameObject();
    Label("ResumeTitle", popup, 40, 440, 56, {0, 230, 0}, kDepth + 2)->SetText("SAVE ME!");

    auto* resume = popup->AddComponent<ResumePopup>();
    resume->tween = frame->AddComponent<Engine::TweenScale>();
    resume->tween->from = {0.8f, 0.8f, 1.0f};
    resume->tween->duration = 0.2f;
    resume->tween->SetEnabled(false);
    resume->DescriptionLabel = Label("Description", popup, 30, 440, 50, {0, 160, 0}, kDepth + 2);
    resume->ItemLabel = Label("Item", popup, 24, 440, 40, {0, 115, 0}, kDepth + 2);
    // Label, icon and multiplier are children of this container, so switching it off hides all
    // three.
    GameObject* reward = Node("RewardContainer", popup);
    reward->transform().SetLocalPosition({0, 50, 0});
    resume->RewardContainer = reward;
    resume->RewardLabel = Label("Reward", reward, 24, 300, 36, {40, 0, 0}, kDepth + 2);
    resume->RewardIcon = WidgetKit::Frame("RewardIcon", reward, "PanelFrame", Color::white(), 48, 48, {-140, 0, 0}, kDepth + 2);
    // Shares the icon's place and sits one depth higher, so the number is drawn on the picture.
    resume->MultiplierLabel = Label("Multiplier", reward, 22, 60, 30, {-140, 0, 0}, kDepth + 3);
    // A bare number means nothing to the player: it is the mirsels in hand.
    Label("WalletCaption", popup, 24, 240, 36, {-50, -10, 0}, kDepth + 2)->SetText("Your mirsels:");
    resume->MirselHUD = Label("Wallet", popup, 24, 80, 36, {110, -10, 0}, kDepth + 2);

    GameObject* pay = Button("MirselButton", popup, kPay, 360, {0, -90, 0}, "", kDepth + 2);
    // The popup is inactive while it is built, so the search must include inactive objects. It
    // also has to run before the cost label is added, while the caption is the button's only
    // label.
    pay->GetComponentInChildren<UILabel>(true)->SetText("REVIVE FOR");
    // Shifted left to make room for the cost on the right.
    pay->GetComponentInChildren<UILabel>(true)->transform().SetLocalPosition({-40, 0, 0});
    // The face is at 342 and its caption at 343, so 344 keeps the cost above both.
    resume->ButtonCostLabel = Label("Cost", pay, 32, 80, 60, {120, 0, 0}, kDepth + 4);
    resume->MirselButton = pay;
    resume->VideoButton = Button("VideoButton", popup, kVideo, 360, {0, -190, 0}, "WATCH VIDEO", kDepth + 2);
    GameObject* close = Button("CloseButton", popup, kClose, 200, {0, -280, 0}, "NO THANKS", kDepth + 2);
    resume->CloseButton = close;
    popup->AddComponent<BackKeyButtonHandler>()->closeButton = close->GetComponent<Engine::UIButton>();
    // Stays below the pay, video and close button assignments, so that all three are there to
    // bind.
    resume->BindButtons();

    // Parented beside the popup, not inside it, so closing the offer does not hide the video.
    Engine::ObjectRef<Orvel::Ads::LocalVideoScreen> screen(BuildVideoScreen(parent));
    // The hook holds its own copy of the reference and looks the screen up at each call.
    Orvel::Ads::AdManager::videoScreen = [screen] { return screen.get(); };
    ResumePopup::missionFacts = FillMissionFacts;
    return resume;
}
