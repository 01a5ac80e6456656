/*
 * Runs panel navigation as a stack whose back is the visible panel. Awake indexes the templates by
 * name and pushes the root; PushPanel copies a template, hides the old top and tells the new
 * panel's controller. The pop methods share PopTop, which removes without revealing, and call
 * ShowTop once at the end, so panels passed over on the way down are not activated.
 */
#include "ui/frontend/navigation/UINavigationController.h"

#include "ui/frontend/navigation/UIPanelController.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIRoot.h"

#include <algorithm>

void UINavigationController::SetUIRoot(Engine::UIRoot* root) { uiRoot_ = root; }

Engine::GameObject* UINavigationController::topPanel() const
{
    return panels_.empty() ? nullptr : panels_.back().get();
}

void UINavigationController::Awake()
{
    uiRoot_ = GetComponent<Engine::UIRoot>();
    // Only panels can be navigated to.
    std::erase_if(panelTemplates, [](const Engine::ObjectRef<Engine::GameObject>& t) {
        return !t || !t->GetComponent<Engine::UIPanel>();
    });
    for (const auto& t : panelTemplates) {
        // When two templates share a name, the later one replaces the earlier.
        panelTemplateMap_[t->name()] = t;
    }
    // Comes last because PushPanel needs both the template map and uiRoot_.
    PushPanel(rootPanelName);
}

bool UINavigationController::AssertPanelName(std::string_view panelName) const
{
    const auto it = panelTemplateMap_.find(panelName);
    if (panelName.empty() || it == panelTemplateMap_.end() || !it->second) {
        Engine::Debug::LogError("[UINavigationController] Unable to find panel: '" + std::string(panelName) + "'");
        return false;
    }
    return true;
}

bool UINavigationController::AssertRootPanel() const
{
    if (!rootPanel_) {
        Engine::Debug::LogError("[UINavigationController] No root panel found.");
        return false;
    }
    return true;
}

Engine::GameObject* UINavigationController::PushPanel(std::string_view panelName, const std::any& payload)
{
    if (!AssertPanelName(panelName)) {
        return nullptr;
    }
    const Engine::GameObject& tmpl = *panelTemplateMap_.find(panelName)->second;
    Engine::Transform* parent = uiRoot_ ? &uiRoot_->transform() : &transform();
    Engine::GameObject* panel = Engine::Instantiate(tmpl, parent);
    if (!panel) {
        return nullptr;
    }
    // PopToPanel finds panels by this name, so the copy has to carry the template's key.
    panel->SetName(std::string(panelName));
    panel->SetActive(true);
    // The old top must be hidden before the new panel is added, since topPanel reads the back of
    // the stack. The first panel has nothing to hide and becomes the root.
    if (!rootPanel_) {
        rootPanel_ = panel;
    } else if (Engine::GameObject* top = topPanel()) {
        top->SetActive(false);
    }
    panels_.emplace_back(panel);
    // Called once the panel is on the stack, so the controller already finds itself on top.
    if (auto* controller = panel->GetComponent<UIPanelController>()) {
        controller->SetNavigationController(this);
        controller->OnPanelPushed(payload);
    }
    return panel;
}

Engine::GameObject* UINavigationController::PopTop()
{
    Engine::GameObject* top = topPanel();
    // Needs a stack that is not empty; the callers make sure of more than one panel, which also
    // protects the root.
    panels_.pop_back();
    if (top) {
        Engine::Destroy(top);
    }
    return top;
}

void UINavigationController::ShowTop()
{
    if (Engine::GameObject* top = topPanel()) {
        top->SetActive(true);
    }
}

Engine::GameObject* UINavigationController::PopPanel()
{
    if (!AssertRootPanel() || panels_.size() < 2) {
        return nullptr;
    }
    Engine::GameObject* popped = PopTop();
    ShowTop();
    return popped;
}

std::vector<Engine::GameObject*> UINavigationController::PopToPanel(std::string_view panelName)
{
    std::vector<Engine::GameObject*> popped;
    if (!AssertPanelName(panelName) || !AssertRootPanel()) {
        return popped;
    }
    // Pops from the top until the name matches: with root, A, B, C and the name A, it returns C,
    // B. A name that has a template but is not on the stack takes it back to the root.
    while (panels_.size() > 1) {
        Engine::GameObject* top = topPanel();
        if (top && top->name() == panelName) {
            break;
        }
        popped.push_back(PopTop());
    }
    ShowTop();
    return popped;
}

std::vector<Engine::GameObject*> UINavigationController::PopToRootPanel()
{
    std::vector<Engine::GameObject*> popped;
    while (panels_.size() > 1) {
        popped.push_back(PopTop());
    }
    ShowTop();
    return popped;
}
