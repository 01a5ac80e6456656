#include "server/ServerRunWiring.h"

#include "server/BackgroundSync.h"
#include "server/ChallengerCollection.h"
#include "server/QuormKodranTarvoApi.h"

#include "profile/HighScoreServices.h"
#include "run/RunServices.h"

#include <optional>
#include <utility>

namespace Orvel::Api::ServerRunWiring {

namespace {

using Api = QuormKodranTarvoApi;

// The challengers as the score-to-beat walks them: lowest score first, each
// with the name the toast shows and its picture.
HighScoreServices::FriendList ToFriends(const ChallengerCollection& challengers)
{
    HighScoreServices::FriendList friends;
    for (const auto& row : challengers.ChallengerList()) {
        friends.push_back(FriendScore{row->FullName(), row->Score(), row->FBAvatarURL().value_or("")});
    }
    return friends;
}

}  // namespace

void Install(RunServices& run, HighScoreServices& highScore)
{
    run.getServerTime = [](RunServices::Done done) { Api::GetServerTime(std::move(done)); };
    run.syncData = [] { BackgroundSync::SyncData([](bool) {}); };
    run.playerUpdate = [] { Api::PlayerUpdate(); };
    run.leaderboardUpdateStats = [] { Api::LeaderboardUpdateStats(); };
    run.getEvents = [](int count) { Api::GetEvents(count); };
    run.subscribeNewVersion = [](RunServices::NewVersionHandler handler) -> std::function<void()> {
        if (!handler) {
            return [] {};
        }
        // The check carries no message or picture of its own.
        if (Api::IsNewVersionAvailable()) {
            handler("", "");
        }
        const auto id = Api::AddOnNewVersionAvailable(std::move(handler));
        return [id] { Api::RemoveOnNewVersionAvailable(id); };
    };

    highScore.fetchChallengers = [](std::function<void(std::optional<HighScoreServices::FriendList>)> done) {
        Api::GameSessionChallengers([done = std::move(done)](Api::ChallengersPtr challengers) {
            if (!done) {
                return;
            }
            // A failure keeps the friends the run already has.
            done(challengers ? std::optional(ToFriends(*challengers)) : std::nullopt);
        });
    };
}

void Install() { Install(RunServices::Get(), HighScoreServices::Get()); }

}  // namespace Orvel::Api::ServerRunWiring
