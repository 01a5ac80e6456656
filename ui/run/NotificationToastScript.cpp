/*
 * Fills, sizes, slides and times a notice strip. An owner sets the texts and the size first and
 * then calls ShowToast, because UpdateContainer drops a pending automatic hide. ShowToast arms
 * timeLeft_ and hidePending_, HideAfterDelay counts the time down frame by frame, and HideToast
 * reverses the tween and tells the owner.
 */
#include "ui/run/NotificationToastScript.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void NotificationToastScript::SetToast(std::string_view msg, std::string_view extra)
{
    if (auto* label = ToastLabel.get()) {
        label->SetText(msg);
    }
    if (auto* label = ExtraLabel.get()) {
        label->SetText(extra);
    }
}

void NotificationToastScript::ShowToast(bool shouldAnim)
{
    // A countdown left from an earlier showing would hide this one too soon.
    StopAllCoroutines();
    hidePending_ = false;
    if (shouldAnim) {
        if (auto* tween = tweenPosition.get()) {
            tween->SetEnabled(true);
            tween->PlayForward();
        }
    } else if (auto* container = TweenContainer.get()) {
        // The hidden place of a sideways toast, whichever way this one slides.
        Engine::Transform& t = container->transform();
        Engine::Vector3 p = t.localPosition();
        p.x = offset - static_cast<float>(container->width());
        t.SetLocalPosition(p);
    }
    if (ShouldHideAutomatically) {
        // The count starts together with the slide-in, so the tween's length is added: a 0.5 s
        // tween and the default 2 s delay give 2.5 s.
        const float slide = tweenPosition ? tweenPosition->duration : 0.0f;
        timeLeft_ = slide + HideDelay;
        hidePending_ = true;
        StartCoroutine(HideAfterDelay());
    }
}

Engine::Routine NotificationToastScript::HideAfterDelay()
{
    // Real time: a toast shown over a paused or finished run must still go.
    while (true) {
        co_await Engine::NextFrame{};
        timeLeft_ -= Engine::Time::unscaledDeltaTime;
        if (timeLeft_ <= 0.0f) {
            // Cleared before HideToast, because the callback may show the toast again and arm a
            // new hide.
            hidePending_ = false;
            HideToast();
            co_await Engine::NextFrame{};
            co_return;
        }
    }
}

void NotificationToastScript::HideToast()
{
    if (auto* tween = tweenPosition.get()) {
        tween->SetEnabled(true);
        tween->PlayReverse();
    }
    // At the start of the slide-out, so a chained toast can overlap it.
    if (OnToastHidden) {
        auto callback = OnToastHidden;  // the callback may replace itself
        callback();
    }
}

void NotificationToastScript::UpdateContainer(int w, int h)
{
    StopAllCoroutines();
    hidePending_ = false;
    auto* container = TweenContainer.get();
    if (!container) {
        return;
    }
    if (isHorizontal) {
        container->SetDimensions(w + padding, h);
    } else {
        container->SetDimensions(w, h + padding);
    }
    Engine::Transform& t = container->transform();
    Engine::Vector3 p = t.localPosition();
    Engine::Vector3 start;
    if (isHorizontal) {
        // The width is read back after the resize: at the default offset of -10, a container 320
        // wide hides at x = -330.
        p.x = offset - static_cast<float>(container->width());
        start = {p.x, 0.0f, 0.0f};
    } else {
        p.y = offset - static_cast<float>(container->height());
        start = {0.0f, p.y, 0.0f};
    }
    t.SetLocalPosition(p);
    if (auto* tween = tweenPosition.get()) {
        tween->from = start;
    }
}
