#pragma once
// The wardrobe screen of the store panel: the characters tab (the outfit
// carousel) and the boards tab (the board screen, whose figure is the
// wardrobe's own), with the two balances whose buttons open the pack tabs
// over this screen. Without a board screen the boards tab stays hidden.
// Main thread. Failure: none; a tab the scene lacks is skipped, and an
// element of another type opens nothing.

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <functional>
#include <memory>

namespace Engine {
class GameObject;
class UIButton;
}  // namespace Engine
class GameElement;
class BoardSwitcher;
class HUDScript;
class PlayerBoard;
class WardRobeSwitcher;

class MeStorePanelScript : public Engine::Component {
public:
    Engine::ObjectRef<Engine::GameObject> CharactersButton;
    Engine::ObjectRef<Engine::GameObject> BoardsButton;
    Engine::ObjectRef<Engine::UIButton> btn_Characters;
    Engine::ObjectRef<Engine::UIButton> btn_Boards;
    Engine::ObjectRef<Engine::GameObject> CharactersScreen;
    Engine::ObjectRef<Engine::GameObject> BoardsScreen;
    Engine::Color SelectedColor{0.95f, 0.65f, 0.15f, 1.0f};
    Engine::Color UnSelectedColor{0.2f, 0.25f, 0.4f, 1.0f};
    Engine::ObjectRef<WardRobeSwitcher> wRobeSwitcher;
    Engine::ObjectRef<HUDScript> CoinHUD;
    Engine::ObjectRef<HUDScript> MirselHUD;
    Engine::ObjectRef<Engine::GameObject> CharacterPanel;
    Engine::ObjectRef<Engine::GameObject> CoinStoreButton;
    Engine::ObjectRef<Engine::GameObject> MirselStoreButton;
    Engine::ObjectRef<BoardSwitcher> bSwitcher;
    // The board under the wardrobe's figure, handed to the board screen as
    // its tab opens; unset: the board screen shows no figure.
    std::function<PlayerBoard*()> storePlayerBoard;

    void ShowCharacters();
    void ShowBoards();
    void ShowGameElement(const std::shared_ptr<GameElement>& element);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "MeStorePanelScript"; }
};
