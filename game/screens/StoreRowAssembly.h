#pragma once
// The store row's widget tree, made fresh each time a store list asks for a
// row: a tappable frame as wide as the list with the icon, title, the
// description of each kind, the price button (currency or video mark) and
// the ownership tick, plus the small content icon a bundle shows. Rows drag
// the scroll view they sit in. Main thread. Failure: none.

#include "game/screens/WidgetKit.h"

namespace Engine {
class GameObject;
class UIScrollView;
}  // namespace Engine

namespace StoreRowAssembly {

inline constexpr int kRowHeight = WidgetKit::kThumbRow;
// Over the store's backdrop; the list's own panel orders it above the screen.
inline constexpr int kDepth = 160;

// A row with its StoreItemScript, unbound, at the top of the scene.
Engine::GameObject* BuildRow(Engine::UIScrollView* scrollView);
// One content icon of a bundle, with its PackageItemIconScript.
Engine::GameObject* BuildPackIcon();

}  // namespace StoreRowAssembly
