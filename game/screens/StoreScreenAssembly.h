#pragma once
// The store panel's widget tree over the home: backdrop, HOME button, title,
// the two balances with their plus signs, the UPGRADES / COINS / DIAMONDS
// tabs, and two clipped scroll lists of store rows (the specials and the
// packs). The home's store buttons open it on the page they name. Main
// thread. Failure: none; a missing catalogue shows empty lists.

#include <string_view>

namespace Engine {
class GameObject;
}  // namespace Engine
struct HomeServices;

namespace StoreScreenAssembly {

// The lists draw in a panel of their own, above the store's backdrop.
inline constexpr int kListPanelDepth = 2;

// Builds the panel under `uiRoot` and returns it, inactive; its
// MainStorePanelScript is on the returned object.
Engine::GameObject* Build(Engine::GameObject* uiRoot);
// Lets the home's store buttons, its specials and coin entries and its
// item links open the panel.
void FillHomeSeams(HomeServices& services, Engine::GameObject* panel);
// Opens the panel on a page: "inapp", "coins", "mirsels" or "me" (the
// wardrobe, else the in-app store while there is none).
void Open(Engine::GameObject* panel, std::string_view page);

}  // namespace StoreScreenAssembly
