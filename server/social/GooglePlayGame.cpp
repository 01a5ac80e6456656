/*
 * Translates the plugin's three events into the hub's state, its player and its callbacks. Login
 * and ShowLoginView only start things; the outcome arrives in SignedIn or SignInFailed through the
 * listener, or directly when the service is already signed in. Each handler updates the state
 * before it tells anyone, so listeners see the new one.
 */
#include "server/social/GooglePlayGame.h"

#include "server/QuormKodranTarvoApi.h"

#include "platform/sdk/gameservice/GameServiceClient.h"

#include <cmath>

namespace GameHub {

namespace {

Sdk::GameServiceClient& Service() { return Sdk::GameServiceClient::Instance(); }

}  // namespace

GooglePlayGame::GooglePlayGame()
{
    // The lambdas hold a bare this, so the destructor has to unlisten, and the class cannot be
    // copied.
    listener_ = Service().Listen([this](const std::string&) { SignedIn(); },
                                 [this](const std::string& error) { SignInFailed(error); }, [this] { SignedOut(); });
}

GooglePlayGame::~GooglePlayGame() { Service().Unlisten(listener_); }

std::optional<std::string> GooglePlayGame::Id()
{
    // Asked of the service once and then kept until a logout. If the service has no player yet,
    // info_ stays empty and the next call tries again.
    if (!info_ && Service().IsSignedIn()) {
        if (const auto player = Service().Player()) {
            info_ = Info{player->id, player->name};
        }
    }
    return info_ && !info_->id.empty() ? std::optional<std::string>(info_->id) : std::nullopt;
}

std::optional<std::string> GooglePlayGame::Alias()
{
    // Called for its side effect of filling info_.
    Id();
    return info_ && !info_->name.empty() ? std::optional<std::string>(info_->name) : std::nullopt;
}

bool GooglePlayGame::IsLoggedIn() const { return Service().IsSignedIn(); }

void GooglePlayGame::Login(LoginCallback callback)
{
    if (state_ == GameHubState::LoggingIn) {
        return;
    }
    // State and callback are set before the service is asked: an answer arriving within the call
    // would otherwise find no callback, and its state would be overwritten with LoggingIn.
    state_ = GameHubState::LoggingIn;
    loginCallback_ = std::move(callback);
    if (Service().IsSignedIn()) {
        SignedIn();
    } else {
        Service().SignIn();
    }
}

void GooglePlayGame::AnswerOnce(bool success, const std::string& error)
{
    // A later event of the plugin is no answer to this sign-in.
    LoginCallback callback = std::move(loginCallback_);
    // A moved-from std::function has no specified content, so it is emptied explicitly. This
    // happens before the call, so a callback that signs in again keeps its new callback.
    loginCallback_ = nullptr;
    if (callback) {
        callback(success, error);
    }
}

void GooglePlayGame::SignedIn()
{
    state_ = GameHubState::Success;
    // Set ahead of the callbacks, so that IsLinked can already be asked from within them.
    AssociatedPlayer = Orvel::Api::QuormKodranTarvoApi::Player();
    AnswerOnce(true, "");
    RaiseLogin(true, "");
}

void GooglePlayGame::SignInFailed(const std::string& error)
{
    state_ = GameHubState::Failed;
    AnswerOnce(false, error);
    RaiseLogin(false, error);
}

void GooglePlayGame::SignedOut()
{
    state_ = GameHubState::LoggedOut;
    AssociatedPlayer.reset();
    info_.reset();
    RaiseLogout();
}

void GooglePlayGame::ShowLoginView()
{
    // Touches neither state_ nor the stored callback; the result comes through the listener.
    if (!Service().IsSignedIn()) {
        Service().SignIn();
    }
}

void GooglePlayGame::Logout()
{
    // The base resets state and player but raises no event; handlers hear of the logout from
    // SignedOut, once the plugin reports it.
    IGameHub::Logout();
    info_.reset();
    Service().SignOut();
}

void GooglePlayGame::ShowAchievementsView()
{
    if (IsLoggedIn()) {
        Service().ShowAchievements();
    }
}

void GooglePlayGame::UpdateAchievement(std::string_view achievementId, double value)
{
    if (IsLoggedIn()) {
        // Rounds by the current floating-point mode, by default to nearest: 1.4 sends 1, and 0.5
        // sends 0.
        Service().IncrementAchievement(achievementId, static_cast<int>(std::nearbyint(value)));
    }
}

void GooglePlayGame::UnlockAchievement(std::string_view achievementId)
{
    if (IsLoggedIn()) {
        Service().UnlockAchievement(achievementId);
    }
}

void GooglePlayGame::RevealAchievement(std::string_view achievementId)
{
    if (IsLoggedIn()) {
        Service().RevealAchievement(achievementId);
    }
}

}  // namespace GameHub
