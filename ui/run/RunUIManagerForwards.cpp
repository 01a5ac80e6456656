// The interface's small effects (coconut, unlock, any particle object) and
// the forwards through which the run core and other screens open pages of
// the home screen. A page without a screen yet is a logged no-op. The rest
// of the class is in RunUIManager.cpp.

#include "ui/run/RunUIManager.h"

#include "ui/run/RunUILinks.h"
#include "ui/run/TimeLineHUD.h"

#include "framework/util/Util.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "profile/PlayerProfile.h"
#include "ui/run/GameOverPanelScript.h"

#include <string>

namespace {

// The Facebook gift popup is offered at most this often before it rests.
constexpr int kMaxFacebookGiftShows = 2;

void Restart(Engine::GameObject& go)
{
    go.SetActive(false);
    go.SetActive(true);
}

IRunHome* Home(std::string_view forward)
{
    IRunHome* home = RunUILinks::home.get();
    if (!home) {
        Engine::Debug::LogWarning(std::string("[RunUIManager] no home screen for ") + std::string(forward));
    }
    return home;
}

}  // namespace

// ---------------------------------------------------------------- effects

bool RunUIManager::isCoconutShowing() const
{
    const Engine::GameObject* fx = CoconutFX.get();
    return fx && fx->activeSelf();
}

void RunUIManager::ShowCoconutFX(bool value)
{
    Engine::GameObject* fx = CoconutFX.get();
    if (!fx) {
        return;
    }
    fx->SetActive(value);
    if (!value) {
        return;
    }
    for (Engine::Transform* child : fx->transform().children()) {
        Restart(*child->gameObject());
        break;  // the burst is the first child
    }
}

void RunUIManager::ShowUnlockFX()
{
    Engine::GameObject* fx = PurchaseFX.get();
    if (!fx) {
        return;
    }
    Engine::Transform* parent = fx->transform().parent();
    if (parent && !parent->gameObject()->activeSelf()) {
        parent->gameObject()->SetActive(true);
        return;
    }
    Restart(*fx);
}

void RunUIManager::ShowParticleEffect(Engine::GameObject* go, bool value)
{
    if (go) {
        go->SetActive(value);
    }
}

// ---------------------------------------------------------------- forwards

void RunUIManager::GoToStoreItem(std::string_view id)
{
    if (IRunHome* home = Home("GoToStoreItem")) {
        home->ShowStoreItem(id);
    }
}

void RunUIManager::ShowSpecialOfferScreen()
{
    if (IRunHome* home = Home("ShowSpecialOfferScreen")) {
        home->ShowOffers();
    }
}

void RunUIManager::ShowMissions()
{
    if (IRunHome* home = Home("ShowMissions")) {
        home->ShowMissions();
    }
}

void RunUIManager::ShowFBGift()
{
    if (IRunHome* home = Home("ShowFBGift")) {
        home->ShowFacebookGift();
    }
}

void RunUIManager::ShowSpecials()
{
    if (IRunHome* home = Home("ShowSpecials")) {
        home->ShowSpecials();
    }
}

void RunUIManager::ShowCoinStore()
{
    if (IRunHome* home = Home("ShowCoinStore")) {
        home->ShowCoinStore();
    }
}

// The scene's panel when it has one, else the leaderboard screen the result
// screen opens.
void RunUIManager::ShowLeaderboard()
{
    if (Engine::GameObject* panel = LeaderboardPanel.get()) {
        panel->SetActive(true);
    } else if (GameOverPanelScript::showLeaderboard) {
        GameOverPanelScript::showLeaderboard();
    } else {
        Engine::Debug::LogWarning("[RunUIManager] no leaderboard screen to show");
    }
}

void RunUIManager::ReloadMainMenuButtons()
{
    if (IRunHome* home = Home("ReloadMainMenuButtons")) {
        home->ReloadMainMenu();
    }
}

void RunUIManager::MainMenuPlayTapped()
{
    if (IRunHome* home = Home("MainMenuPlayTapped")) {
        home->StartButtonTapped();
    }
}

void RunUIManager::ShowMissionMap()
{
    Engine::GameObject* menu = MainMenu.get();
    if (menu && menu->activeInHierarchy()) {
        if (IRunHome* home = Home("ShowMissionMap")) {
            home->ShowAllButtons(false);
        }
    }
    if (Engine::GameObject* map = MapScreen.get()) {
        if (!map->activeSelf()) {
            map->SetActive(true);
        }
    } else {
        Engine::Debug::LogWarning("[RunUIManager] no map screen to show");
    }
}

void RunUIManager::ShowDailyRewardItem(std::string_view itemId, int value)
{
    if (IRunPopups* popups = RunUILinks::popups.get()) {
        popups->ShowDailyReward(itemId, value, false);
    }
}

// On prime run counts only: the Facebook gift while an outfit is to be won
// that way (twice at most), else the rate-us popup until the game is rated.
void RunUIManager::ShowFBConnectPopup(const std::function<void()>& callback)
{
    const int runs = PlayerProfile::RunsTotal();
    if (runs <= 0 || !Orvel::Util::IsPrime(runs)) {
        return;
    }
    const FacebookHooks& hooks = facebookHooks;
    if (hooks.outfitUnlockableWithFB && hooks.outfitUnlockableWithFB() && hooks.showFacebookGift &&
        PlayerProfile::FBGiftShownCount() < kMaxFacebookGiftShows) {
        hooks.showFacebookGift(callback);
        PlayerProfile::SetFBGiftShownCount(PlayerProfile::FBGiftShownCount() + 1);
    } else if (!PlayerProfile::IsAppRated() && hooks.showRateUs) {
        PlayerProfile::SetFBGiftShownCount(0);
        hooks.showRateUs(callback);
    } else if (callback) {
        callback();
    }
}
