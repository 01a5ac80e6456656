// The home's steps around a run's start that the scene binds or that every
// showing repeats: the mission card before play, and the player's look kept
// in step with rentals. The rest of the panel is in MainPanelScript.cpp.

#include "ui/frontend/home/MainPanelScript.h"

#include "profile/GameElement.h"
#include "profile/PlayerProfile.h"
#include "run/controller/GameManager.h"
#include "ui/run/RunUIManager.h"

void MainPanelScript::DispPopupOrStart()
{
    // The card's rule is the one a replay from the result follows.
    RunUIManager* ui = RunUIManager::instance;
    if (!ui || !ui->ShowAnimatedMissionsThen([this] { StartGame(); })) {
        StartGame();
    }
}

void MainPanelScript::RefreshPlayerLook()
{
    GameElement::CheckAndUpdateCharacterRentStatus();
    GameElement::CheckAndUpdateBoardRentStatus();
    GameManager* manager = GameManager::instance;
    if (manager && manager->avatar()) {
        manager->UpdatePlayerOutfit(PlayerProfile::CurrentOutfit(), PlayerProfile::CurrentBoard());
    }
}
