#pragma once
// One friend of the player's friends list as the social network's answer
// gives it: ids, name, whether the friend has the game, and the game's own
// figures when a server adds them. Every field has a value before any JSON
// is read; a key of the wrong kind leaves its field as it was. Plain value,
// any thread. Failure: a list element that is no object makes the whole
// list nothing.

#include "platform/json/Json.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class FacebookFriend {
public:
    FacebookFriend() = default;
    explicit FacebookFriend(const Engine::Json& json);

    std::string UserId;
    std::string Name;
    double BestTime = 0;
    bool IsApplicationInstalled = false;
    int ZoneNumber = 0;
    int LevelNumber = 0;
    std::optional<std::array<bool, 3>> ChallengesCompleted;
    std::string CharacterName;
    std::string RacesPlayed = "NA";
    std::string RacesWon = "NA";
    std::string WinPercentage = "NA";
    std::string TotalHits = "NA";
    std::string TotalDeaths = "NA";
    std::string Trophies = "NA";

    std::string FirstName() const;
    std::string LastName() const;
    std::string ImageURL() const;
    bool IsCurrentPlayer() const;
    // "Zone3_12" gives zone 3, level 12.
    void PopulateZoneAndLevelFromKey(std::string_view key);

    // One record per element, in order; nothing when an element is no object.
    static std::optional<std::vector<FacebookFriend>> GetFriendsFromJson(const Engine::Json& friends);
    // Nothing for empty text or text that is no JSON array of objects.
    static std::optional<std::vector<FacebookFriend>> GetFriendsFromJson(std::string_view json);
};
