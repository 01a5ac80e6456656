/*
 * Passes the followed widget's size on to the toast. Awake hooks the change callback before Start
 * asks for an anchor update, so a size change caused by that update already reaches the toast.
 */
#include "ui/frontend/TweenAnchorAdjust.h"

void TweenAnchorAdjust::Awake()
{
    if (auto* w = AnchorWidget.get()) {
        Engine::ObjectRef<TweenAnchorAdjust> self(this);
        w->onChange = [self] {
            if (auto* s = self.get()) {
                s->HandleOnDimensionsChanged();
            }
        };
    }
}

void TweenAnchorAdjust::Start()
{
    if (auto* w = AnchorWidget.get()) {
        w->UpdateAnchors();
    }
}

void TweenAnchorAdjust::HandleOnDimensionsChanged()
{
    auto* w = AnchorWidget.get();
    auto* toast = tweenWidget.get();
    if (w && toast) {
        toast->UpdateContainer(w->width(), w->height());
    }
}
