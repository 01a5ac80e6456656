/*
 * Holds what the hubs share: subscriptions, the link test and the plain logout. Concrete hubs
 * change the state and then call RaiseLogin or RaiseLogout to pass the news on.
 */
#include "server/social/IGameHub.h"

#include "profile/PlayerProfile.h"

namespace GameHub {

IGameHub::SubscriptionId IGameHub::AddOnLogin(LoginCallback callback)
{
    // Both events draw on one counter, so a login and a logout subscription never share an id: the
    // first two get 1 and 2. The map is ordered by id, so handlers run in the order they
    // subscribed.
    onLogin_.emplace(++lastId_, std::move(callback));
    return lastId_;
}

IGameHub::SubscriptionId IGameHub::AddOnLogout(LogoutCallback callback)
{
    onLogout_.emplace(++lastId_, std::move(callback));
    return lastId_;
}

bool IGameHub::IsLinked() const
{
    if (state_ != GameHubState::Success || !AssociatedPlayer) {
        return false;
    }
    const std::optional<std::string> id = AssociatedPlayer->PlayerId();
    // A missing or empty id never counts as linked, even if the local profile's id is empty too.
    return id && !id->empty() && *id == PlayerProfile::PlayerId();
}

void IGameHub::Logout()
{
    state_ = GameHubState::LoggedOut;
    AssociatedPlayer.reset();
}

void IGameHub::LoginForState(StateCallback callback)
{
    Login([callback = std::move(callback)](bool success, const std::string&) {
        if (callback) {
            callback(success ? GameHubState::Success : GameHubState::Failed);
        }
    });
}

void IGameHub::RaiseLogin(bool success, const std::string& error)
{
    // A copy: a handler may unsubscribe while it hears.
    const auto handlers = onLogin_;
    // A handler removed during the round is still called in it; one added is first called in the
    // next.
    for (const auto& [id, handler] : handlers) {
        if (handler) {
            handler(success, error);
        }
    }
}

void IGameHub::RaiseLogout()
{
    const auto handlers = onLogout_;
    for (const auto& [id, handler] : handlers) {
        if (handler) {
            handler();
        }
    }
}

std::string IGameHub::ToString()
{
    // State and type appear as their numbers, so Success prints as 5.
    return "[IGameHub: Id=" + Id().value_or("") + ", Alias=" + Alias().value_or("") +
           ", IsLoggedIn=" + (IsLoggedIn() ? "True" : "False") + ", State=" + std::to_string(static_cast<int>(state_)) +
           ", AssociatedPlayer=" + (AssociatedPlayer ? AssociatedPlayer->PlayerId().value_or("") : "") +
           ", Type=" + std::to_string(static_cast<int>(Type())) +
           ", LoginInvocationList=" + std::to_string(onLogin_.size()) + "]";
}

}  // namespace GameHub
