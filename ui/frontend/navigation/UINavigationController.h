#pragma once
// A stack of panels under the UI root: panels are made from named templates
// (live objects carrying a clipping panel), only the top one shows, and the
// stack goes back one panel, back to a named one, or back to its root, which
// is never popped. Popped panels are destroyed at the end of the frame; the
// returned pointers serve only to tell which panels went. Main thread only.
// Failure: an unknown name or a pop before the root exists is logged with
// the stack's tag and changes nothing.
//
// Invariant: once awake the stack holds at least the root panel, and every
// panel but the top one is inactive.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <any>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
class UIRoot;
}  // namespace Engine

class UINavigationController : public Engine::Component {
public:
    // Scene values.
    std::vector<Engine::ObjectRef<Engine::GameObject>> panelTemplates;
    std::string rootPanelName;

    Engine::GameObject* rootPanel() const { return rootPanel_.get(); }
    Engine::GameObject* topPanel() const;
    std::size_t depth() const { return panels_.size(); }
    Engine::UIRoot* uiRoot() const { return uiRoot_.get(); }
    void SetUIRoot(Engine::UIRoot* root);

    // The made panel, or null when the name has no template.
    Engine::GameObject* PushPanel(std::string_view panelName, const std::any& panelConfigurationPayload = {});
    // The root is never popped: popping with only the root left does nothing.
    Engine::GameObject* PopPanel();
    std::vector<Engine::GameObject*> PopToPanel(std::string_view panelName);
    std::vector<Engine::GameObject*> PopToRootPanel();

    void Awake() override;
    std::string TypeName() const override { return "UINavigationController"; }

private:
    bool AssertPanelName(std::string_view panelName) const;
    bool AssertRootPanel() const;
    Engine::GameObject* PopTop();
    void ShowTop();

    Engine::ObjectRef<Engine::GameObject> rootPanel_;
    std::map<std::string, Engine::ObjectRef<Engine::GameObject>, std::less<>> panelTemplateMap_;
    std::vector<Engine::ObjectRef<Engine::GameObject>> panels_;  // the top is the back
    Engine::ObjectRef<Engine::UIRoot> uiRoot_;
};
