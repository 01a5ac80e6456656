/*
 * Places a store list's table from its scroll panel's base clip region, accepting null parts.
 * Placement runs in a fixed order: reset the scroll, move the table, lay out its rows, reset
 * again.
 */
#include "economy/store/StoreListLayout.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UITable.h"

namespace StoreListLayout {

int ClipWidth(const Engine::UIScrollView* scrollView)
{
    const Engine::UIPanel* panel = scrollView ? scrollView->panel() : nullptr;
    return panel ? static_cast<int>(panel->baseClipRegion.width) : 0;
}

void PlaceTable(Engine::UIScrollView* scrollView, Engine::UITable* table)
{
    if (scrollView) {
        scrollView->ResetPosition();
    }
    if (!table) {
        return;
    }
    if (const Engine::UIPanel* panel = scrollView ? scrollView->panel() : nullptr) {
        // The height decides where the first row stands; the width only how wide rows are.
        const Engine::ClipRegion& clip = panel->baseClipRegion;
        // The clip's x and y are its centre, so a 400 by 600 region centred on 0, 0 puts the table
        // at -200, 300.
        table->transform().SetLocalPosition({clip.x - clip.width * 0.5f, clip.y + clip.height * 0.5f, 0.0f});
    }
    table->Reposition();
    if (scrollView) {
        scrollView->ResetPosition();
    }
}

}  // namespace StoreListLayout
