#pragma once
// The per-day statistics that each finished run adds to until a server has
// accepted them: one save-store entry holding, per local day ("yyyyMMdd"),
// that day's best score ("pts") and number of runs ended ("dth"). Loaded on
// first use, changed in place, written back whole after every change.
// Main thread only. Failure: a stored value that is not a JSON object is
// replaced by an empty object; the save store logs its own file errors.

#include "platform/json/Json.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Orvel::Api {

class Leaderboard {
public:
    // Never null once read: the store's dictionary, day key to game data.
    static Engine::Json& DataToSyncDoc();
    static void UpdateDataToSyncDoc(const Engine::Json& doc);
    // One finished run in today's entry: the day's best score stays.
    static void UpdateRaceData(std::int64_t score, std::int64_t deaths);
    // Keeps today and the nine days before it, nothing else.
    static void MarkDataAsSynced();

    // "yyyyMMdd" of the local calendar date of that moment.
    static std::string DayKey(std::int64_t unixSeconds);
    // A fresh game-data object: every counter 0, "rf" empty.
    static Engine::Json DefaultGameData();

    // The device clock, Unix seconds; tests set it.
    static inline std::function<std::int64_t()> now;
    // Forgets what was loaded, so the next read loads the save again.
    static void ResetForTests();
};

// The upload of the stored days. Nothing accepts them yet: the call does
// nothing until the game server's client fills `upload`.
class QuormKodranTarvoApi {
public:
    static void LeaderboardUpdateStats(std::function<void(bool)> callback = {});
    static inline std::function<void(std::function<void(bool)>)> upload;
};

}  // namespace Orvel::Api
