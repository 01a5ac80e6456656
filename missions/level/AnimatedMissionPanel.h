#pragma once
// The missions panel shown before the next run when missions were just done
// or a set was just completed: three check-mark rows, the set's bar, and the
// multiplier (a mystery box past the last number) that levels up after the
// marks, then the next set's rows. Its play button leads into the run
// through the caller's callback; its close button goes home. The registry
// opens it through IAnimatedMissionsPopup. Main thread. Failure: none; a
// missing widget is skipped, and play shows after a bounded wait even when a
// mark's animation never reports its end, so the panel cannot hold the player.

#include "missions/daily/CheckMarkRow.h"
#include "ui/frontend/PopupManager.h"
#include "ui/frontend/TweenSlider.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/TweenScale.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIProgressBar.h"
#include "platform/widgets/UIWidget.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel::QuormKodran::Missions {

class AnimatedMissionPanel : public Engine::Component, public IAnimatedMissionsPopup {
public:
    static constexpr int kMaxMultiplier = 30;
    static constexpr float kStepFraction = 0.33333334f;
    static constexpr float kProgressDelaySeconds = 1.0f;
    static constexpr float kRowStaggerSeconds = 0.6f;
    // Past every animation the panel can play, play shows anyway.
    static constexpr float kPlayFallbackSeconds = 6.0f;
    static constexpr std::string_view kMysteryBoxHeader = "Complete missions to get \n a Mystery box";
    static constexpr std::string_view kMultiplierHeader = "Complete missions to get \n higher Multipliers";

    // Whether play is pressed for the player as soon as it shows (tests,
    // benchmarks); unset: never.
    static inline std::function<bool()> pressesPlayForPlayer;

    Engine::ObjectRef<Engine::UIProgressBar> ProgressSlider;
    Engine::ObjectRef<Engine::UILabel> ProgressLabel;
    Engine::ObjectRef<Engine::UILabel> HeaderLabel;
    Engine::ObjectRef<TweenSlider> ProgressBar;
    Engine::ObjectRef<CheckMarkRow> Mission1;
    Engine::ObjectRef<CheckMarkRow> Mission2;
    Engine::ObjectRef<CheckMarkRow> Mission3;
    Engine::ObjectRef<Engine::UILabel> Multiplier;
    Engine::ObjectRef<Engine::GameObject> Mysterybox;
    Engine::ObjectRef<Engine::TweenScale> MultiplierScaleTween;
    Engine::ObjectRef<Engine::TweenAlpha> MultiplierAlphaTween;
    Engine::ObjectRef<Engine::UIWidget> MultiplierWidget;
    Engine::ObjectRef<Engine::GameObject> PlayButton;
    Engine::ObjectRef<Engine::GameObject> CloseButton;
    std::function<void()> OnClosed;
    int missonAnimDoneCnt = 0;
    int missionToAnimCnt = 0;
    bool DidLevelUp = false;

    // ---- IAnimatedMissionsPopup ----
    bool IsShowing() const override;
    void SetMissionList(std::vector<AnimatedMissionEntry> missions, std::string multiplierText, bool didLevelUp,
                        std::function<void()> callback) override;

    void AnimateProgress();
    void AnimateProgress(float value);
    void ProgressBarAnimationDone();
    void AnimationMissions();
    void HandleMissioAnimDone();
    void AnimateMultiplier();
    void MultiplierAnimDone();
    void PlayButtonTapped();
    void StopAnimation();
    void CloseButtonTapped();

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "AnimatedMissionPanel"; }

private:
    std::array<CheckMarkRow*, 3> Rows() const;
    void ShowPlayButton();
    void SetProgressLabel(float fraction);
    Engine::Routine DelayedProgress();
    Engine::Routine PlayFallback();
    bool bound_ = false;
};

}  // namespace Orvel::QuormKodran::Missions
