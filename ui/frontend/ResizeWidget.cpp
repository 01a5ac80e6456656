/*
 * Scales this object's widget uniformly to suit its parent, then announces that the map should
 * update. Start hooks the parent's change callback, and the handler unhooks it before resizing, so
 * the work is done for one size change. The message goes out after the scaling, so whoever reacts
 * to it finds the new scale set.
 */
#include "ui/frontend/ResizeWidget.h"

#include "framework/messaging/MessageBroker.h"
#include "platform/engine/Transform.h"

#include <algorithm>

void ResizeWidget::Start()
{
    widget = GetComponent<Engine::UIWidget>();
    if (auto* parent = parentWidget.get()) {
        Engine::ObjectRef<ResizeWidget> self(this);
        parent->onChange = [self] {
            if (auto* s = self.get()) {
                s->HandleOnDimensionsChanged();
            }
        };
    }
}

void ResizeWidget::HandleOnDimensionsChanged()
{
    auto* parent = parentWidget.get();
    if (!parent) {
        return;
    }
    // Once only: the map lays itself out after the first real size.
    parent->onChange = nullptr;
    Resize(0.0f);
    Orvel::MessageBroker::Publish(kMapUpdateTopic);
}

float ResizeWidget::FitScale(float w, float h, float W, float H, float padding)
{
    // Both sizes are divisors below, so a widget that has no real size yet gets 0.7 instead of a
    // division by zero.
    if (w <= 0.0f || h <= 0.0f) {
        return kMinScale;
    }
    const float k = 1.0f - padding;
    const float r = h / w;
    float a = k * H;
    float b = r * a;
    if (b > k * W) {
        b = k * W;
        a = b / r;
    }
    return std::max({b / w, a / h, kMinScale});
}

void ResizeWidget::Resize(float padding)
{
    auto* w = widget.get();
    auto* parent = parentWidget.get();
    if (!w || !parent) {
        return;
    }
    const float s = FitScale(static_cast<float>(w->width()), static_cast<float>(w->height()),
                             static_cast<float>(parent->width()), static_cast<float>(parent->height()), padding);
    w->transform().SetLocalScale({s, s, s});
}
