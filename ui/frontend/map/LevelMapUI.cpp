/*
 * Keeps the overlay's level label current and leads back to the menu. Start hooks the close button
 * and the mission message once, and OnEnable redraws at each showing; both the message and
 * OnEnable end in RefreshLabel, which reads the level from GameManager. Closing loads the main
 * menu, hides the map and then deactivates this object.
 */
#include "ui/frontend/map/LevelMapUI.h"

#include "framework/messaging/Messages.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"
#include "run/controller/GameManager.h"
#include "ui/frontend/PopupManager.h"
#include "ui/frontend/map/LevelMap.h"
#include "ui/run/RunUIManager.h"

#include <string>

void LevelMapUI::Start()
{
    if (Engine::GameObject* close = CloseButton.get()) {
        if (auto* button = close->GetComponent<Engine::UIButton>()) {
            Engine::ObjectRef<LevelMapUI> self = this;
            Engine::EventDelegate::Add(button->onClick, [self] {
                if (LevelMapUI* ui = self.get()) {
                    ui->CloseButtonTapped();
                }
            });
        }
    }
    // This callback captures a bare this, so its handle is kept in subscriptions_ and dropped in
    // OnDestroy.
    subscriptions_.push_back(Orvel::MessageBroker::Subscribe(
        Orvel::Messages::UpdateMission, [this](std::string_view, const Orvel::MessageParameters*) {
            // A hidden overlay can ignore the message, because OnEnable rereads the level at the
            // next showing.
            if (gameObject()->activeInHierarchy()) {
                RefreshLabel();
            }
        }));
}

void LevelMapUI::OnEnable()
{
    GameManager* manager = GameManager::instance;
    if (manager) {
        manager->ResetSky();
    }
    RefreshLabel();
    if (PopupManager* popups = PopupManager::Instance) {
        popups->HideLoading();
    }
}

void LevelMapUI::OnDestroy() { subscriptions_.clear(); }

void LevelMapUI::RefreshLabel()
{
    Engine::UILabel* label = LevelLabel.get();
    const GameManager* manager = GameManager::instance;
    if (label && manager) {
        label->SetText("LEVEL " + std::to_string(manager->Level));
    }
}

void LevelMapUI::CloseButtonTapped()
{
    if (RunUIManager* ui = RunUIManager::instance) {
        ui->LoadMainMenu();
    }
    if (LevelMap* map = LevelMap::instance) {
        map->Hide();
        // Back on the home, whose fog is the map's thick one, not the run's.
        map->UpdateFog(GameState::Menu);
    }
    gameObject()->SetActive(false);
}
