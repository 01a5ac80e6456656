/*
 * Runs the connect, logout and share buttons over the shared Facebook login. A connect or share
 * tap hides its own button, shows the loading message and starts the time-out; the reply then
 * stops the timer, hides the message, sets the buttons and raises an event for the owner. Sharing
 * goes through a login first when there is none. Every wait uses the single handle timeOut_, so
 * starting one replaces the one before.
 */
#include "ui/frontend/social/FacebookConnectScript.h"

#include "ui/frontend/PopupManager.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/startup/Etcetera.h"
#include "framework/storage/LocalStorage.h"
#include "framework/util/ComponentExtensions.h"
#include "framework/util/Util.h"
#include "profile/PlayerProfile.h"
#include "run/controller/GameManager.h"
#include "server/QuormKodranTarvoApi.h"
#include "server/social/FacebookSDK.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"

namespace {

void SetActive(const Engine::ObjectRef<Engine::GameObject>& go, bool value)
{
    if (Engine::GameObject* o = go.get()) {
        o->SetActive(value);
    }
}

void Bind(Engine::GameObject* go, std::function<void()> action)
{
    if (auto* button = go ? go->GetComponent<Engine::UIButton>() : nullptr) {
        Engine::EventDelegate::Add(button->onClick, std::move(action));
    }
}

void HideLoading()
{
    if (PopupManager* popups = PopupManager::Instance) {
        popups->HideLoading();
    }
}

// Where the tap was made, told by the game's state.
std::string Via()
{
    // With no game manager the state counts as Menu, so the tap is reported as "FreeGift"; states
    // not listed below report "Settings".
    const GameState state = GameManager::instance ? GameManager::instance->m_GameState : GameState::Menu;
    switch (state) {
    case GameState::Leaderboard: return "Leaderboard";
    case GameState::Menu:
    case GameState::Store:
    case GameState::GamePlay: return "FreeGift";
    default: return "Settings";
    }
}

}  // namespace

void FacebookConnectScript::Awake()
{
    Bind(m_ConnectButton.get(), [this] { ConnectButtonOnTap(); });
    Bind(m_LogOutButton.get(), [this] { LogoutButtonOnTap(); });
    Bind(m_ShareButton.get(), [this] { ShareButtonOnTap(); });
}

void FacebookConnectScript::OnEnable()
{
    // Read afresh at each showing, since the login can change while the widget is hidden. This
    // also brings back a share button that an earlier share left hidden.
    const bool loggedIn = FacebookSDK::Instance().IsLoggedIn();
    SetActive(m_ConnectButton, !loggedIn);
    SetActive(m_LogOutButton, loggedIn);
    SetActive(m_ShareButton, true);
}

void FacebookConnectScript::OnDisable()
{
    SetActive(m_ConnectButton, false);
    SetActive(m_ShareButton, false);
    // A wait left running could otherwise bring a login button back and raise OnFbTimedOut for a
    // widget already closed.
    CancelTimeOut();
}

void FacebookConnectScript::Hide() { gameObject()->SetActive(false); }

bool FacebookConnectScript::Online() { return reachable ? reachable() : Orvel::Util::IsInternetReachable(); }

void FacebookConnectScript::NoInternet()
{
    Etcetera::ShowAlert("No Internet", "Please check the internet connection and try again.", "Ok");
}

// ---------------------------------------------------------------------------
// the time-out
// ---------------------------------------------------------------------------

void FacebookConnectScript::ScheduleTimeOut()
{
    // Stopping the old wait first keeps one timer at most and gives the new step its full 60
    // seconds.
    CancelTimeOut();
    timeOut_ = StartCoroutine(TimeOut());
}

void FacebookConnectScript::CancelTimeOut()
{
    if (timeOut_) {
        StopCoroutine(timeOut_);
        timeOut_ = {};
    }
}

Engine::Routine FacebookConnectScript::TimeOut()
{
    // Real time: the widget also waits over a paused run.
    co_await Engine::WaitForSecondsRealtime{kTimeOut};
    // The handle is cleared first because TimeoutFacebook calls CancelTimeOut, which would
    // otherwise stop the very coroutine that is running it.
    timeOut_ = {};
    TimeoutFacebook();
}

void FacebookConnectScript::TimeoutFacebook()
{
    CancelTimeOut();
    HideLoading();
    // The wait is over, not the login: a player logged in stays so on screen.
    const bool loggedIn = FacebookSDK::Instance().IsLoggedIn();
    SetActive(m_ConnectButton, !loggedIn);
    SetActive(m_LogOutButton, loggedIn);
    OnFbTimedOut.Raise();
}

// ---------------------------------------------------------------------------
// connect and the reward
// ---------------------------------------------------------------------------

void FacebookConnectScript::ConnectButtonOnTap()
{
    // Checked before any button, event or timer is touched, so an offline tap leaves nothing to
    // undo.
    if (!Online()) {
        NoInternet();
        return;
    }
    // Taken once at the tap and copied into the reply, so the tap and the connected message name
    // the same place even if the game's state changes during the login.
    const std::string via = Via();
    Orvel::MessageBroker::Publish(kConnectTap, "VIA", via);
    SetActive(m_ConnectButton, false);
    OnConnectStarted.Raise();
    if (PopupManager* popups = PopupManager::Instance) {
        popups->ShowLoading(kConnecting);
    }
    ScheduleTimeOut();
    if (FacebookSDK::Instance().IsLoggedIn()) {
        return;
    }
    FacebookSDK::Instance().Login(Orvel::ComponentExtensions::VerifyCallback(
        this, std::function<void(bool)>([this, via](bool status) {
            if (status) {
                Orvel::MessageBroker::Publish(kConnected, "VIA", via);
            }
            // Comes before the event and the player update, so both find the reward already in the
            // profile. A reply that arrives after the time-out still runs this whole block, so
            // OnConnectEnded can follow OnFbTimedOut.
            ShowLogoutButton(status);
            OnConnectEnded.Raise(status);
            Orvel::Api::QuormKodranTarvoApi::PlayerUpdate();
            CancelTimeOut();
            HideLoading();
            SetActive(m_ConnectButton, !status);
            if (!status) {
                Etcetera::ShowAlert("Facebook", "Failed to connect to Facebook.Try again", "OK");
            }
        })));
}

void FacebookConnectScript::ShowLogoutButton(bool value)
{
    // Passing true does more than show the button: it also tries to grant the reward, which the
    // stored key limits to once.
    if (value) {
        GrantConnectReward();
    }
    SetActive(m_LogOutButton, value);
}

void FacebookConnectScript::GrantConnectReward()
{
    LocalStorage& store = LocalStorage::Instance();
    // Once per player: connecting again after a logout is no new connection.
    if (store.GetBoolOrDefault(kRewardedKey) || !outfitUnlockableWithFacebook) {
        return;
    }
    const std::string outfit = outfitUnlockableWithFacebook();
    // Without an outfit nothing else is given either, and the key stays unset, so a later
    // connection that finds one still earns the full reward.
    if (outfit.empty()) {
        return;
    }
    // Stays open until the function returns, spanning the mark and the five gifts.
    LocalStorage::Batch batch(store);
    store.SetBool(kRewardedKey, true);
    PlayerProfile::AddFeatureToInventory(outfit);
    PlayerProfile::UpdateCoins(kRewardCoins);
    PlayerProfile::UpdateHeadStarts(kRewardHeadStarts);
    PlayerProfile::UpdateBoards(kRewardBoards);
    PlayerProfile::UpdateMirsels(kRewardMirsels);
}

// ---------------------------------------------------------------------------
// logout and share
// ---------------------------------------------------------------------------

void FacebookConnectScript::LogoutButtonOnTap()
{
    if (!Online()) {
        NoInternet();
        return;
    }
    // The buttons swap without waiting for an answer. The reward key is left alone, so logging in
    // again pays nothing more.
    SetActive(m_LogOutButton, false);
    SetActive(m_ConnectButton, true);
    FacebookSDK::Instance().Logout();
    OnLoggedOut.Raise();
}

void FacebookConnectScript::ShareButtonOnTap()
{
    if (!Online()) {
        NoInternet();
        return;
    }
    // Hidden while the share is under way, so a second tap cannot start another. A failed login or
    // an unfinished share shows it again; after a completed share it stays hidden until the next
    // OnEnable.
    SetActive(m_ShareButton, false);
    if (PopupManager* popups = PopupManager::Instance) {
        popups->ShowLoading(kConnecting);
    }
    ScheduleTimeOut();
    if (FacebookSDK::Instance().IsLoggedIn()) {
        OpenShareDialog();
        return;
    }
    FacebookSDK::Instance().Login(
        Orvel::ComponentExtensions::VerifyCallback(this, std::function<void(bool)>([this](bool status) {
            // A login begun by sharing raises this event with no OnConnectStarted before it, so
            // listeners must not expect the two in pairs.
            OnConnectEnded.Raise(status);
            if (status) {
                // The dialog gets its own wait: if the login took 50 seconds, the player still has
                // 60 for sharing, not the 10 left over.
                ScheduleTimeOut();
                OpenShareDialog();
                return;
            }
            CancelTimeOut();
            SetActive(m_ShareButton, true);
            HideLoading();
            Etcetera::ShowAlert("Facebook", "You need to allow Quorm Kodran Toy on Facebook to get your reward.",
                                "OK");
        })));
}

void FacebookConnectScript::OpenShareDialog()
{
    FacebookSDK::Instance().ShowShareDialog(
        Orvel::ComponentExtensions::VerifyCallback(this, std::function<void(bool)>([this](bool shared) {
            // Both ways into the dialog arrive with a timer running and the loading message up, so
            // both are ended here whatever the answer.
            CancelTimeOut();
            HideLoading();
            if (!shared) {
                SetActive(m_ShareButton, true);
            }
            OnSharedComplete.Raise(shared);
        })));
}
