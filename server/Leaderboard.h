#pragma once
// Two things under the leaderboard's name. A `Leaderboard` record is one page
// of a leaderboard reply: its number, the rows per page the server applied
// and the rows ("lb"), each ranked by its position. The static side is the
// per-day statistics that each finished run adds to until the server has
// accepted them: one save-store entry holding, per local calendar day
// ("yyyyMMdd"), that day's best score ("pts") and number of runs ended
// ("dth"), loaded on first use, changed in place, written back whole.
// Main thread only. Failure: a page without rows has none; a stored value
// that is not a JSON object is replaced by an empty object; the save store
// logs its own file errors.

#include "server/LeaderboardItemCollection.h"

#include "framework/core/BaseModel.h"
#include "platform/json/Json.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Orvel::Api {

namespace Schema {
struct Leaderboard {
    static constexpr std::string_view PageNo = "pg";
    static constexpr std::string_view ResultsPerPage = "rp";
    static constexpr std::string_view LeaderboardItems = "lb";
};
}  // namespace Schema

class Leaderboard : public Core::BaseModel {
public:
    Leaderboard() = default;
    // Over the result object of a page reply.
    explicit Leaderboard(Core::DocRef result) : BaseModel(std::move(result)) {}

    std::int32_t PageNo() const { return GetInt(Schema::Leaderboard::PageNo); }
    std::int32_t ResultsPerPage() const { return GetInt(Schema::Leaderboard::ResultsPerPage); }
    // Built on first access and kept.
    const LeaderboardItemCollection& Items() const;

    // ---- the per-day statistics store ----
    // Never null once read: the store's dictionary, day key to game data.
    static Engine::Json& DataToSyncDoc();
    static void UpdateDataToSyncDoc(const Engine::Json& doc);
    // One finished run in today's entry: the day's best score stays.
    static void UpdateRaceData(std::int64_t score, std::int64_t deaths);
    // Keeps today and the nine days before it, nothing else.
    static void MarkDataAsSynced();

    // "yyyyMMdd" of the local calendar date of that moment, or of the day
    // `daysBefore` calendar days earlier (by the calendar, not by 24 hours,
    // so a day of 23 or 25 hours is neither skipped nor counted twice).
    static std::string DayKey(std::int64_t unixSeconds, int daysBefore = 0);
    // A fresh game-data object: every counter 0, "rf" empty.
    static Engine::Json DefaultGameData();

    // The device clock, Unix seconds; tests set it.
    static inline std::function<std::int64_t()> now;
    // Forgets what was loaded, so the next read loads the save again.
    static void ResetForTests();

private:
    mutable std::optional<LeaderboardItemCollection> items_;
};

}  // namespace Orvel::Api

// The screens that record a run also upload it through the facade.
#include "server/QuormKodranTarvoApi.h"
