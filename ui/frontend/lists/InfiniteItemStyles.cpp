/*
 * Wires the buttons inside the special row styles to their list and switches their icons. Each
 * button handler goes through a weak reference to its row and then to the row's owner, so a tap
 * does nothing once either is gone.
 */
#include "ui/frontend/lists/InfiniteItemStyles.h"

#include "ui/frontend/lists/InfiniteListPopulator.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UIEventListener.h"

void InfiniteItemButtonScript::Start()
{
    Engine::ObjectRef<InfiniteItemButtonScript> self(this);
    auto report = [self](bool isAssess) {
        if (InfiniteItemButtonScript* me = self.get(); me && me->owner()) {
            // itemDataIndex is read at the tap, not when the handler is set up, since the cell may
            // have been recycled to another position in between.
            me->owner()->ItemButtonClicked(me->itemDataIndex, isAssess);
        }
    };
    if (Engine::GameObject* button = ReportButton.get()) {
        Engine::UIEventListener::Get(button)->onClick = [report](Engine::GameObject*) { report(false); };
    }
    if (Engine::GameObject* button = AssessButton.get()) {
        Engine::UIEventListener::Get(button)->onClick = [report](Engine::GameObject*) { report(true); };
    }
}

void InfiniteItemButtonTextScript::Start()
{
    Engine::ObjectRef<InfiniteItemButtonTextScript> self(this);
    if (Engine::GameObject* button = SetupButton.get()) {
        Engine::UIEventListener::Get(button)->onClick = [self](Engine::GameObject*) {
            if (InfiniteItemButtonTextScript* me = self.get(); me && me->owner()) {
                me->owner()->ItemButtonClicked(me->itemDataIndex, false);
            }
        };
    }
}

void InfiniteItemButtonTextScript::ShowSetupButton(bool value)
{
    if (Engine::GameObject* button = SetupButton.get()) {
        button->SetActive(value);
    }
    if (Engine::GameObject* icon = AccessoryIcon.get()) {
        icon->SetActive(!value);
    }
}

void InfiniteSelectableItemScript::SetIsSelected(bool value)
{
    _IsSelected = value;
    if (Engine::GameObject* icon = SelectedIcon.get()) {
        icon->SetActive(value);
    }
}

// Runs on the first frame, so a selection set before then is cleared.
void InfiniteSelectableItemScript::Start() { SetIsSelected(false); }
