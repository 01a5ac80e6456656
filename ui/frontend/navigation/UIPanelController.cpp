/*
 * Keeps the navigation stack and the clipping panel for a pushed panel; Awake looks the panel up
 * on its own object before it calls OnAwake, so an override can already use it.
 */
#include "ui/frontend/navigation/UIPanelController.h"

#include "ui/frontend/navigation/UINavigationController.h"

#include "platform/widgets/UIPanel.h"

void UIPanelController::SetNavigationController(UINavigationController* controller)
{
    navigationController_ = controller;
}

void UIPanelController::SetPanel(Engine::UIPanel* panel) { panel_ = panel; }

void UIPanelController::PopPanel()
{
    if (UINavigationController* stack = navigationController()) {
        stack->PopPanel();
    }
}

void UIPanelController::Awake()
{
    panel_ = GetComponent<Engine::UIPanel>();
    OnAwake();
}
