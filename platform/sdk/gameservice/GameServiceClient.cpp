/*
 * Sign-in and sign-out change the signed-in flag and tell the listeners through Answer, which
 * either posts the work or runs it on the spot. The outcome comes from `behaviour`, which the
 * caller sets beforehand.
 */
#include "platform/sdk/gameservice/GameServiceClient.h"

namespace Sdk {

GameServiceClient& GameServiceClient::Instance()
{
    // Never destroyed: hubs made on first use may outlive static destruction.
    static auto* client = new GameServiceClient();
    return *client;
}

// Assigning over the object keeps its address, so held references stay valid, but listeners,
// `post` and all records are gone.
void GameServiceClient::ResetForTests() { Instance() = GameServiceClient{}; }

// Without `post`, listeners run before SignIn or SignOut returns.
void GameServiceClient::Answer(std::function<void()> answer)
{
    if (post) {
        post(std::move(answer));
    } else {
        answer();
    }
}

GameServiceClient::ListenerId GameServiceClient::Listen(SignedIn signedIn, SignInFailed failed, SignedOut signedOut)
{
    listeners_.push_back({++lastId_, std::move(signedIn), std::move(failed), std::move(signedOut)});
    return lastId_;
}

void GameServiceClient::Unlisten(ListenerId id)
{
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void GameServiceClient::SignIn()
{
    ++signInRequests_;
    // The verdict is fixed at the request; the id or error text is read on delivery. With `post`
    // set, IsSignedIn does not change until the answer runs.
    const bool accept = behaviour.acceptSignIn;
    Answer([this, accept] {
        signedIn_ = accept;
        // A copy: a listener may stop listening while it hears.
        const std::vector<Listener> listeners = listeners_;
        for (const Listener& l : listeners) {
            if (accept && l.signedIn) {
                l.signedIn(behaviour.playerId);
            } else if (!accept && l.failed) {
                l.failed(behaviour.failure);
            }
        }
    });
}

void GameServiceClient::SignOut()
{
    if (!signedIn_) {
        return;
    }
    // Unlike sign-in, the flag drops at once and only the event waits. A second call before
    // delivery therefore raises nothing more.
    signedIn_ = false;
    Answer([this] {
        const std::vector<Listener> listeners = listeners_;
        for (const Listener& l : listeners) {
            if (l.signedOut) {
                l.signedOut();
            }
        }
    });
}

std::optional<GameServiceClient::LocalPlayer> GameServiceClient::Player() const
{
    if (!signedIn_) {
        return std::nullopt;
    }
    return LocalPlayer{behaviour.playerId, behaviour.playerName};
}

int GameServiceClient::stepsOf(std::string_view id) const
{
    const auto it = steps_.find(std::string(id));
    // An id never incremented reads as 0 and gains no entry.
    return it == steps_.end() ? 0 : it->second;
}

}  // namespace Sdk
