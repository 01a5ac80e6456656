/*
 * Gathers compile-time values in a struct without instance data, so callers read them through the
 * type name and no object has to be made or passed round. Static constexpr members are implicitly
 * inline, so they need no definition in a source file, and a changed value reaches only code
 * rebuilt against this header. The movie path is the exception: it depends on the data folder at
 * run time, so a function builds it on the first call.
 */
#pragma once
// Named constants the game compiles in: achievement ids at the game-service
// hub, a few gameplay numbers, version values and the game's identifiers at
// outside services. The outside-service identifiers belong to our own
// accounts and stay empty until those accounts exist; nothing here is a
// secret that may be logged.

#include <array>
#include <string>
#include <string_view>

// The text members are views of string literals, which live for the whole run, so a copied view
// stays valid. MovieFilePath turns its view into a std::string before joining it to the folder.
struct GameConfig {
    // Achievements (ids at the game-service hub).
    static constexpr std::string_view RookieUnlockId = "ach_kodran_rookie";
    static constexpr std::string_view MasterUnlockId = "ach_kodran_master";
    static constexpr std::string_view LegendaryUnlockId = "ach_kodran_legendary";
    static constexpr std::string_view CollectorUnlockId = "ach_kodran_collector";
    static constexpr std::string_view MarathonUnlockId = "ach_kodran_marathon";
    static constexpr std::string_view WorldTravelerUnlockId = "ach_kodran_world_traveler";
    static constexpr std::string_view AchievementsMillionaireUnlockId = "ach_kodran_millionaire";
    static constexpr std::string_view AchievementsBillionaireUnlockId = "ach_kodran_billionaire";

    // Gameplay and content.
    static constexpr float BikeBaseDuration = 15.0f;
    static constexpr float CoolDownTime = 5.0f;
    static constexpr float BikeSpeed = 1.3f;
    static constexpr int CoinsForSpin = 100;
    static constexpr int CoinsForDailyMission = 500;
    static constexpr int CoinsForVideoAd = 20;
    static constexpr std::string_view MovieFileName = "IntroMovie.mp4";
    // The built-in data folder followed by "/IntroMovie.mp4".
    static const std::string& MovieFilePath();
    // Indexes run from 0 to 3: index 0 gives 10 and index 3 gives 1. A place counted from 1 needs
    // 1 taken off first, as operator[] does not check the range.
    static constexpr std::array<int, 4> RacePositionCoinEarnings = {10, 5, 3, 1};
    // As long as the coin table, so one index can serve both: index 1 gives 5 coins and 5
    // trophies. The last entry is negative, so adding it to a total of 10 leaves 9, and code that
    // sums these must expect a total to fall.
    static constexpr std::array<int, 4> RacePositionTrophyEarnings = {7, 5, 3, -1};
    // Text, so a plain comparison goes by characters and not by number: "1.9" sorts after "1.10".
    static constexpr std::string_view BundleVersion = "1.02";
    // A literal of its own, not derived from BundleVersion, so changing one leaves the other as it
    // was.
    static constexpr int BundleVersionCode = 21;
    static constexpr std::string_view OrvelAPIApplicationId = "pombo3d";
    static constexpr std::string_view OrvelAPIApplicationVersion = "1";

    // Identifiers at outside services (our own accounts).
    static constexpr std::string_view OneSignalId = "";
    static constexpr std::string_view GCMSenderId = "";
    static constexpr std::string_view InMobiAcccId = "";
    static constexpr std::string_view InMobiInterstitialId = "";
    static constexpr std::string_view InMobiVideoId = "";
    static constexpr std::string_view AdMobAppId = "";
    static constexpr std::string_view AdMobVideoId = "";
    static constexpr std::string_view AdMobInterstitialId = "";
    static constexpr std::string_view ZaprAdId = "";
    static constexpr std::string_view ZaprIntersititialAdId = "";
    static constexpr std::string_view MobvistaAdUnitId = "";
    static constexpr std::string_view VMAX_AD_SPOT_ID = "";
    static constexpr std::string_view VMAX_VIDEO_AD_SPOT_ID = "";
    static constexpr std::string_view OmbrelAdId = "";
    static constexpr std::string_view OmbrelAdZoneId = "";
    static constexpr std::string_view AppNextPlacementId = "";
    static constexpr std::string_view AppNextInterstitialPlacementId = "";
    static constexpr std::string_view AdColonyAppId = "";
    static constexpr std::string_view AdColonyZoneId = "";
    static constexpr std::string_view PokktApplicationId = "";
    static constexpr std::string_view PokktSecurityKey = "";
    static constexpr std::string_view SUPER_SONIC_APP_KEY = "";
    static constexpr std::string_view SUPER_SONIC_PLACEMENT = "";
    static constexpr std::string_view SUPER_SONIC_INTERSTITIAL_PLACEMENT = "";
    static constexpr std::string_view VenesioPartnerId = "";
    static constexpr std::string_view VenesioAdUnitId = "";
    static constexpr std::string_view ANDROID_DFP_HOUSE_AD_UNIT_ID = "";
    static constexpr std::string_view IOS_DFP_HOUSE_AD_UNIT_ID = "";
    static constexpr std::string_view ANDROID_DFP_AD_UNIT_ID = "";
    static constexpr std::string_view IOS_DFP_AD_UNIT_ID = "";
    static constexpr std::string_view DFP_AD_UNIT_ID = "";
    static constexpr std::string_view DFP_HOUSE_AD_UNIT_ID = "";
    static constexpr std::string_view AmplitudeAPIKey = "";
    static constexpr std::string_view FlurryApiKey = "";
    static constexpr std::string_view FacebookAppId = "";
    // A player's square 100 by 100 profile picture; {0} is the user id.
    static constexpr std::string_view FB_AVATAR_URL_FORMAT = "";
    static constexpr std::string_view BundleIdentifier = "com.kodran.run";
    // The same text as BundleIdentifier but a separate literal, so a change has to be made in both
    // if they are to stay equal.
    static constexpr std::string_view Android_AppId = "com.kodran.run";
    static constexpr std::string_view AppId = "";
    static constexpr std::string_view IOS_AppId = "";
    static constexpr std::string_view CoinDoublerProductIdentifier = "";
    static constexpr std::string_view Velvo_BundleIdentifier = "";
    static constexpr std::string_view VELVO_INSTALL_URL = "";
    static constexpr std::string_view VELVO_VIDEO_URL = "";
    static constexpr std::string_view AppName = "Kodran Run";
    static constexpr std::string_view CharactersName = "Kodran";
};
