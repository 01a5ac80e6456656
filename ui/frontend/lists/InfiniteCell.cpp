#include "ui/frontend/lists/InfiniteCell.h"

#include "ui/frontend/lists/InfiniteListPopulator.h"

#include "platform/widgets/UICollider.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIScrollView.h"

void InfiniteCell::Update()
{
    // Only a moving list can push a cell out of the window.
    InfiniteListPopulator* owner = listPopulator.get();
    if (owner != nullptr && owner->draggablePanel && owner->draggablePanel->currentMomentum().y != 0.0f) {
        CheckVisibilty();
    }
}

bool InfiniteCell::verifyVisibility() const
{
    const Engine::UIPanel* window = panel.get();
    return window != nullptr && window->IsVisible(label.get());
}

void InfiniteCell::CheckVisibilty()
{
    if (!panel) {
        return;
    }
    const bool visible = verifyVisibility();
    if (visible == isVisible) {
        return;
    }
    isVisible = visible;
    if (Engine::UICollider* collider = thisCollider.get()) {
        collider->SetEnabled(visible);
    }
    if (!visible) {
        if (InfiniteListPopulator* owner = listPopulator.get()) {
            StartCoroutine(owner->ItemIsInvisible(itemNumber));
        }
    }
}
