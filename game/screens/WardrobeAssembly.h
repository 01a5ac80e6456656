#pragma once
// The wardrobe screen's widget tree on the store panel: title, balances whose
// buttons open the pack tabs over it, the CHARACTERS tab (and the boards
// tab, hidden until an item link asks), the outfit carousel in a clipped
// window, and the details panel with the name, price or unlock state and
// the buy and free buttons. Main thread. Failure: none.

namespace Engine {
class GameObject;
}  // namespace Engine

namespace WardrobeAssembly {

// Builds the screen under the store panel, inactive; its MeStorePanelScript
// is on the returned object.
Engine::GameObject* Build(Engine::GameObject* storePanel);

}  // namespace WardrobeAssembly
