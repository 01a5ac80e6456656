#pragma once
// The store's in-app screen: an UPGRADES tab (the specials list) and a STORE
// tab listing the coin packs or the mirsel packs, with the two balances.
// Showing the screen always lands on UPGRADES; a pack tab shows the plus
// sign of the other currency's balance only. Main thread. Failure: none;
// every scene part is optional.

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {
class GameObject;
class UIButton;
class UILabel;
}  // namespace Engine
class CoinsPanelScript;
class HUDScript;

class StorePanelScript : public Engine::Component {
public:
    static constexpr const char* kUpgradesTitle = "UPGRADES";
    static constexpr const char* kStoreTitle = "STORE";

    Engine::ObjectRef<Engine::GameObject> UpgradesButton;
    Engine::ObjectRef<Engine::GameObject> InAppStoreButton;
    Engine::ObjectRef<Engine::GameObject> DiamondsStoreButton;
    Engine::ObjectRef<Engine::UIButton> btn_Characters;
    Engine::ObjectRef<Engine::UIButton> btn_Specials;
    Engine::ObjectRef<Engine::UILabel> HeaderLabel;
    Engine::ObjectRef<Engine::GameObject> UpgradesScreen;
    Engine::ObjectRef<CoinsPanelScript> InAppsScreen;
    Engine::Color UnSelectedColor{0.2f, 0.25f, 0.4f, 1.0f};
    Engine::Color SelectedColor{0.95f, 0.65f, 0.15f, 1.0f};
    Engine::ObjectRef<HUDScript> CoinHUD;
    Engine::ObjectRef<HUDScript> MirselHUD;
    bool showTabs = true;

    void UpgradesButtonTapped();
    void InAppStoreButtonTapped(Engine::GameObject* tapped);
    void GoToCoinStore() { InAppStoreButtonTapped(InAppStoreButton.get()); }
    void GoToDiamondStore() { InAppStoreButtonTapped(DiamondsStoreButton.get()); }
    void GoToUpgradesStore() { UpgradesButtonTapped(); }
    // The pack list is showing.
    bool isInCoinStore() const;
    void ResetButtons();
    static void ChangeButtonColor(Engine::UIButton* button, Engine::Color colour);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "StorePanelScript"; }
};
