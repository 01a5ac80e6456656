/*
 * Drives a list row that swaps its number for a check mark, at once or with an animation. SetRow
 * puts the widgets in their starting state and records whether the row may animate;
 * AnimateCheckmark then plays the alpha and scale tweens together. The end of the scale tween
 * leads through AnimDone to the owner's callback.
 */
#include "missions/daily/CheckMarkRow.h"

namespace Orvel::QuormKodran::Missions {

void CheckMarkRow::Start()
{
    if (bound_) {
        return;
    }
    bound_ = true;
    if (Engine::TweenScale* scale = tweenScale.get()) {
        Engine::ObjectRef<CheckMarkRow> self(this);
        scale->AddOnFinished([self] {
            if (CheckMarkRow* row = self.get()) {
                row->AnimDone();
            }
        });
    }
}

void CheckMarkRow::SetRow(std::string_view text, std::string_view index, bool alreadyDone, bool animateCheck)
{
    // The owner may fill a row before its first frame: the finish hook must
    // be there before any animation can end.
    Start();
    if (Engine::UILabel* row = RowLabel.get()) {
        row->SetText(std::string(text));
    }
    if (Engine::UILabel* number = IndexLabel.get()) {
        number->SetText(std::string(index));
        // Number and mark exclude each other: a done row hides the number here and shows the mark
        // below.
        number->gameObject()->SetActive(!alreadyDone);
    }
    if (Engine::UIWidget* mark = CheckMark.get()) {
        mark->SetAlpha(alreadyDone ? 1.0f : 0.0f);
        const float s = alreadyDone ? 1.0f : kWaitingScale;
        mark->transform().SetLocalScale({s, s, s});
        mark->gameObject()->SetActive(alreadyDone);
    }
    // This is stored apart from alreadyDone, so the caller must pass a pair that fits. When false,
    // AnimateCheckmark returns without touching the row.
    shouldAnimate = animateCheck;
}

void CheckMarkRow::AnimateCheckmark(float delay)
{
    if (!shouldAnimate) {
        return;
    }
    if (Engine::UILabel* number = IndexLabel.get()) {
        number->gameObject()->SetActive(false);
    }
    Engine::TweenAlpha* alpha = tweenAlpha.get();
    Engine::TweenScale* scale = tweenScale.get();
    for (Engine::UITweener* tween : {static_cast<Engine::UITweener*>(alpha), static_cast<Engine::UITweener*>(scale)}) {
        if (tween) {
            // Both tweens get the same delay before either plays, which keeps the fade and the
            // scaling in step.
            tween->delay = delay;
            tween->SetEnabled(true);
        }
    }
    // Both tweens go back to their start before either runs, so a replay does not continue from
    // where the last one stopped.
    if (alpha) {
        alpha->ResetToBeginning();
    }
    if (scale) {
        scale->ResetToBeginning();
    }
    if (alpha) {
        alpha->PlayForward();
    }
    if (scale) {
        scale->PlayForward();
    }
    // The mark is switched on only after the tweens were reset and started.
    if (Engine::UIWidget* mark = CheckMark.get()) {
        mark->gameObject()->SetActive(true);
    }
}

void CheckMarkRow::AnimDone()
{
    // The owner may leave the callback unset, and calling an empty std::function would throw.
    if (OnAnimationDone) {
        OnAnimationDone();
    }
}

void CheckMarkRow::StopAnimation()
{
    // Only the tweens stop: the mark keeps the look it has reached, the number stays hidden, and
    // AnimDone is not called from here.
    if (Engine::TweenAlpha* alpha = tweenAlpha.get()) {
        alpha->SetEnabled(false);
    }
    if (Engine::TweenScale* scale = tweenScale.get()) {
        scale->SetEnabled(false);
    }
}

}  // namespace Orvel::QuormKodran::Missions
