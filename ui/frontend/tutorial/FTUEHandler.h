#pragma once
// The first-run tutorial's hints on the in-run interface: the arrow that
// shows the swipe, the hint label and the tapping finger, for the step the
// shared cursor (FTUEStepManager) points at. It completes a step on the
// matching swipe, moves the cursor on "//ftue/done" from step 8 on, and runs
// the double-tap and end steps by itself on delayed calls. One per scene
// (`Instance`); main thread. Failure: none; a missing scene reference skips
// its part, and a cursor with no step shows nothing.

#include "ui/frontend/tutorial/FTUEStep.h"

#include "framework/messaging/MessageBroker.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"
#include "run/player/PlayerControllerScript.h"
#include "run/track/TrackItem.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class GameObject;
class TweenAlpha;
class TweenPosition;
class UILabel;
class UITweener;
}  // namespace Engine

class FTUEHandler : public Engine::Component {
public:
    using SwipeDirection = PlayerControllerScript::SwipeDirection;
    using ItemType = TrackItem::ItemType;

    // Steps from this one on follow each other on "//ftue/done"; earlier ones
    // wait for their entry item on the track.
    static constexpr int kFirstChainedStep = 8;
    static constexpr float kDoubleTapSeconds = 4.0f;
    static constexpr float kEndSeconds = 2.0f;
    static constexpr float kFingerPauseSeconds = 0.8f;

    // Where the arrow's tween starts for a gesture (it always ends at the
    // origin) and its turn about the screen axis; nothing for gestures
    // without an arrow.
    struct ArrowPose {
        Engine::Vector3 from;
        float degrees = 0.0f;
    };
    static std::optional<ArrowPose> ArrowPoseFor(std::string_view action);
    // Whether a swipe is the gesture a step's action asks for.
    static bool Matches(std::string_view action, SwipeDirection dir);

    FTUEHandler();
    ~FTUEHandler() override;

    static inline FTUEHandler* Instance = nullptr;

    // ---- scene references (the interface's layout sets them; each may be absent) ----
    Engine::ObjectRef<Engine::GameObject> Arrow;
    Engine::ObjectRef<Engine::TweenPosition> ArrowTween;
    Engine::ObjectRef<Engine::UILabel> FTUETextLabel;
    Engine::ObjectRef<Engine::TweenAlpha> LabelTween;
    // On the finger object; its end must call HideFinger.
    Engine::ObjectRef<Engine::UITweener> FingerTween;

    std::shared_ptr<FTUEStep> CurrentStep;
    int fingerTap = 1;
    int tutorialStepRepeatCount = 0;
    // A hint is up and the game waits for its gesture.
    bool isShowingTutorial = false;
    // The swipe lessons are over (the double-tap or end step has begun).
    bool HasFinishedLaneTutorial = false;
    ItemType type = ItemType::Null;
    // The finger keeps coming back until the double-tap step ends.
    bool ShouldShowPointer = false;

    void ShowTutorial();
    void UpdateUI();
    void HideTutorial();
    void HideArrow();
    void HideLabel();
    void TweenFinished();
    void UpdateTutorialOnInput(SwipeDirection dir);
    void CheckToMoveToNextStep();
    void CheckObstacle(ItemType itemType);
    void RestartTutorial();
    void HideFinger();
    void PlayFingerTween();

    void Start() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "FTUEHandler"; }

private:
    void ShowArrow(std::string_view action);
    void ShowLabel(const std::string& text);
    void OnStepDone();

    Orvel::Subscription done_;
};
