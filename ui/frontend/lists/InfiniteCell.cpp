/*
 * Tracks whether a cell still shows in its list's window. While the list moves, Update compares
 * the label's visibility with the last known state, and a change switches the collider. On
 * leaving, the cell also starts the owner's ItemIsInvisible routine, which is what drives the
 * recycling.
 */
#include "ui/frontend/lists/InfiniteCell.h"

#include "ui/frontend/lists/InfiniteListPopulator.h"
#include "ui/frontend/lists/ReusableScrollView.h"

#include "platform/widgets/UICollider.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIScrollView.h"

InfiniteListPopulator* InfiniteCell::owner() const
{
    if (InfiniteListPopulator* populator = listPopulator.get()) {
        return populator;
    }
    return reusableScrollView.get();
}

void InfiniteCell::Update()
{
    // Only a list moving along its axis can push a cell out of the window.
    const InfiniteListPopulator* list = owner();
    if (list != nullptr && list->IsMovingAlongAxis()) {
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
    // The report carries the pool slot, not the list position, because the slot stays the same
    // when the cell is rebound.
    if (!visible) {
        if (InfiniteListPopulator* list = owner()) {
            StartCoroutine(list->ItemIsInvisible(itemNumber));
        }
    }
}
