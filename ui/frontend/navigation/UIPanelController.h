#pragma once
// The base of a navigable panel's own component: it knows the stack that
// pushed it and its clipping panel, and hears the payload it was pushed
// with. Main thread only. Nothing fails: without a stack, PopPanel does
// nothing.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <any>
#include <string>

namespace Engine {
class UIPanel;
}
class UINavigationController;

class UIPanelController : public Engine::Component {
public:
    UINavigationController* navigationController() const { return navigationController_.get(); }
    void SetNavigationController(UINavigationController* controller);
    Engine::UIPanel* panel() const { return panel_.get(); }
    void SetPanel(Engine::UIPanel* panel);

    virtual void OnPanelPushed(const std::any& panelConfigurationPayload) { (void)panelConfigurationPayload; }
    virtual void OnAwake() {}

    void PopPanel();

    void Awake() override;
    std::string TypeName() const override { return "UIPanelController"; }

private:
    Engine::ObjectRef<UINavigationController> navigationController_;
    Engine::ObjectRef<Engine::UIPanel> panel_;
};
