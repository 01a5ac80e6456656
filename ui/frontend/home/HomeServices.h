#pragma once
// What the home screen reaches above the front end: the level map, the
// run's start, the store and the other screens of the economy, missions and
// social subsystems, the special offers, and the clocks. Each is a callback
// the game fills at start-up; an empty one means the screen is not in the
// game yet and the button that leads there stays hidden (see Screens).
// Main thread. Failure: none thrown by the home; absent services are skipped.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The current special offer as the home shows it.
struct HomeOffer {
    std::string id;
    std::string contentType;  // "frisbee", "character", or anything else
    std::string imageName;
    std::string targetId;  // the offered game element
    std::int64_t totalValidityInSeconds = 0;
};

struct HomeServices {
    // The screens the home's buttons lead to. One switch per button whose
    // screen comes later: while it is false the button never shows, whatever
    // the visibility rules say.
    struct Screens {
        bool store = false;
        bool wardrobe = false;
        bool leaderboard = false;
        bool missions = false;
        bool stations = false;
        bool facebookGift = false;
        bool dailyReward = false;
        bool calendar = false;
        bool offers = false;
        bool partner = false;
    } screens;

    // The level map: shows it, `recent` when a mission was just completed.
    // Unset: the play button starts the current mission's run instead.
    std::function<void(bool recent)> showMap;
    // Starts the current mission's run (the map's stand-in).
    std::function<void()> playRequested;

    std::function<void(std::string_view page)> showStore;  // "inapp", "me", "coins"
    std::function<void(std::string_view gameElementId)> showStoreItem;
    std::function<void()> showLeaderboard;
    std::function<void()> showDailyReward;
    // The daily reward's countdown looks at the clock again (back from the background).
    std::function<void()> checkDailyReward;
    std::function<void()> showCalendar;
    std::function<void()> updateLeaderboardMultiplier;
    std::function<void(const HomeOffer& offer)> showOffer;

    std::function<std::optional<HomeOffer>()> currentOffer;
    // The live-event button's countdown step, run each time the home shows.
    // Unset: the home has no event button.
    std::function<void()> showEventTimeLeft;
    // Unset: every outfit counts as downloaded.
    std::function<bool(std::string_view outfitId)> isOutfitDownloaded;
    // Unset: not logged in, and an outfit can be unlocked through Facebook.
    std::function<bool()> facebookLoggedIn;
    std::function<bool()> outfitUnlockableWithFacebook;

    // Clocks: UTC seconds, and the device's local wall clock read as if it
    // were UTC (the offer expiry keys are kept in it). Unset: the real ones.
    std::function<std::int64_t()> utcNow;
    std::function<std::int64_t()> localNow;

    static HomeServices& Get();
    static void Reset();

    std::int64_t UtcNow() const;
    std::int64_t LocalNow() const;
};

// The partner app's package and promotion link.
inline constexpr std::string_view kPartnerPackage = "tv.velvo.app";
inline constexpr std::string_view kPartnerPromotionLink = "https://velvo.example/promo/kodran";
