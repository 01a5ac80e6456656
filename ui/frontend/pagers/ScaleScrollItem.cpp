/*
 * Scales an item every frame by its sideways offset. Start searches the parents once for the
 * scroll view and the cell width, and Update works from those cached values and the item's
 * original scale.
 */
#include "ui/frontend/pagers/ScaleScrollItem.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UIGrid.h"
#include "platform/widgets/UIScrollView.h"

#include <algorithm>
#include <cmath>

void ScaleScrollItem::Start()
{
    downScale = 0.2f;
    m_ThisTransform = &transform();
    m_CachedLocalScale = transform().localScale();
    // Climbs to the root, keeping the nearest scroll view; a cellWidth already above 0 keeps the
    // grids from being read.
    for (Engine::Transform* t = transform().parent(); t; t = t->parent()) {
        if (!mParentTransform && t->gameObject()->GetComponent<Engine::UIScrollView>()) {
            mParentTransform = t;
        }
        if (cellWidth <= 0.0f) {
            if (const auto* grid = t->gameObject()->GetComponent<Engine::UIGrid>()) {
                cellWidth = grid->cellWidth;
                m_ScaleAnimationArea = grid->cellWidth;
            }
        }
    }
}

void ScaleScrollItem::Update()
{
    if (!mParentTransform || m_ScaleAnimationArea <= 0.0f) {
        return;
    }
    const float x = std::clamp(std::abs(transform().localPosition().x + mParentTransform->localPosition().x), 0.0f,
                               m_ScaleAnimationArea);
    // With a cell of 200 and a downScale of 0.2, an offset of 0 gives 1, 100 gives 0.9 and 200
    // gives 0.8.
    transform().SetLocalScale(m_CachedLocalScale * ((m_ScaleAnimationArea - x * downScale) / m_ScaleAnimationArea));
}
