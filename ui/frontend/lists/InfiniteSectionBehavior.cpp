/*
 * Readies a section header cell at start by caching its collider and normalising its scale.
 */
#include "ui/frontend/lists/InfiniteSectionBehavior.h"

#include "ui/frontend/lists/InfiniteListPopulator.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIScrollView.h"

void InfiniteSectionBehavior::Start()
{
    thisCollider = GetComponent<Engine::UICollider>();
    // Only the cell's own scale is reset; scaling from its parents still applies.
    transform().SetLocalScale({1.0f, 1.0f, 1.0f});
}
