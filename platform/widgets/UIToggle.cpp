/*
 * Keeps a toggle's value, its active widget and its group in step. Enabled toggles sit in a shared
 * registry, which is how a toggle finds the others of its group. Clicks and Start go through Set,
 * which turns the others off, stores and shows the value, then runs onChange.
 */
#include "platform/widgets/UIToggle.h"

#include "platform/engine/EnabledRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UICollider.h"

#include <algorithm>

namespace Engine {

namespace {
std::vector<UIToggle*>& Toggles() { return EnabledRegistry<UIToggle>::Items(); }
UIToggle*& Current()
{
    static UIToggle* current = nullptr;
    return current;
}
}  // namespace

UIToggle* UIToggle::current() { return Current(); }

UIToggle* UIToggle::GetActiveToggle(int group)
{
    for (UIToggle* t : Toggles()) {
        if (t->group == group && t->value_) {
            return t;
        }
    }
    return nullptr;
}

void UIToggle::Awake()
{
    if (!GetComponent<UICollider>()) {
        gameObject()->AddComponent<UICollider>();
    }
}

void UIToggle::Start()
{
    if (!started_) {
        started_ = true;
        // The scene's starting value; no handlers for it.
        value_ = !startsActive;
        // value_ was set to the opposite just above, since Set returns early when the value
        // doesn't change and would skip the group and the widget.
        Set(startsActive, false);
    }
}

void UIToggle::OnEnable()
{
    EnabledRegistry<UIToggle>::Add(this);
}

void UIToggle::OnDisable() { EnabledRegistry<UIToggle>::Remove(this); }
void UIToggle::OnDestroy() { EnabledRegistry<UIToggle>::Remove(this); }

void UIToggle::OnClick()
{
    if (!enabled()) {
        return;
    }
    if (group != 0 && value_ && !optionCanBeNone) {
        return;
    }
    Set(!value_);
}

void UIToggle::Show()
{
    if (UIWidget* w = activeSprite.get()) {
        w->SetAlpha(value_ ? 1.0f : 0.0f);
    }
}

void UIToggle::Set(bool state, bool notify)
{
    if (!started_) {
        // Before the first frame the value is the starting value.
        startsActive = state;
        value_ = state;
        Show();
        return;
    }
    if (state == value_) {
        return;
    }
    // Turn the others off first so a group never shows two on.
    if (state && group != 0) {
        // Walks a copy because onChange handlers may enable or disable toggles and so alter the
        // registry. The nested Set(false) skips this block, so it goes no deeper. Those handlers
        // run while this toggle is still off.
        for (UIToggle* t : std::vector<UIToggle*>(Toggles())) {
            if (t != this && t->group == group && t->value_) {
                t->Set(false, notify);
            }
        }
    }
    value_ = state;
    Show();
    if (notify) {
        // Saved and restored so that when a handler sets another toggle, current() is right again
        // for the handlers still to run.
        UIToggle* before = Current();
        Current() = this;
        EventDelegate::Execute(onChange);
        Current() = before;
    }
}

}  // namespace Engine
