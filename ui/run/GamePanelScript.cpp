/*
 * Hooks the pause button's click to PauseButtonTapped, which hands the tap to the current
 * RunUIManager, looked up at each tap rather than kept from Start.
 */
#include "ui/run/GamePanelScript.h"

#include "ui/run/RunUIManager.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UIButton.h"

void GamePanelScript::Start()
{
    Engine::GameObject* pause = PauseButton.get();
    if (!pause) {
        return;
    }
    if (auto* button = pause->GetComponent<Engine::UIButton>()) {
        Engine::EventDelegate::Add(button->onClick, [this] { PauseButtonTapped(); });
    }
}

void GamePanelScript::PauseButtonTapped()
{
    if (RunUIManager* ui = RunUIManager::instance) {
        ui->PauseButtonTapped();
    }
}
