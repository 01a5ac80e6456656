#pragma once
// The tag on each of the HUD's panels that lets the interface find a panel by
// kind (RunUIManager::getPanel). No behaviour. Main thread. Failure: none; a
// missing widget reference is simply null.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {
class UIPanel;
}

enum class PanelType { ItemPanel = 0, PausePanel = 1, GameOverPanel = 2, GamePanel = 3, MainPanel = 4, DailyChallengePanel = 5 };

class GameHUDPanel : public Engine::Component {
public:
    using PanelType = ::PanelType;

    PanelType HudPanelType = PanelType::ItemPanel;
    Engine::ObjectRef<Engine::UIPanel> HUDPanel;
    // The interface controller's spelling of the kind: the same field.
    PanelType& panelType = HudPanelType;

    std::string TypeName() const override { return "GameHUDPanel"; }
};
