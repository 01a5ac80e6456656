/*
 * Start activates one of the two widgets and leaves the other's state alone; OnDestroy clears only
 * its own registration.
 */
#include "ui/frontend/home/MainMenuManager.h"

void MainMenuManager::Start()
{
    instance = this;
    Engine::GameObject* shown = isZenkoAd ? ZenkoAdWidget.get() : MinigameWidget.get();
    if (shown) {
        shown->SetActive(true);
    }
}

void MainMenuManager::OnDestroy()
{
    if (instance == this) {
        instance = nullptr;
    }
}
