/*
 * Holds a raw value, rounds it to steps on reading, and draws it by filling a sprite or resizing
 * the foreground, then places the thumb. SetValue clamps, redraws and notifies at once when the
 * visible value changes; otherwise the dirty flag leaves the redraw to the next Update.
 * ScreenToValue goes the other way, turning a point into a value for the classes that add
 * dragging.
 */
#include "platform/widgets/UIProgressBar.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UISprite.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
UIProgressBar*& Current()
{
    static UIProgressBar* current = nullptr;
    return current;
}
}  // namespace

UIProgressBar* UIProgressBar::current() { return Current(); }

float UIProgressBar::value() const
{
    if (numberOfSteps > 1) {
        const float steps = static_cast<float>(numberOfSteps - 1);
        // Five steps make four intervals: a raw 0.6 becomes 2.4, rounds to 2 and reads as 0.5.
        return std::round(raw_ * steps) / steps;
    }
    return raw_;
}

void UIProgressBar::SetValue(float v)
{
    v = std::clamp(v, 0.0f, 1.0f);
    const float before = value();
    raw_ = v;
    dirty_ = true;
    // Stepped values are compared, not raw ones: with five steps, going from 0.5 to 0.6 stores the
    // new raw value but runs no handler.
    if (before != value()) {
        ForceUpdate();
        Notify();
    }
}

void UIProgressBar::Notify()
{
    // The previous bar is put back afterwards, so a handler that changes another bar still finds
    // its own bar as current.
    UIProgressBar* before = Current();
    Current() = this;
    EventDelegate::Execute(onChange);
    Current() = before;
}

void UIProgressBar::Start() { ForceUpdate(); }

void UIProgressBar::Update()
{
    if (dirty_) {
        ForceUpdate();
    }
}

void UIProgressBar::ForceUpdate()
{
    dirty_ = false;
    const float v = value();
    if (UIWidget* fg = foregroundWidget.get()) {
        auto* sprite = dynamic_cast<UISprite*>(fg);
        if (sprite && sprite->type == UISprite::Type::Filled) {
            sprite->fillDirection = isHorizontal() ? UISprite::FillDirection::Horizontal : UISprite::FillDirection::Vertical;
            sprite->invert = isInverted();
            sprite->SetFillAmount(v);
        } else {
            // Measured once, before the first resize. Measuring again later would take the
            // shortened bar for the full one.
            if (!measured_) {
                measured_ = true;
                fullWidth_ = fg->width();
                fullHeight_ = fg->height();
                startPos_ = fg->transform().localPosition();
            }
            // Keep the starting edge still: the widget's pivot may be anywhere.
            const Vector2 o = fg->pivotOffset();
            Vector3 p = startPos_;
            if (isHorizontal()) {
                const int w = std::max(0, static_cast<int>(std::lround(static_cast<float>(fullWidth_) * v)));
                const float d = static_cast<float>(fullWidth_ - w);
                // With full width 200, value 0.25 and a centred pivot, w is 50 and d is 150. The
                // pivot moves 75 left, which holds the left edge at -100; inverted, it moves 75
                // right and holds the right edge at 100.
                p.x += isInverted() ? d * (1.0f - o.x) : -d * o.x;
                fg->SetDimensions(w, fullHeight_);
            } else {
                const int h = std::max(0, static_cast<int>(std::lround(static_cast<float>(fullHeight_) * v)));
                const float d = static_cast<float>(fullHeight_ - h);
                p.y += isInverted() ? d * (1.0f - o.y) : -d * o.y;
                fg->SetDimensions(fullWidth_, h);
            }
            fg->transform().SetLocalPosition(p);
            // A bar at zero shows nothing, even with a minimum size.
            if (v <= 0.0f && !hidden_) {
                hidden_ = true;
                // Saved only on the change to hidden; saving on each draw at zero would record the
                // 0 set here and the bar could not reappear.
                shownAlpha_ = fg->alpha();
                fg->SetAlpha(0.0f);
            } else if (v > 0.0f && hidden_) {
                hidden_ = false;
                fg->SetAlpha(shownAlpha_);
            }
        }
    }
    if (GameObject* t = thumb.get()) {
        UIWidget* area = backgroundWidget.get() ? backgroundWidget.get() : foregroundWidget.get();
        if (area) {
            const auto c = area->worldCorners();
            const float f = isInverted() ? 1.0f - v : v;
            Vector3 pos = t->transform().position();
            if (isHorizontal()) {
                pos.x = c[0].x + (c[2].x - c[0].x) * f;
                pos.y = (c[0].y + c[2].y) * 0.5f;
            } else {
                pos.x = (c[0].x + c[2].x) * 0.5f;
                pos.y = c[0].y + (c[2].y - c[0].y) * f;
            }
            t->transform().SetPosition(pos);
        }
    }
}

float UIProgressBar::ScreenToValue(Vector2 screen) const
{
    UIWidget* area = backgroundWidget.get() ? backgroundWidget.get() : foregroundWidget.get();
    if (!area) {
        // With no widget to measure against, the point is ignored and the current value is
        // returned.
        return value();
    }
    const Rect r = area->worldRect();
    float f = isHorizontal() ? (r.width > 0 ? (screen.x - r.xMin()) / r.width : 0.0f)
                             : (r.height > 0 ? (screen.y - r.yMin()) / r.height : 0.0f);
    f = std::clamp(f, 0.0f, 1.0f);
    return isInverted() ? 1.0f - f : f;
}

}  // namespace Engine
