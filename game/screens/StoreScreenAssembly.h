#pragma once
// The store panel's widget tree over the home: backdrop, HOME button, title,
// the two balances with their plus signs, the UPGRADES / COINS / DIAMONDS
// tabs, and two clipped scroll lists of store rows (the specials and the
// packs). The home's store buttons open it on the page they name. Main
// thread. Failure: none; a missing catalogue shows empty lists.

#include "platform/engine/Color.h"

#include <string>
#include <string_view>

namespace Engine {
class GameObject;
class UISprite;
}  // namespace Engine
class HUDScript;
enum class HUDType;
struct HomeServices;

namespace StoreScreenAssembly {

// The lists draw in a panel of their own, above the store's backdrop.
inline constexpr int kListPanelDepth = 2;

// The store's own builders, shared by its screens: a tappable button with a
// caption, and a balance pill (with its plus sign) across the screen's width
// from `from` to `to`, its top `top` units below the screen's top.
Engine::UISprite* TextButton(const std::string& name, Engine::GameObject* parent, const std::string& text,
                             Engine::Color color, int depth, int size = 24);
HUDScript* Balance(const std::string& name, Engine::GameObject* parent, HUDType type, float from, float to,
                   int top = 90);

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
