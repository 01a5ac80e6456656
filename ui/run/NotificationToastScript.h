#pragma once
// The sliding strip for every short notice: a position tween slides it in
// (forward) and out (reverse); an automatic toast hides itself after the
// slide-in plus HideDelay, counted in real time so it also hides while the
// time scale is 0. The owner hears of the hide when it starts, which is how
// owners chain toasts. Main thread. Failure: none; a missing label, tween or
// container is skipped.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIWidget.h"

#include <functional>
#include <string_view>

class NotificationToastScript : public Engine::Component {
public:
    static constexpr float kDefaultHideDelay = 2.0f;
    static constexpr float kDefaultOffset = -10.0f;

    Engine::ObjectRef<Engine::TweenPosition> tweenPosition;
    bool ShouldHideAutomatically = false;
    float HideDelay = kDefaultHideDelay;  // real seconds after the slide-in
    // Runs when hiding starts, before the slide-out has moved.
    std::function<void()> OnToastHidden;
    Engine::ObjectRef<Engine::UILabel> ToastLabel;
    Engine::ObjectRef<Engine::UILabel> ExtraLabel;
    bool isHorizontal = true;
    // How far past the container's edge the hidden position lies.
    float offset = kDefaultOffset;
    // Added to the content's width (sideways) or height (vertical) on a resize.
    int padding = 0;
    Engine::ObjectRef<Engine::UIWidget> TweenContainer;

    void SetToast(std::string_view msg, std::string_view extra);
    void ShowToast(bool shouldAnim);
    void HideToast();
    // The content changed size: the frame follows and the hidden position
    // moves with it; the shown position stays a scene setting.
    void UpdateContainer(int w, int h);
    // A toast with a reward line (the set-complete toast) shows the reward:
    // a gift box, or "x " and the number; a plain toast has no such line.
    virtual void UpdateReward(bool /*isGift*/, std::string_view /*reward*/) {}

    // Real seconds left before an automatic hide, or a negative value when no
    // hide is pending.
    float hideTimeLeft() const { return hidePending_ ? timeLeft_ : -1.0f; }

    std::string TypeName() const override { return "NotificationToastScript"; }

private:
    Engine::Routine HideAfterDelay();

    float timeLeft_ = 0.0f;
    bool hidePending_ = false;
};
