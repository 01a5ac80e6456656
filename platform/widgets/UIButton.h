#pragma once
// A clickable widget object: shows normal, hover, pressed and disabled looks
// (a colour on the target's widget, blended over `duration` seconds of real
// time so buttons still react while the game is paused, and optionally a
// sprite per state), tints the target's child widgets along, and runs its
// click handlers in order. Needs a UICollider, which it adds when missing;
// disabling the button disables the collider. Main thread only.

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIEventReceiver.h"
#include "platform/widgets/UIWidget.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine {

class GameObject;

class UIButton : public Component, public UIEventReceiver {
public:
    enum class State { Normal, Hover, Pressed, Disabled };

    // The object whose look changes (this one when not set).
    ObjectRef<GameObject> tweenTarget;
    Color hover{0.88f, 0.88f, 0.88f, 1.0f};
    Color pressed{0.72f, 0.72f, 0.72f, 1.0f};
    Color disabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    float duration = 0.2f;
    bool tintChildren = true;
    // Sprites per state on the target's UISprite; empty keeps the sprite.
    std::string normalSprite;
    std::string hoverSprite;
    std::string pressedSprite;
    std::string disabledSprite;
    bool pixelSnap = false;  // make the sprite pixel-perfect on change

    EventList onClick;
    // The button whose handlers are running, or null.
    static UIButton* current();

    bool isEnabled() const;
    void SetIsEnabled(bool enabled);
    State state() const { return state_; }
    void SetState(State s, bool immediate);
    // The colour the target has when nothing happens to it.
    Color defaultColor() const { return defaultColor_; }
    void SetDefaultColor(Color c);
    // Re-reads the target's colours (after the target changed).
    void ResetDefaultColor();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnHover(bool isOver) override;
    void OnPress(bool isPressed) override;
    void OnClick() override;
    void OnDragStart() override;
    std::string TypeName() const override { return "UIButton"; }

private:
    GameObject* target() const;
    Color StateColor(State s) const;
    void ApplyColor(Color c);
    void ApplySprite(State s);

    State state_ = State::Normal;
    bool initialized_ = false;
    bool hovered_ = false;
    Color defaultColor_ = Color::white();
    Color from_ = Color::white();
    Color to_ = Color::white();
    Color current_ = Color::white();
    float t_ = 1.0f;
    // Child widgets' own colours, tinted relative to the default.
    std::vector<std::pair<ObjectRef<UIWidget>, Color>> childColors_;
};

}  // namespace Engine
