/*
 * Turns touches on a row into reports to its list and colours the row's background while it is
 * held. The reports carry itemDataIndex, the position the cell shows at that moment, so a recycled
 * cell speaks for its present row.
 */
#include "ui/frontend/lists/InfiniteItemBehavior.h"

#include "ui/frontend/lists/InfiniteListPopulator.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UISprite.h"

void InfiniteItemBehavior::FindCollider() { thisCollider = GetComponent<Engine::UICollider>(); }

void InfiniteItemBehavior::Start() { FindCollider(); }

void InfiniteItemBehavior::ResetVisibility()
{
    isVisible = true;
    // Before Start has looked the collider up there may be none to switch; the flag is still
    // reset, so the next exit counts as a change.
    if (Engine::UICollider* collider = thisCollider.get()) {
        collider->SetEnabled(true);
    }
}

void InfiniteItemBehavior::OnClick()
{
    if (InfiniteListPopulator* list = owner()) {
        list->itemClicked(itemDataIndex);
    }
}

void InfiniteItemBehavior::OnPress(bool isDown)
{
    if (InfiniteListPopulator* list = owner()) {
        list->itemIsPressed(itemDataIndex, isDown);
    }
    if (Engine::UISprite* background = backgroundSprite.get()) {
        background->SetColor(isDown ? spritePressedColor : spriteColor);
    }
}

void InfiniteItemBehavior::OnDrag(Engine::Vector2 /*delta*/)
{
    // A press that turns into a scroll is no longer a press on this row.
    if (Engine::UISprite* background = backgroundSprite.get()) {
        background->SetColor(spriteColor);
    }
}
