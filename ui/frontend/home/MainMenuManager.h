#pragma once
// The title menu's switch between its two widgets: the partner's ad widget
// or the minigame widget, chosen once on the first frame. Nothing reads the
// instance yet. Main thread; missing widgets are skipped.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

class MainMenuManager : public Engine::Component {
public:
    static inline MainMenuManager* instance = nullptr;

    bool isZenkoAd = false;
    Engine::ObjectRef<Engine::GameObject> ZenkoAdWidget;
    Engine::ObjectRef<Engine::GameObject> MinigameWidget;

    void Start() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "MainMenuManager"; }
};
