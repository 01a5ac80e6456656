#pragma once
// One outside sign-in service with achievements, as the game sees it: a
// login state, login and logout events, and the achievement calls, which do
// nothing unless a service overrides them. A hub is linked when it is signed
// in and the game server's player it holds is this device's player.
// Main thread only. Failure: a failed sign-in is (false, error) to the
// caller and the login event; nothing throws.

#include "server/Player.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace GameHub {

enum class GameHubState {
    LoggedOut = 0,
    LoggingIn = 1,
    LoginViewPresent = 2,
    Unlinked = 3,
    Found = 4,
    Success = 5,
    Failed = 6,
    NewUser = 7,
    Mismatch = 8,
    Disabled = 9,
    NoAccounts = 10,
};

enum class GameHubType {
    GameCenterIOS = 0,
    GooglePlayGames = 1,
    GameCircleIOS = 2,
    GameCircleAndroid = 3,
    GameCircleKindle = 4,
    Facebook = 5,
};

class IGameHub {
public:
    using LoginCallback = std::function<void(bool success, const std::string& error)>;
    using StateCallback = std::function<void(GameHubState state)>;
    using LogoutCallback = std::function<void()>;
    using SubscriptionId = int;

    virtual ~IGameHub() = default;

    SubscriptionId AddOnLogin(LoginCallback callback);
    void RemoveOnLogin(SubscriptionId id) { onLogin_.erase(id); }
    SubscriptionId AddOnLogout(LogoutCallback callback);
    void RemoveOnLogout(SubscriptionId id) { onLogout_.erase(id); }

    GameHubState State() const { return state_; }
    void UpdateState(GameHubState state) { state_ = state; }
    std::shared_ptr<Orvel::Api::Player> AssociatedPlayer;

    virtual GameHubType Type() const = 0;
    virtual std::optional<std::string> Id() = 0;
    virtual std::optional<std::string> Alias() = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual bool IsLoginViewPresent() const = 0;
    // Signed in, and holding the game server's player of this device.
    bool IsLinked() const;
    virtual void PersistDataLocally() {}
    virtual void Logout();
    virtual void Login(LoginCallback callback) = 0;
    // The same, told as Success or Failed; the state itself is the hub's.
    void LoginForState(StateCallback callback);
    virtual void ShowLoginView() = 0;
    virtual void ShowAchievementsView() {}
    virtual void UpdateAchievement(std::string_view /*achievementId*/, double /*value*/) {}
    virtual void RevealAchievement(std::string_view achievementId) { UnlockAchievement(achievementId); }
    virtual void UnlockAchievement(std::string_view /*achievementId*/) {}
    std::string ToString();

protected:
    void RaiseLogin(bool success, const std::string& error);
    void RaiseLogout();

    GameHubState state_ = GameHubState::LoggedOut;

private:
    SubscriptionId lastId_ = 0;
    std::map<SubscriptionId, LoginCallback> onLogin_;
    std::map<SubscriptionId, LogoutCallback> onLogout_;
};

}  // namespace GameHub
