/*
 * Ties one button to the game service's login and achievements view. A tap by a signed-in player
 * opens the view at once; otherwise it starts a login, and the answer comes back through the
 * subscription taken in Awake. ShowView carries the tap's wish across that wait, so a login nobody
 * asked for here updates the button and the profile but opens nothing.
 */
#include "ui/frontend/social/AchievementConnectScript.h"

#include "framework/startup/Etcetera.h"
#include "profile/PlayerProfile.h"
#include "server/social/GameHubManager.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"

void AchievementConnectScript::Awake()
{
    if (auto* button = ConnectButton ? ConnectButton->GetComponent<Engine::UIButton>() : nullptr) {
        Engine::EventDelegate::Add(button->onClick, [this] { ConnectButtonTapped(); });
    }
    Engine::ObjectRef<AchievementConnectScript> self(this);
    // The callback holds an object reference instead of a bare this, so an answer that finds the
    // component gone is dropped.
    loginSubscription_ = GameHubManager::GooglePlay().AddOnLogin([self](bool ok, const std::string& error) {
        if (AchievementConnectScript* me = self.get()) {
            me->HandleGCOnLogin(ok, error);
        }
    });
}

void AchievementConnectScript::OnDestroy() { GameHubManager::GooglePlay().RemoveOnLogin(loginSubscription_); }

void AchievementConnectScript::UpdateGameCenterButtonInSettings()
{
    if (Engine::GameObject* button = ConnectButton.get()) {
        button->SetActive(true);
        EnableConnectButton(GameHubManager::IsLoggedIn());
    }
}

void AchievementConnectScript::ConnectButtonTapped()
{
    if (!GameHubManager::Online()) {
        Etcetera::ShowAlert("No Internet", "Please check the internet connection and try again.", "Ok");
        return;
    }
    if (GameHubManager::IsLoggedIn()) {
        GameHubManager::GooglePlay().ShowAchievementsView();
        return;
    }
    GameHubManager::SetIgnoreGameCenter(false);
    // Set before the login starts, so that even an answer given inside the call finds it.
    ShowView = true;
    GameHubManager::GooglePlay().LoginForState({});
}

void AchievementConnectScript::HandleGCOnLogin(bool success, const std::string& /*error*/)
{
    UpdateGameCenterButtonInSettings();
    if (!success) {
        return;
    }
    PlayerProfile::SetIsGameHubConnected(true);
    if (ShowView) {
        // Used up before the view opens; a later login then does not open it again.
        ShowView = false;
        GameHubManager::GooglePlay().ShowAchievementsView();
    }
}

void AchievementConnectScript::EnableConnectButton(bool value)
{
    if (auto* button = ConnectButton ? ConnectButton->GetComponent<Engine::UIButton>() : nullptr) {
        button->SetIsEnabled(value);
    }
}
