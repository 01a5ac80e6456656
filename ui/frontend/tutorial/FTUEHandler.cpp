/*
 * Shows the current tutorial step's hint and moves the lesson on. CheckObstacle raises a hint when
 * an item fits the step, and a matching swipe reaches CheckToMoveToNextStep, which publishes the
 * done message. The subscription made in Start answers it in OnStepDone, which may advance the
 * cursor and starts the timed double-tap and end steps. ShowTutorial copies the manager's step
 * into CurrentStep, and the other methods work from that copy.
 */
#include "ui/frontend/tutorial/FTUEHandler.h"

#include "ui/frontend/tutorial/FTUEStepManager.h"

#include "framework/messaging/Messages.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UITweener.h"
#include "profile/PlayerProfile.h"

namespace {

// These names are used to register, invoke and cancel the same methods, so one constant serves all
// three uses.
constexpr std::string_view kCheckToMoveToNextStep = "CheckToMoveToNextStep";
constexpr std::string_view kHideFinger = "HideFinger";
constexpr std::string_view kPlayFingerTween = "PlayFingerTween";

bool TutorialOn() { return PlayerProfile::ShouldShowTutorial(); }

}  // namespace

// The arrow slides from the offset to the origin, so the offset lies opposite to the gesture:
// swipe-down starts at y 200 and travels down to 0. A turn of 0 degrees belongs to swipe-up, and
// the other angles are measured from there.
std::optional<FTUEHandler::ArrowPose> FTUEHandler::ArrowPoseFor(std::string_view action)
{
    if (action == FTUEAction::SwipeDown) {
        return ArrowPose{{0.0f, 200.0f, 0.0f}, 180.0f};
    }
    if (action == FTUEAction::SwipeUp) {
        return ArrowPose{{0.0f, -200.0f, 0.0f}, 0.0f};
    }
    if (action == FTUEAction::SwipeLeft) {
        return ArrowPose{{100.0f, 0.0f, 0.0f}, 90.0f};
    }
    if (action == FTUEAction::SwipeRight) {
        return ArrowPose{{-100.0f, 0.0f, 0.0f}, -90.0f};
    }
    return std::nullopt;
}

bool FTUEHandler::Matches(std::string_view action, SwipeDirection dir)
{
    switch (dir) {
    case SwipeDirection::Up:
        return action == FTUEAction::SwipeUp;
    case SwipeDirection::Down:
        return action == FTUEAction::SwipeDown;
    case SwipeDirection::Left:
        return action == FTUEAction::SwipeLeft;
    case SwipeDirection::Right:
        return action == FTUEAction::SwipeRight;
    case SwipeDirection::Null:
        break;
    }
    return false;
}

FTUEHandler::FTUEHandler()
{
    Instance = this;
    RegisterMethod(std::string(kCheckToMoveToNextStep), [this] { CheckToMoveToNextStep(); });
    RegisterMethod(std::string(kHideFinger), [this] { HideFinger(); });
    RegisterMethod(std::string(kPlayFingerTween), [this] { PlayFingerTween(); });
    RegisterMethod("TweenFinished", [this] { TweenFinished(); });
}

FTUEHandler::~FTUEHandler()
{
    if (Instance == this) {
        Instance = nullptr;
    }
}

void FTUEHandler::OnDestroy()
{
    // Cleared here as well as in the destructor, so the pointer is dropped at whichever comes
    // first, and only if it is still ours.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void FTUEHandler::Start()
{
    fingerTap = 1;
    // Any publisher of this message completes the step, not just this class.
    done_ = Orvel::MessageBroker::Subscribe(Orvel::Messages::FTUEDone,
                                            [this](std::string_view, const Orvel::MessageParameters*) { OnStepDone(); });
}

// ---------------------------------------------------------------- showing

void FTUEHandler::ShowTutorial()
{
    if (!TutorialOn()) {
        return;
    }
    HideLabel();
    HideArrow();
    CurrentStep = FTUEStepManager::CurrentFTUEStep();
    if (CurrentStep) {
        const PlayerControllerScript* player = PlayerControllerScript::instance;
        const int z = player ? static_cast<int>(player->transform().position().z) : 0;
        Engine::Debug::Log("[FTUEHandler] step " + std::to_string(CurrentStep->Sequence()) + " shows: " +
                           CurrentStep->Action() + " at z " + std::to_string(z) + " (frame " +
                           std::to_string(Engine::Time::frameCount) + ")");
    }
    UpdateUI();
}

void FTUEHandler::UpdateUI()
{
    HideLabel();
    if (!CurrentStep) {
        return;
    }
    const std::string action = CurrentStep->Action();
    // The double-tap and end steps show their text without an arrow, as does a step with no
    // action.
    if (!action.empty() && action != FTUEAction::DoubleTap && action != FTUEAction::End) {
        ShowArrow(action);
    }
    const std::string text = CurrentStep->Text();
    if (!text.empty()) {
        ShowLabel(text);
    }
}

void FTUEHandler::ShowArrow(std::string_view action)
{
    Engine::GameObject* arrow = Arrow.get();
    if (!arrow) {
        return;
    }
    if (const auto pose = ArrowPoseFor(action)) {
        if (Engine::TweenPosition* tween = ArrowTween.get()) {
            // The ends are set before the rewind, so the tween restarts from this gesture's offset
            // and not from the previous one's.
            tween->from = pose->from;
            tween->to = {};
            tween->ResetToBeginning();
            tween->PlayForward();
        }
        arrow->transform().SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, pose->degrees));
    }
    arrow->SetActive(true);
}

void FTUEHandler::ShowLabel(const std::string& text)
{
    Engine::UILabel* label = FTUETextLabel.get();
    if (!label) {
        return;
    }
    label->SetText(text);
    label->gameObject()->SetActive(true);
    if (Engine::TweenAlpha* fade = LabelTween.get()) {
        fade->SetEnabled(true);
        fade->ResetToBeginning();
        fade->PlayForward();
    }
}

void FTUEHandler::HideTutorial()
{
    HideArrow();
    HideLabel();
    isShowingTutorial = false;
}

void FTUEHandler::HideArrow()
{
    if (Engine::GameObject* arrow = Arrow.get()) {
        arrow->SetActive(false);
    }
}

void FTUEHandler::HideLabel()
{
    Engine::UILabel* label = FTUETextLabel.get();
    if (label && label->gameObject()->activeSelf()) {
        label->gameObject()->SetActive(false);
    }
}

void FTUEHandler::TweenFinished() { HideArrow(); }

// ---------------------------------------------------------------- steps

void FTUEHandler::UpdateTutorialOnInput(SwipeDirection dir)
{
    // Once the swipe lessons are over the delayed call ends each step, so swipes must neither hide
    // the hint nor complete it.
    if (!TutorialOn() || HasFinishedLaneTutorial) {
        return;
    }
    // Any swipe takes the hint down, but only the matching one completes the step. After a wrong
    // swipe isShowingTutorial is false again, so the next fitting item can bring the hint back.
    HideTutorial();
    if (CurrentStep && Matches(CurrentStep->Action(), dir)) {
        CheckToMoveToNextStep();
    }
}

void FTUEHandler::CheckToMoveToNextStep()
{
    // A delayed call may still be waiting; left alone, it would complete the following step too.
    CancelInvoke(kCheckToMoveToNextStep);
    isShowingTutorial = false;
    if (ShouldShowPointer) {
        // The flag must drop before HideFinger runs, because HideFinger schedules another showing
        // while it is set.
        ShouldShowPointer = false;
        CancelInvoke(kHideFinger);
        CancelInvoke(kPlayFingerTween);
        HideFinger();
    }
    tutorialStepRepeatCount = 0;
    Orvel::MessageBroker::Publish(Orvel::Messages::FTUEDone);
    if (PlayerControllerScript::instance) {
        PlayerControllerScript::instance->EnableTutorialCollider();
    }
}

void FTUEHandler::OnStepDone()
{
    HideArrow();
    HideLabel();
    isShowingTutorial = false;
    if (!CurrentStep) {
        return;
    }
    // At index 7 the cursor stays where it is. At index 8 the step moves to its next sub-step or,
    // if it has none, the manager goes on to step 9.
    if (FTUEStepManager::CurrentStepIndex() >= kFirstChainedStep) {
        CurrentStep->MoveToNextSubStep();
    }
    // Once the cursor has run past the last step the tutorial is over: the
    // end step must not schedule itself again.
    if (!TutorialOn()) {
        return;
    }
    // Asked of the manager again, because the call above may have moved the cursor while
    // CurrentStep still holds the finished step.
    const std::shared_ptr<FTUEStep> step = FTUEStepManager::CurrentFTUEStep();
    const std::string action = step ? step->Action() : std::string();
    if (action != FTUEAction::DoubleTap && action != FTUEAction::End) {
        return;
    }
    // This also brings CurrentStep up to date, so when the delayed call below fires, OnStepDone
    // advances the new step and not the finished one.
    ShowTutorial();
    HasFinishedLaneTutorial = true;
    if (action == FTUEAction::DoubleTap) {
        PlayFingerTween();
        // With the flag set, each HideFinger schedules the next showing after 0.8 seconds. The
        // loop lasts until the 4-second call reaches CheckToMoveToNextStep, which clears the flag.
        ShouldShowPointer = true;
        Invoke(kCheckToMoveToNextStep, kDoubleTapSeconds);
    } else {
        Invoke(kCheckToMoveToNextStep, kEndSeconds);
    }
}

void FTUEHandler::CheckObstacle(ItemType itemType)
{
    // A hint already up blocks others, so several fitting items in a row do not restart its arrow
    // and label.
    if (!TutorialOn() || !CurrentStep || isShowingTutorial) {
        return;
    }
    const std::string action = CurrentStep->Action();
    const PlayerControllerScript* player = PlayerControllerScript::instance;
    // With no player the lane counts as the middle one, so a train can then fit a swipe-right step
    // but not a swipe-left one.
    const auto lane = player ? player->PlayerLane : PlayerControllerScript::Lane::Middle;
    // A train fits only in the lane its lesson starts from: the right lane for swipe-left, the
    // middle for swipe-right. In the left lane it raises no hint.
    const bool fits = (action == FTUEAction::SwipeUp && itemType == ItemType::Obstacle) ||
                      (action == FTUEAction::SwipeDown && itemType == ItemType::Roll_Obstacle) ||
                      (action == FTUEAction::SwipeLeft && itemType == ItemType::StaticTrain &&
                       lane == PlayerControllerScript::Lane::Right) ||
                      (action == FTUEAction::SwipeRight && itemType == ItemType::StaticTrain &&
                       lane == PlayerControllerScript::Lane::Middle);
    if (!fits) {
        return;
    }
    isShowingTutorial = true;
    ShowTutorial();
    type = itemType;
}

void FTUEHandler::RestartTutorial()
{
    fingerTap = 1;
    HideArrow();
    HideLabel();
    isShowingTutorial = false;
    // Cleared ahead of the HideFinger call below, which would otherwise schedule a new showing
    // just after the pending ones were cancelled.
    ShouldShowPointer = false;
    HasFinishedLaneTutorial = false;
    tutorialStepRepeatCount = 0;
    CancelInvoke(kCheckToMoveToNextStep);
    CancelInvoke(kHideFinger);
    CancelInvoke(kPlayFingerTween);
    HideFinger();
    FTUEStepManager::RestartStepCount();
}

// ---------------------------------------------------------------- finger

void FTUEHandler::HideFinger()
{
    if (Engine::UITweener* finger = FingerTween.get()) {
        finger->gameObject()->SetActive(false);
    }
    // This is both the plain hide and the end of the finger's tween. The flag tells them apart:
    // set, the finger returns after a pause; clear, it stays hidden.
    if (ShouldShowPointer) {
        Invoke(kPlayFingerTween, kFingerPauseSeconds);
    }
}

void FTUEHandler::PlayFingerTween()
{
    if (Engine::UITweener* finger = FingerTween.get()) {
        // HideFinger switched the object off, so it is switched on before its tween is rewound and
        // played.
        finger->gameObject()->SetActive(true);
        finger->ResetToBeginning();
        finger->PlayForward();
    }
}
