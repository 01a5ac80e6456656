#pragma once
// One button of the pre-run boosts panel: the kind it spends (head start or
// score booster), its held count, its highlight blink and its slide in from
// the screen's edge. The panel binds its tap. Main thread. Failure: every
// widget reference is optional; a step whose widget is missing is skipped.

#include "run/track/TrackItem.h"

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"

#include <string>

namespace Engine {
class GameObject;
class TweenAlpha;
class TweenPosition;
class UILabel;
}  // namespace Engine

class BoosterButtonScript : public Engine::Component {
public:
    BoosterButtonScript();

    TrackItem::ItemType itemType = TrackItem::ItemType::HeadStart;
    Engine::ObjectRef<Engine::UILabel> PowerCountLabel;
    Engine::ObjectRef<Engine::GameObject> HighLightSprite;
    Engine::ObjectRef<Engine::TweenAlpha> tweenAlpha;
    Engine::ObjectRef<Engine::TweenPosition> tweenPosition;
    // The hidden place; the slide tween's start once the button wakes.
    Engine::Vector3 startPosition{-200.0f, 79.0f, 0.0f};

    // True slides in, false slides out.
    void Show(bool value);
    void Hide() { HideButton(true); }
    // Without animation the button jumps to its hidden x and z; y is kept.
    void HideButton(bool isAnim);
    void UpdateButton();
    void BlinkForDuration(float duration);
    void StopBlinking();

    void Awake() override;
    std::string TypeName() const override { return "BoosterButtonScript"; }
};
