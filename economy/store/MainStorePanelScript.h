#pragma once
// The store panel over the home: the in-app store screen and the wardrobe
// screen take turns on it, the pack tabs can open over the wardrobe, and
// its home button steps back (from packs to the wardrobe below them, else
// to UPGRADES) before it closes the panel. Showing it covers the home;
// hiding it saves the mission record and gives the home back. Main thread.
// Failure: none; a screen the scene lacks is skipped.

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <functional>
#include <memory>

namespace Engine {
class GameObject;
class UIWidget;
}  // namespace Engine
class GameElement;
class StorePanelScript;

class MainStorePanelScript : public Engine::Component {
public:
    static inline MainStorePanelScript* instance = nullptr;

    Engine::ObjectRef<Engine::GameObject> HomeButton;
    Engine::ObjectRef<Engine::GameObject> MeStoreScreen;
    Engine::ObjectRef<StorePanelScript> InAppStoreScreen;
    Engine::ObjectRef<Engine::UIWidget> BG;
    // The backdrop's look behind each screen.
    Engine::Color SpecialsBg{0.04f, 0.05f, 0.1f, 1.0f};
    Engine::Color CharacterStoreBG{0.06f, 0.04f, 0.12f, 1.0f};
    // Opens the wardrobe screen at an element ("character" or "frisbee");
    // unset until the wardrobe screen is in the scene.
    std::function<void(const std::shared_ptr<GameElement>&)> showGameElement;

    void ShowInAppStore();
    void ShowMeStore();
    void ShowMeStoreWithItem(const std::shared_ptr<GameElement>& element);
    void ShowCoinStore(bool shouldHideMeStore, bool isMirsel);
    void HomeButtonTapped();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "MainStorePanelScript"; }

private:
    void SetBackground(Engine::Color colour);
    void ShowInApp(bool value);
};
