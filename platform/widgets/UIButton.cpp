/*
 * Maps hover, press, drag and click events to one of four states and shows that state as a colour
 * and a sprite. SetState is the way in for each change: it switches the sprite at once and either
 * applies the colour or starts a blend that Update carries on. The default colour and the
 * children's colours, read by ResetDefaultColor, are the base for all tinting, so they must be
 * read before a state is applied.
 */
#include "platform/widgets/UIButton.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UIWidget.h"

#include <algorithm>

namespace Engine {

namespace {
UIButton*& Current()
{
    static UIButton* current = nullptr;
    return current;
}
// A base channel near zero cannot be scaled, so the ratio 1 leaves the children's channel alone.
float Ratio(float v, float base) { return base > 1e-4f ? v / base : 1.0f; }
}  // namespace

UIButton* UIButton::current() { return Current(); }

GameObject* UIButton::target() const
{
    GameObject* t = tweenTarget.get();
    return t ? t : gameObject();
}

void UIButton::Awake()
{
    if (!GetComponent<UICollider>()) {
        gameObject()->AddComponent<UICollider>();
    }
    ResetDefaultColor();
}

// Takes the colours shown now as the untinted ones, so call it when the target has its own look;
// during a press it would store the pressed colour as the default.
void UIButton::ResetDefaultColor()
{
    GameObject* t = target();
    UIWidget* own = t->GetComponent<UIWidget>();
    defaultColor_ = own ? own->color() : Color::white();
    current_ = from_ = to_ = defaultColor_;
    t_ = 1.0f;
    childColors_.clear();
    if (tintChildren) {
        for (UIWidget* w : t->GetComponentsInChildren<UIWidget>(true)) {
            // The target's own widget is left out because ApplyColor sets it directly.
            if (w != own) {
                childColors_.emplace_back(ObjectRef<UIWidget>(w), w->color());
            }
        }
    }
    if (normalSprite.empty()) {
        if (auto* s = t->GetComponent<UISprite>()) {
            normalSprite = s->spriteName();
        }
    }
    initialized_ = true;
}

void UIButton::SetDefaultColor(Color c)
{
    defaultColor_ = c;
    if (state_ == State::Normal) {
        SetState(State::Normal, true);
    }
}

void UIButton::OnEnable()
{
    if (!initialized_) {
        ResetDefaultColor();
    }
    hovered_ = UICamera::hoveredObject() == gameObject();
    SetState(isEnabled() ? (hovered_ ? State::Hover : State::Normal) : State::Disabled, true);
}

// Puts the normal look back without a blend. Before the first read of the colours this would paint
// the target white, hence the check.
void UIButton::OnDisable()
{
    if (initialized_) {
        SetState(State::Normal, true);
    }
}

// Needs both the component and its collider enabled; a missing collider counts as disabled.
bool UIButton::isEnabled() const
{
    if (!enabled()) {
        return false;
    }
    const UICollider* c = GetComponent<UICollider>();
    return c && c->enabled();
}

void UIButton::SetIsEnabled(bool on)
{
    if (isEnabled() == on) {
        return;
    }
    if (UICollider* c = GetComponent<UICollider>()) {
        c->SetEnabled(on);
    }
    SetState(on ? State::Normal : State::Disabled, false);
}

Color UIButton::StateColor(State s) const
{
    switch (s) {
    case State::Normal: return defaultColor_;
    case State::Hover: return hover;
    case State::Pressed: return pressed;
    case State::Disabled: return disabledColor;
    }
    return defaultColor_;
}

void UIButton::SetState(State s, bool immediate)
{
    state_ = s;
    const Color c = StateColor(s);
    if (immediate || duration <= 0.0f) {
        from_ = to_ = c;
        t_ = 1.0f;
        ApplyColor(c);
    } else {
        // Starts from the colour on show, so a change in mid-blend does not jump.
        from_ = current_;
        to_ = c;
        t_ = 0.0f;
    }
    ApplySprite(s);
}

void UIButton::ApplyColor(Color c)
{
    current_ = c;
    GameObject* t = target();
    if (auto* own = t->GetComponent<UIWidget>()) {
        own->SetColor(c);
    }
    // Children keep their own colours, moved by the same ratio as the target.
    const Color ratio{Ratio(c.r, defaultColor_.r), Ratio(c.g, defaultColor_.g), Ratio(c.b, defaultColor_.b),
                      Ratio(c.a, defaultColor_.a)};
    // Works from the stored colours, so repeated tints do not add up. With a default of 0.8 and a
    // pressed 0.72 the ratio is 0.9, and a child at 0.5 goes to 0.45. Results stop at 1.
    for (auto& [ref, base] : childColors_) {
        if (UIWidget* w = ref.get()) {
            w->SetColor(Color{std::min(1.0f, base.r * ratio.r), std::min(1.0f, base.g * ratio.g),
                              std::min(1.0f, base.b * ratio.b), std::min(1.0f, base.a * ratio.a)});
        }
    }
}

void UIButton::ApplySprite(State s)
{
    auto* sprite = target()->GetComponent<UISprite>();
    if (!sprite) {
        return;
    }
    // A state without its own sprite falls back to the normal one, which also undoes an earlier
    // state's sprite.
    const std::string* name = &normalSprite;
    if (s == State::Hover && !hoverSprite.empty()) {
        name = &hoverSprite;
    } else if (s == State::Pressed && !pressedSprite.empty()) {
        name = &pressedSprite;
    } else if (s == State::Disabled && !disabledSprite.empty()) {
        name = &disabledSprite;
    }
    if (!name->empty() && *name != sprite->spriteName()) {
        sprite->SetSpriteName(*name);
        if (pixelSnap) {
            sprite->MakePixelPerfect();
        }
    }
}

void UIButton::Update()
{
    if (t_ >= 1.0f) {
        return;
    }
    // A duration of 0.2 and frames of 0.05 seconds give steps of 0.25, so four frames. The lower
    // bound avoids dividing by zero if the duration is set to 0 during a blend.
    t_ = std::min(1.0f, t_ + Time::unscaledDeltaTime / std::max(duration, 1e-4f));
    ApplyColor(Color::Lerp(from_, to_, t_));
}

void UIButton::OnHover(bool isOver)
{
    hovered_ = isOver;
    // While the button is held the pressed look stays, whether or not the pointer is over it.
    if (isEnabled() && !UICamera::IsPressed(gameObject())) {
        SetState(isOver ? State::Hover : State::Normal, false);
    }
}

void UIButton::OnPress(bool isPressed)
{
    if (!isEnabled()) {
        return;
    }
    if (isPressed) {
        SetState(State::Pressed, false);
        return;
    }
    const UICamera::MouseOrTouch* touch = UICamera::currentTouch();
    // Only a mouse can still hover after release; a lifted finger leaves the button normal.
    const bool over = touch && !touch->isTouch && touch->current.get() == gameObject();
    SetState(over ? State::Hover : State::Normal, false);
}

void UIButton::OnDragStart()
{
    // A drag that leaves the button lets it go back to normal.
    if (isEnabled() && state_ == State::Pressed) {
        SetState(State::Normal, false);
    }
}

void UIButton::OnClick()
{
    // A handler that clicks this same button again is ignored, which stops endless recursion. A
    // click on another button may nest, and restoring `before` brings the outer one back.
    if (!isEnabled() || Current() == this) {
        return;
    }
    UIButton* before = Current();
    Current() = this;
    EventDelegate::Execute(onClick);
    Current() = before;
}

}  // namespace Engine
