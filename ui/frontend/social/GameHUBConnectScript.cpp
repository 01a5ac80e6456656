/*
 * Keeps the connect button, its icon and the achievements panel in step with the hub's sign-in
 * state. A tap either asks for a sign-in, whose outcome comes back through the login subscription,
 * or signs out directly. The two subscriptions made in Awake lead to
 * UpdateGameCenterButtonInSettings, which rereads GameHubManager::IsLoggedIn instead of keeping a
 * copy of the state. HandleGCOnLogin also records the outcome in PlayerProfile.
 */
#include "ui/frontend/social/GameHUBConnectScript.h"

#include "ui/frontend/social/AchievementConnectScript.h"

#include "framework/startup/Etcetera.h"
#include "profile/PlayerProfile.h"
#include "server/social/GameHubManager.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"

using GameHub::GameHubState;

void GameHUBConnectScript::Awake()
{
    if (auto* button = ConnectButton ? ConnectButton->GetComponent<Engine::UIButton>() : nullptr) {
        Engine::EventDelegate::Add(button->onClick, [this] { ConnectButtonTapped(); });
    }
    // The hub's handlers hold this reference and resolve it at each call, so a call that gets null
    // from it does nothing.
    Engine::ObjectRef<GameHUBConnectScript> self(this);
    GameHub::GooglePlayGame& hub = GameHubManager::GooglePlay();
    loginSubscription_ = hub.AddOnLogin([self](bool ok, const std::string& error) {
        if (GameHUBConnectScript* me = self.get()) {
            me->HandleGCOnLogin(ok, error);
        }
    });
    logoutSubscription_ = hub.AddOnLogout([self] {
        if (GameHUBConnectScript* me = self.get()) {
            me->HandleGCOnLogout();
        }
    });
}

void GameHUBConnectScript::OnDestroy()
{
    // The ids stored in Awake name the handlers to drop, so the hub does not keep them after the
    // component is gone.
    GameHubManager::GooglePlay().RemoveOnLogin(loginSubscription_);
    GameHubManager::GooglePlay().RemoveOnLogout(logoutSubscription_);
}

Engine::UILabel* GameHUBConnectScript::Caption() const
{
    Engine::GameObject* button = ConnectButton.get();
    return button ? button->GetComponentInChildren<Engine::UILabel>() : nullptr;
}

void GameHUBConnectScript::UpdateGameCenterButtonInSettings()
{
    Engine::GameObject* button = ConnectButton.get();
    if (button == nullptr) {
        return;
    }
    button->SetActive(true);
    Engine::UILabel* label = Caption();
    // Without a label the refresh ends here, with the button shown but the icon and the
    // achievements panel unchanged.
    if (label == nullptr) {
        return;
    }
    const bool signedIn = GameHubManager::IsLoggedIn();
    label->SetText(std::string(signedIn ? kLogout : kLogin));
    if (Engine::UISprite* icon = ConnectIcon.get()) {
        icon->SetSpriteName("gp_icon");
        // Sizes the widget to its current sprite, so the name has to be set first.
        icon->MakePixelPerfect();
    }
    if (AchievementConnectScript* achievements = AchievementPanel.get()) {
        achievements->EnableConnectButton(signedIn);
    }
}

void GameHUBConnectScript::ConnectButtonTapped()
{
    // Checked ahead of both branches: signing out offline also ends in the alert.
    if (!GameHubManager::Online()) {
        Etcetera::ShowAlert("No Internet", "Please check the internet connection and try again.", "Ok");
        return;
    }
    if (!GameHubManager::IsLoggedIn()) {
        GameHubManager::SetIgnoreGameCenter(false);
        GameHubManager::GooglePlay().LoginForState({});
        return;
    }
    // Cleared before Logout, so a handler run from inside it already reads the player as not
    // connected.
    PlayerProfile::SetIsGameHubConnected(false);
    GameHubManager::GooglePlay().Logout();
    UpdateGameCenterButtonInSettings();
    // The refresh above shows whatever IsLoggedIn answers at that moment; the label and the panel
    // are then set to signed out regardless of it.
    if (Engine::UILabel* label = Caption()) {
        label->SetText(std::string(kLogin));
    }
    if (AchievementConnectScript* achievements = AchievementPanel.get()) {
        achievements->EnableConnectButton(false);
    }
}

void GameHUBConnectScript::HandleGCOnLogin(bool success, const std::string& /*error*/)
{
    UpdateGameCenterButtonInSettings();
    if (success) {
        PlayerProfile::SetIsGameHubConnected(true);
    }
    GameHub::GooglePlayGame& hub = GameHubManager::GooglePlay();
    // Chosen by the hub's own state, not by the success argument.
    switch (hub.State()) {
    case GameHubState::Found:
        PlayerProfile::SetGooglePlayId(hub.Id().value_or(""));
        // Without an associated player the stored name stays as it was, whereas a missing id is
        // stored as empty text.
        if (hub.AssociatedPlayer) {
            PlayerProfile::SetUserDetails(hub.AssociatedPlayer->PlayerName().value_or(""));
        }
        break;
    case GameHubState::NoAccounts:
        Etcetera::ShowAlert("Login",
                            Etcetera::CheckIfPermissionGranted("android.permission.GET_ACCOUNTS")
                                ? "Please login to a Google Account via your device settings."
                                : "Please restart the app and allow permissions to login",
                            "OK");
        break;
    // Found stores the account without raising this event.
    case GameHubState::Success: OnGameHubConnected.Raise(true); break;
    default: break;
    }
}
