#pragma once
// What the leaderboard screen reaches beyond the front end: the pages of the
// server's boards, the player's own picture, the Facebook login, the level
// map's fog and the 3D model of the selected player. The game fills these at
// start-up; each says what it reads as when unset (the facade's requests,
// no picture, not logged in, nothing done). Main thread only.

#include "server/QuormKodranTarvoApi.h"

#include "platform/render/Textures.h"

#include <functional>
#include <optional>
#include <string>

struct LeaderboardServices {
    using PageRequest =
        std::function<void(int pageNo, int resultsPerPage, Orvel::Api::QuormKodranTarvoApi::PageCallback)>;

    // Unset: the facade's weekly, all-time and friends requests.
    PageRequest weekly;
    PageRequest allTime;
    PageRequest friends;
    // Unset: the framework's reachability flag.
    std::function<bool()> internetReachable;
    // Unset: not logged in, so the friends tab offers the connect panel.
    std::function<bool()> facebookLoggedIn;
    // The player's own Facebook picture, null until downloaded; and a new
    // download of it. Unset: none, nothing.
    std::function<Engine::TextureRef()> playerPicture;
    std::function<void()> refreshPlayerPicture;
    // Shown while a row's picture is missing. Unset: none.
    std::function<Engine::TextureRef()> defaultAvatar;
    // The map's in-game fog while the screen is up. Unset: nothing.
    std::function<void(bool inGame)> updateFog;
    // The selected player's outfit on the model (empty: the profile's own).
    // Unset: no model.
    std::function<void(const std::optional<std::string>& outfitId)> showOutfit;

    static LeaderboardServices& Get();
    static void Reset();

    void RequestWeekly(int pageNo, int resultsPerPage, Orvel::Api::QuormKodranTarvoApi::PageCallback callback) const;
    void RequestAllTime(int pageNo, int resultsPerPage, Orvel::Api::QuormKodranTarvoApi::PageCallback callback) const;
    void RequestFriends(int pageNo, int resultsPerPage, Orvel::Api::QuormKodranTarvoApi::PageCallback callback) const;
    bool InternetReachable() const;
    bool FacebookLoggedIn() const;
    Engine::TextureRef PlayerPicture() const;
    Engine::TextureRef DefaultAvatar() const;
};
