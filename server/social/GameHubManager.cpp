/*
 * Gives static access to a single hub, made when something first asks for it, and keeps the switch
 * for ignoring the game center in local storage. Calls go straight through to the hub, apart from
 * Login, which checks the conditions first.
 */
#include "server/social/GameHubManager.h"

#include "framework/storage/LocalStorage.h"
#include "framework/util/Util.h"

std::unique_ptr<GameHub::GooglePlayGame>& GameHubManager::Slot()
{
    static std::unique_ptr<GameHub::GooglePlayGame> hub;
    return hub;
}

GameHub::GooglePlayGame& GameHubManager::GooglePlay()
{
    if (!Slot()) {
        Slot() = std::make_unique<GameHub::GooglePlayGame>();
    }
    return *Slot();
}

void GameHubManager::ResetForTests()
{
    Slot().reset();
    reachable = nullptr;
}

bool GameHubManager::Online() { return reachable ? reachable() : Orvel::Util::IsInternetReachable(); }

bool GameHubManager::IsLoggedIn() { return GooglePlay().IsLoggedIn(); }

void GameHubManager::Login(GameHub::IGameHub::StateCallback callback)
{
    // The connection is tested first, so an offline call does not even create the hub.
    if (!Online() || IsLoggedIn()) {
        return;
    }
    // Reached only when a sign-in is really attempted; a refused call leaves the stored switch as
    // it was.
    SetIgnoreGameCenter(false);
    GooglePlay().LoginForState(std::move(callback));
}

void GameHubManager::UnlockAchievement(std::string_view achievementId) { GooglePlay().UnlockAchievement(achievementId); }

bool GameHubManager::IgnoreGameCenter() { return LocalStorage::Instance().GetBoolOrDefault(kIgnoreGameCenterKey); }

void GameHubManager::SetIgnoreGameCenter(bool value) { LocalStorage::Instance().SetBool(kIgnoreGameCenterKey, value); }
