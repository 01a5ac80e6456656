#pragma once
// The map's 2D overlay: the chosen level's label and the close button that
// leads back to the home screen. It refreshes its label on "//mission/update"
// while it shows. Main thread only; a missing label or button is skipped.

#include "framework/messaging/MessageBroker.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UILabel.h"

#include <vector>

class LevelMapUI : public Engine::Component {
public:
    Engine::ObjectRef<Engine::GameObject> CloseButton;
    Engine::ObjectRef<Engine::UILabel> LevelLabel;

    void CloseButtonTapped();

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "LevelMapUI"; }

private:
    void RefreshLabel();

    std::vector<Orvel::Subscription> subscriptions_;
};
