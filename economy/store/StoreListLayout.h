#pragma once
// Where the store's lists put their table: its top-left corner at the top
// left of the scroll panel's clip region, so the first row shows under the
// panel's top edge and rows span its width. The table lays its children out
// from that corner downwards. Main thread. Failure: missing parts are skipped.

namespace Engine {
class UIScrollView;
class UITable;
}  // namespace Engine

namespace StoreListLayout {

// The clip region's width, in UI units; 0 without a clipping panel.
int ClipWidth(const Engine::UIScrollView* scrollView);
// Places the table by the clip region, re-lays it out and resets the scroll.
void PlaceTable(Engine::UIScrollView* scrollView, Engine::UITable* table);

}  // namespace StoreListLayout
