#pragma once
// One numbered row of a mission list whose check mark can pop in: a done row
// shows its mark at once, an undone one its number, with the mark waiting
// small and clear for AnimateCheckmark. The mark's two tweens come with the
// row's widgets; OnAnimationDone fires when the scale tween ends. Main
// thread. Failure: none; a missing widget or tween is skipped, and a row
// without a scale tween never reports done (its owner must not wait on it).

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/TweenScale.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIWidget.h"

#include <functional>
#include <string>
#include <string_view>

namespace Orvel::QuormKodran::Missions {

class CheckMarkRow : public Engine::Component {
public:
    // Where an undone row's mark waits before it pops in.
    static constexpr float kWaitingScale = 1.8f;

    Engine::ObjectRef<Engine::UIWidget> CheckMark;
    Engine::ObjectRef<Engine::UILabel> IndexLabel;
    Engine::ObjectRef<Engine::UILabel> RowLabel;
    bool shouldAnimate = false;
    Engine::ObjectRef<Engine::TweenAlpha> tweenAlpha;
    Engine::ObjectRef<Engine::TweenScale> tweenScale;
    std::function<void()> OnAnimationDone;

    void SetRow(std::string_view text, std::string_view index, bool alreadyDone, bool animateCheck);
    void AnimateCheckmark(float delay);
    void AnimDone();
    void StopAnimation();

    void Start() override;
    std::string TypeName() const override { return "CheckMarkRow"; }

private:
    bool bound_ = false;
};

}  // namespace Orvel::QuormKodran::Missions
