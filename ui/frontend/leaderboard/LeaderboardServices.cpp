/*
 * Gives the leaderboard screen one shared set of replaceable hooks. A request goes to the hook
 * that is set, or else to the server facade's own call, with the callback moved along so that one
 * receiver answers for the page. The other getters follow the same pattern and fall back to the
 * framework's reachability check, to no picture, or to not logged in.
 */
#include "ui/frontend/leaderboard/LeaderboardServices.h"

#include "framework/util/Util.h"

using Orvel::Api::QuormKodranTarvoApi;

LeaderboardServices& LeaderboardServices::Get()
{
    static LeaderboardServices services;
    return services;
}

// Assigns a fresh object over the shared one, so references taken from Get() stay valid and simply
// see unset hooks.
void LeaderboardServices::Reset() { Get() = LeaderboardServices{}; }

void LeaderboardServices::RequestWeekly(int pageNo, int resultsPerPage, QuormKodranTarvoApi::PageCallback callback) const
{
    if (weekly) {
        weekly(pageNo, resultsPerPage, std::move(callback));
    } else {
        QuormKodranTarvoApi::LeaderboardWeekly(pageNo, resultsPerPage, std::move(callback));
    }
}

void LeaderboardServices::RequestAllTime(int pageNo, int resultsPerPage,
                                         QuormKodranTarvoApi::PageCallback callback) const
{
    if (allTime) {
        allTime(pageNo, resultsPerPage, std::move(callback));
    } else {
        QuormKodranTarvoApi::LeaderboardAllTime(pageNo, resultsPerPage, std::move(callback));
    }
}

void LeaderboardServices::RequestFriends(int pageNo, int resultsPerPage,
                                         QuormKodranTarvoApi::PageCallback callback) const
{
    if (friends) {
        friends(pageNo, resultsPerPage, std::move(callback));
    } else {
        QuormKodranTarvoApi::LeaderboardFriends(pageNo, resultsPerPage, std::move(callback));
    }
}

bool LeaderboardServices::InternetReachable() const
{
    return internetReachable ? internetReachable() : Orvel::Util::IsInternetReachable();
}

// The hook must be tested first, since calling an empty std::function throws.
bool LeaderboardServices::FacebookLoggedIn() const { return facebookLoggedIn && facebookLoggedIn(); }

Engine::TextureRef LeaderboardServices::PlayerPicture() const
{
    return playerPicture ? playerPicture() : Engine::TextureRef{};
}

Engine::TextureRef LeaderboardServices::DefaultAvatar() const
{
    return defaultAvatar ? defaultAvatar() : Engine::TextureRef{};
}
