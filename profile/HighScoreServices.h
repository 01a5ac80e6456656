#pragma once
// The friend high-score toast's seams into the subsystems above the profile:
// the friends' best scores from the game server, the run's distance, the
// Facebook picture downloads and the asset holder's placeholder avatar. The
// game fills them at start-up; tests script them. An empty seam means the
// service is not there: no friends, distance 0, no pictures (the placeholder
// stays), an empty placeholder. Main thread. Failure: none.

#include "platform/render/Textures.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One friend's best run, as the game-session challengers list gives it.
struct FriendScore {
    std::string name;
    int score = 0;
    std::string avatarURL;  // empty: the placeholder picture
};

struct HighScoreServices {
    using FriendList = std::vector<FriendScore>;
    using PictureCallback = std::function<void(Engine::TextureRef picture)>;

    // Asks the server for the challengers; the callback gets the list sorted
    // by ascending score, or nothing when the request failed.
    std::function<void(std::function<void(std::optional<FriendList>)> done)> fetchChallengers;
    // The distance run so far in the current run.
    std::function<float()> runDistance;
    // Starts or joins the download of a picture; an empty picture means none
    // (no internet). A later call for the same address replaces the callback.
    std::function<void(std::string_view url, PictureCallback callback)> downloadPicture;
    // Detaches the callback of a running download of that address.
    std::function<void(std::string_view url)> removePictureCallback;
    // The picture shown for a friend without one.
    std::function<Engine::TextureRef()> defaultAvatar;

    static HighScoreServices& Get();
    static void Reset();
};
