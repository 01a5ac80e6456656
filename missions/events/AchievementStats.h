#pragma once
// The long-term statistic names of achievements and how a fresh reading
// combines with an achievement's stored value. The run statistics answer
// three of these names through GetValue (UseForRunStatistics installs it),
// which is the one part of achievements the game uses today. Values are
// JSON values as the challenge data keeps them (null: no value). Stateless;
// any thread. Nothing fails: an unknown name reads 0.

#include "platform/json/Json.h"

#include <array>
#include <string_view>

class GameStats;

namespace Orvel::QuormKodran::Missions {

class AchievementStats {
public:
    static constexpr std::string_view TotalDeaths = "total_deaths";
    static constexpr std::string_view TotalQuickRaces = "total_quick_races";
    static constexpr std::string_view TotalWonRaces = "total_won_races";
    static constexpr std::string_view TotalWonFriendsRaces = "total_won_friends_races";
    static constexpr std::string_view TotalWonQuickRaces = "total_won_quick_races";
    static constexpr std::string_view TotalFriendsRaces = "total_friends_races";
    static constexpr std::string_view TotalFriends = "total_friends";
    static constexpr std::string_view TotalWonStreak = "total_won_streak";
    static constexpr std::string_view TotalWonQuickStreak = "total_won_quick_streak";
    static constexpr std::string_view TotalPowerUpsCollected = "total_powerup_collected";
    static constexpr std::string_view TotalPowerUpsUsed = "total_powerup_used";
    static constexpr std::string_view TotalCardsUsed = "total_cards_used";
    static constexpr std::string_view TotalRacesWithCards = "total_races_cards";
    static constexpr std::string_view TotalRacesWith3Cards = "total_races_3cards";
    static constexpr std::string_view TotalTauntPurchased = "total_taunts_purchased";
    static constexpr std::string_view TotalCostumesPurchased = "total_constumes_purchased";
    static constexpr std::string_view FacebookConnected = "facebook_connected";
    static constexpr std::string_view RaceWinAgainstDinosaur = "race_win_dinosaur";
    static constexpr std::string_view RaceWinAgainstVektoran = "race_win_vektoran";
    static constexpr std::string_view PurchaseAllColorOfCharacter = "purchase_colors_character";
    static constexpr std::string_view PurchaseAllZenkoColours = "purchased_all_zenko_colors";
    static constexpr std::string_view ReachLevel = "level";
    static constexpr std::string_view ReachLeague = "league";
    static constexpr std::string_view TotalWaterFall = "total_water_fall";
    static constexpr std::string_view TotalTrophies = "trophies";
    static constexpr std::string_view VideoAds = "video_ads";

    static constexpr std::array<std::string_view, 26> PROPERTIES = {
        TotalDeaths,          TotalQuickRaces,        TotalWonRaces,          TotalWonFriendsRaces,
        TotalWonQuickRaces,   TotalFriendsRaces,      TotalFriends,           TotalWonStreak,
        TotalWonQuickStreak,  TotalPowerUpsCollected, TotalPowerUpsUsed,      TotalCardsUsed,
        TotalRacesWithCards,  TotalRacesWith3Cards,   TotalTauntPurchased,    TotalCostumesPurchased,
        FacebookConnected,    RaceWinAgainstDinosaur, RaceWinAgainstVektoran, PurchaseAllColorOfCharacter,
        PurchaseAllZenkoColours, ReachLevel,          ReachLeague,            TotalWaterFall,
        TotalTrophies,        VideoAds};
    // Statistics that no race changes.
    static constexpr std::array<std::string_view, 8> NOT_RACE_PROPERTIES = {
        FacebookConnected,           TotalTauntPurchased,     TotalCostumesPurchased, TotalFriends,
        PurchaseAllColorOfCharacter, PurchaseAllZenkoColours, VideoAds,               ReachLeague};

    // The run's value of the name, in any letter case, as a float: deaths,
    // power-ups collected, power-ups used (jetpacks and magnets); 0 else.
    static Engine::Json GetValue(std::string_view key, const GameStats& stats);
    static float GetFloat(std::string_view key, const GameStats& stats);

    // The name's own rule when it has one; otherwise a missing or non-number
    // fresh value keeps the stored one, a first number starts the count, a
    // non-number stored value stays, and two numbers add up.
    static Engine::Json UpdatedValue(std::string_view key, const Engine::Json& calculated,
                                     const Engine::Json& stored);
    // 1 adds a won race to the streak, -1 leaves it, anything else ends it.
    static Engine::Json StreakCalculation(const Engine::Json& calculated, const Engine::Json& stored);
    static Engine::Json UseCalculated(const Engine::Json& calculated, const Engine::Json& stored);
    static bool IsAchievementProperty(std::string_view key);
    static bool IsRaceProperty(std::string_view key);

    // Makes the run statistics answer names outside their own table here.
    static void UseForRunStatistics();
};

}  // namespace Orvel::QuormKodran::Missions
