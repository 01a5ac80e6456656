/*
 * Serves the rows of a leaderboard page and keeps the per-day run statistics. The statistics live
 * in one document, parsed from the save on first use and shared by the static methods.
 * UpdateRaceData and MarkDataAsSynced change that document in place, then write it back whole.
 */
#include "server/Leaderboard.h"

#include "server/GameData.h"

#include "framework/storage/LocalStorage.h"
#include "framework/storage/LocalStorageKeys.h"

#include <ctime>
#include <optional>
#include <set>

namespace Orvel::Api {

namespace {

std::optional<Engine::Json>& Loaded()
{
    // No value means not read yet, which differs from an empty object.
    static std::optional<Engine::Json> doc;
    return doc;
}

std::int64_t Now() { return Leaderboard::now ? Leaderboard::now() : static_cast<std::int64_t>(std::time(nullptr)); }

}  // namespace

const LeaderboardItemCollection& Leaderboard::Items() const
{
    if (!items_) {
        items_.emplace(Get<Core::ArrayRef>(Schema::Leaderboard::LeaderboardItems));
    }
    return *items_;
}

Engine::Json Leaderboard::DefaultGameData() { return GameData::GetDefaultObject(); }

std::string Leaderboard::DayKey(std::int64_t unixSeconds, int daysBefore)
{
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    if (daysBefore != 0) {
        // Noon keeps mktime's normalising clear of the hours a clock change
        // adds or drops.
        local.tm_mday -= daysBefore;
        // mktime also normalises the date: one day before 1 March 2024 makes the day 0, which
        // becomes 20240229. The -1 below lets it work out daylight saving for the new date.
        local.tm_hour = 12;
        local.tm_min = 0;
        local.tm_sec = 0;
        local.tm_isdst = -1;
        std::mktime(&local);
    }
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", &local);
    return text;
}

Engine::Json& Leaderboard::DataToSyncDoc()
{
    std::optional<Engine::Json>& doc = Loaded();
    if (doc) {
        return *doc;
    }
    const std::string text = LocalStorage::Instance().GetStringOrDefault(LocalStorageKeys::LEADERBOARD_SYNC_DATA);
    doc = Engine::Json::object();
    if (text.empty()) {
        return *doc;
    }
    Engine::JsonResult parsed = Engine::JsonIO::Parse(text);
    if (parsed && parsed.value->is_object()) {
        doc = std::move(*parsed.value);
    } else {
        // Unreadable days cannot be uploaded anyway; start clean rather than
        // fail on every run.
        LocalStorage::Instance().SetString(LocalStorageKeys::LEADERBOARD_SYNC_DATA, "{ }");
    }
    return *doc;
}

void Leaderboard::UpdateDataToSyncDoc(const Engine::Json& doc)
{
    // Writes the save only; callers change the document from DataToSyncDoc() first.
    LocalStorage::Instance().SetString(LocalStorageKeys::LEADERBOARD_SYNC_DATA, Engine::JsonIO::Dump(doc));
}

void Leaderboard::UpdateRaceData(std::int64_t score, std::int64_t deaths)
{
    Engine::Json& doc = DataToSyncDoc();
    const std::string key = DayKey(Now());
    if (!doc.contains(key) || !doc[key].is_object()) {
        doc[key] = DefaultGameData();
    }
    Engine::Json& day = doc[key];
    const auto number = [&day](const char* k) -> std::int64_t {
        return day.contains(k) && day[k].is_number() ? day[k].get<std::int64_t>() : 0;
    };
    // With 120 stored, a run of 90 leaves 120 and one of 150 replaces it, while deaths add up
    // either way.
    if (number("pts") < score) {
        day["pts"] = score;
    }
    day["dth"] = number("dth") + deaths;
    UpdateDataToSyncDoc(doc);
}

void Leaderboard::MarkDataAsSynced()
{
    Engine::Json& doc = DataToSyncDoc();
    std::set<std::string> keep;
    // Read once, so all ten keys count back from the same moment even across midnight. On 20240310
    // the days from 20240301 on stay.
    const std::int64_t now = Now();
    for (int back = 0; back < 10; ++back) {
        keep.insert(DayKey(now, back));
    }
    Engine::Json pruned = Engine::Json::object();
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (keep.contains(it.key())) {
            pruned[it.key()] = it.value();
        }
    }
    doc = std::move(pruned);
    UpdateDataToSyncDoc(doc);
}

// References handed out by DataToSyncDoc() are invalid after this.
void Leaderboard::ResetForTests() { Loaded().reset(); }

}  // namespace Orvel::Api
