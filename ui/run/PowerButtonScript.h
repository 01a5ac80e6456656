#pragma once
// One power-up button of the HUD strip: its progress bar, its blink near the
// power's end (which a top-up stops), the board count and the board's
// cool-down countdown, which
// counts down on real time so it moves while the time scale is 0. UseBoard is
// the board button's tap. Main thread. Failure: every widget reference is
// optional and the step that needs it is skipped; a refused board tap does
// nothing.

#include "run/track/TrackItem.h"

#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"

#include <string>

namespace Engine {
class GameObject;
class TweenAlpha;
class UILabel;
class UISlider;
}  // namespace Engine

class PowerButtonScript : public Engine::Component {
public:
    // On desktop the board button also answers this key.
    static constexpr Engine::KeyCode kBoardKey = Engine::KeyCode::B;
    // The button blinks once this little of the power is left: a power that
    // is shown only while it lasts would never blink at its very end.
    static constexpr float kBlinkFraction = 0.2f;

    TrackItem::ItemType itemType = TrackItem::ItemType::Magnet;
    Engine::ObjectRef<Engine::UISlider> ProgressBar;
    Engine::ObjectRef<Engine::TweenAlpha> tweenAlpha;
    Engine::ObjectRef<Engine::UILabel> PowerCountLabel;
    Engine::ObjectRef<Engine::GameObject> CountDownLabel;
    // The countdown's text; the button counts it itself (ui/run sits below
    // the front end's counters), "{0}s" from the whole seconds up.
    Engine::ObjectRef<Engine::UILabel> LabelCounter;
    // The interface controller's spelling of the kind: the same field.
    TrackItem::ItemType& ItemType = itemType;

    void Blink();
    bool isBlinking() const;
    void UpdateProgress(float Percentage);
    void ShowCountDown(float duration);
    void HideCounter();
    bool isCountingDown() const { return countFor_ > 0.0f; }

    // The board button's tap: a ride from the boards in stock, when one may
    // start. True when it started. The count label of `boardPower` follows.
    static bool UseBoard(PowerButtonScript* boardPower);
    // Why a tap is refused now, or empty when a ride may start.
    static std::string BoardRefusal();

    void OnEnable() override;
    void Update() override;
    std::string TypeName() const override { return "PowerButtonScript"; }

private:
    void StopBlink();
    void ShowCount();
    void SetCounterText(int seconds);

    float countFrom_ = 0;   // the whole seconds the countdown starts at
    float countTotal_ = 0;  // its real length
    float countFor_ = 0;    // real seconds still to count
};
