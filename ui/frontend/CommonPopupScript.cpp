/*
 * Adds the negative button to the base popup's binding and answers false when it is tapped.
 */
#include "ui/frontend/CommonPopupScript.h"

#include "platform/widgets/UIEventListener.h"

void CommonPopupScript::BindButtons()
{
    if (bound_) {
        return;
    }
    SingleButtonPopupScript::BindButtons();
    if (!NegativeButton) {
        return;
    }
    bound_ = true;
    // The listener holds a checked reference, so a tap after the popup is destroyed does nothing.
    Engine::ObjectRef<CommonPopupScript> self(this);
    Engine::UIEventListener::Get(NegativeButton.get())->onClick = [self](Engine::GameObject* go) {
        if (self) {
            self->CancelButtonTapped(go);
        }
    };
}

void CommonPopupScript::CancelButtonTapped(Engine::GameObject*)
{
    Answer(false);
}
