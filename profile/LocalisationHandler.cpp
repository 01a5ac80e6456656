#include "profile/LocalisationHandler.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/TweenPosition.h"

LocalisationHandler::LocalisationHandler()
{
    RegisterMethod("ShowPanel", [this] { ShowPanel(); });
    RegisterMethod("HidePanel", [this] { HidePanel(); });
    RegisterMethod("disablePanel", [this] { disablePanel(); });
}

void LocalisationHandler::ShowPanel()
{
    // A hide still sliding back would otherwise take the panel down at the
    // end of this slide in.
    DropPendingHide();
    if (Engine::GameObject* panel = popupPanel.get()) {
        panel->SetActive(true);
    }
    if (Engine::TweenPosition* tween = anim.get()) {
        tween->PlayForward();
    }
}

void LocalisationHandler::HidePanel()
{
    Engine::TweenPosition* tween = anim.get();
    if (tween == nullptr) {
        return;
    }
    DropPendingHide();
    // Added before playing: a slide of no length ends inside the play call.
    Engine::ObjectRef<LocalisationHandler> self(this);
    pendingHide_ = tween->AddOnFinished(
        [self] {
            if (LocalisationHandler* handler = self.get()) {
                handler->pendingHide_ = 0;
                handler->disablePanel();
            }
        },
        true);
    tween->PlayReverse();
}

void LocalisationHandler::disablePanel()
{
    if (Engine::GameObject* panel = popupPanel.get()) {
        panel->SetActive(false);
    }
}

void LocalisationHandler::DropPendingHide()
{
    if (pendingHide_ == 0) {
        return;
    }
    if (Engine::TweenPosition* tween = anim.get()) {
        Engine::EventDelegate::Remove(tween->onFinished, pendingHide_);
    }
    pendingHide_ = 0;
}
