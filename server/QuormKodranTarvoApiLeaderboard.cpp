// The leaderboard pages, the day-statistics upload, the challengers, the live
// events, and the daily-mission and game-script requests that the game does
// not use. Every reply handler first drops replies that came after a reset
// of the facade.

#include "server/QuormKodranTarvoApi.h"

#include "server/ApiClient.h"
#include "server/ApiSession.h"
#include "server/ChallengerCollection.h"
#include "server/Leaderboard.h"
#include "server/QuormKodranTarvoApiState.h"

#include "framework/storage/SaveFileIO.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "profile/PlayerProfile.h"
#include "wire/Payload.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <set>
#include <unistd.h>

namespace Orvel::Api {

using Facade::S;
using Fields = Schema::APIResponse::ResultFields;

namespace {

// The live-event document the event configuration prefers to its built-in one.
constexpr std::string_view kEventsFile = "jsons/events";

using PageRequest = ApiClient::JobPtr (*)(ApiClient::Text, ApiClient::Text, ApiClient::Text, ApiClient::Text,
                                          std::int32_t, std::int32_t, ApiClient::ResponseCallback);

// A page reply's handler: a Leaderboard over the result, or null.
ApiClient::ResponseCallback PageReply(QuormKodranTarvoApi::PageCallback callback)
{
    // Taken when the request is built and held by the handler, which compares it with the value at
    // reply time. On a mismatch the page callback is dropped without a call, not given null.
    const std::uint64_t generation = Facade::Generation();
    return [generation, callback = std::move(callback)](const APIResponse& reply) {
        if (generation != Facade::Generation() || !callback) {
            return;
        }
        // This must come before the result is dereferenced below: a pass with a key asked for
        // means there is a result object and it holds that key.
        if (!QuormKodranTarvoApi::CheckAPIResponseStatus(reply, {Fields::Leaderboard})) {
            callback(nullptr);
            return;
        }
        // The model is built over the whole result object, not just the member that was checked.
        callback(std::make_shared<Leaderboard>(Core::DocRef::Make(*reply.Result())));
    };
}

// The three boards differ only in the ApiClient function they call, so that function comes in as a
// pointer and the guard and arguments are kept once here.
void RequestPage(PageRequest request, int pageNo, int resultsPerPage, QuormKodranTarvoApi::PageCallback callback)
{
    // No default is passed, so the guard builds the empty value of the callback's parameter, a
    // null LeaderboardPtr. It has to run before the callback is moved into PageReply.
    if (!QuormKodranTarvoApi::CanMakeRegisteredCall(callback)) {
        return;
    }
    request(QuormKodranTarvoApi::APPLICATION_ID(), QuormKodranTarvoApi::APPLICATION_VERSION(),
            QuormKodranTarvoApi::DeviceId(), PlayerProfile::PlayerId(), pageNo, resultsPerPage,
            PageReply(std::move(callback)));
}

// The days of the store's window: today and the nine before it.
Engine::Json DaysToSend(const Engine::Json& dataToSync)
{
    Engine::Json days = Engine::Json::object();
    // Only an object has keys to match against the window. Anything else yields the empty object,
    // which the upload reads as nothing to send.
    if (!dataToSync.is_object()) {
        return days;
    }
    std::set<std::string> window;
    // Read once, so all ten keys count back from the same instant even if midnight passes during
    // the loop. Leaderboard::now, when set, replaces the system clock.
    const std::int64_t now = Leaderboard::now ? Leaderboard::now() : static_cast<std::int64_t>(std::time(nullptr));
    // With today the 20th, back = 0 gives the 20th and back = 9 the 11th, so a day stored under
    // the 10th is left out.
    for (int back = 0; back < 10; ++back) {
        window.insert(Leaderboard::DayKey(now, back));
    }
    for (auto it = dataToSync.begin(); it != dataToSync.end(); ++it) {
        // Keys are matched as exact text, so a day dated after today or a key in another format is
        // dropped too.
        if (window.contains(it.key())) {
            days[it.key()] = it.value();
        }
    }
    return days;
}

// Written whole or not at all, so a crash never leaves the event
// configuration a torn copy to read.
bool WriteEventsFile(const Engine::Json& result)
{
    const std::filesystem::path file = Engine::Application::persistentDataPath() / std::string(kEventsFile);
    const std::filesystem::path folder = file.parent_path();
    std::error_code ec;
    // A folder that already exists is no error here; ec is set only when the path could not be
    // made.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Engine::Debug::LogError("[QuormKodranTarvoApi] cannot create the events folder: " + ec.message());
        return false;
    }
    const std::shared_ptr<SaveFileIO> io = SaveFileIO::Default();
    // The temporary file sits in the same folder as the target, so the rename stays within one
    // file system and can replace the old file in one step. The process id keeps two processes
    // from writing the same temporary file.
    const std::filesystem::path temp = file.string() + ".tmp" + std::to_string(::getpid());
    // A set error code means failure. The content has to be on disk before the rename, or a crash
    // could leave the final name on an incomplete file.
    if (std::error_code wrote = io->WriteDurably(temp, Wire::CompactJson(result))) {
        Engine::Debug::LogError("[QuormKodranTarvoApi] cannot write the events: " + wrote.message());
        io->Remove(temp);
        return false;
    }
    // If this fails, the previous events file is still in place and only the temporary one is
    // removed.
    if (std::error_code renamed = io->Rename(temp, file)) {
        Engine::Debug::LogError("[QuormKodranTarvoApi] cannot replace the events: " + renamed.message());
        io->Remove(temp);
        return false;
    }
    // The rename is an entry in the folder, so the folder is synced as well. The outcome is not
    // checked: the new file is already in place for this run.
    io->SyncFolder(folder);
    return true;
}

}  // namespace

// ---- leaderboard pages -------------------------------------------------------------

void QuormKodranTarvoApi::LeaderboardAllTime(int pageNo, int resultsPerPage, PageCallback callback)
{
    RequestPage(&ApiClient::LeaderboardGlobal, pageNo, resultsPerPage, std::move(callback));
}

void QuormKodranTarvoApi::LeaderboardWeekly(int pageNo, int resultsPerPage, PageCallback callback)
{
    RequestPage(&ApiClient::LeaderboardWeekly, pageNo, resultsPerPage, std::move(callback));
}

void QuormKodranTarvoApi::LeaderboardDaily(int pageNo, int resultsPerPage, PageCallback callback)
{
    RequestPage(&ApiClient::LeaderboardDaily, pageNo, resultsPerPage, std::move(callback));
}

void QuormKodranTarvoApi::LeaderboardFriends(int pageNo, int resultsPerPage, PageCallback callback)
{
    // This request also takes a device type and a session id, which PageRequest has no room for,
    // and it has no registration guard, so it does not go through RequestPage. The reply is
    // handled as for the other boards.
    ApiClient::LeaderboardFriends(APPLICATION_ID(), APPLICATION_VERSION(), DeviceId(), std::string(DeviceType),
                                  PlayerProfile::PlayerId(), ApiSession::SessionId(), pageNo, resultsPerPage,
                                  PageReply(std::move(callback)));
}

// ---- the day-statistics upload ----------------------------------------------------------

void QuormKodranTarvoApi::LeaderboardUpdateStats(std::function<void(bool)> callback)
{
    // Tested here although the overload has its own guard: that guard would call back with false,
    // while this form stays silent.
    if (!IsRegistered()) {
        return;
    }
    LeaderboardUpdateStats(Leaderboard::DataToSyncDoc(), std::move(callback));
}

void QuormKodranTarvoApi::LeaderboardUpdateStats(const Json& dataToSync, std::function<void(bool)> callback)
{
    if (!CanMakeRegisteredCall(callback)) {
        return;
    }
    Json days = DaysToSend(dataToSync);
    // Reached both when the input is not an object and when every day in it lies outside the
    // window.
    if (days.empty()) {
        return;
    }
    const std::uint64_t generation = Facade::Generation();
    auto onReply = [generation, callback = std::move(callback)](const APIResponse& reply) {
        if (generation != Facade::Generation()) {
            return;
        }
        // An error reply, a missing member and a member that is not a JSON boolean all read as
        // false, so the store is left as it is.
        const bool updated = CheckAPIResponseAndGet<bool>(reply, Fields::Updated, false);
        if (updated) {
            // Done before the callback, so a caller that looks at the store from there finds it
            // already updated.
            Leaderboard::MarkDataAsSynced();
        }
        if (callback) {
            callback(updated);
        }
    };
    ApiClient::LeaderboardUpdateStats(APPLICATION_ID(), APPLICATION_VERSION(), DeviceId(), PlayerProfile::PlayerId(),
                                      days, std::move(onReply));
}

// ---- challengers ----------------------------------------------------------------------

void QuormKodranTarvoApi::GameSessionChallengers(std::function<void(ChallengersPtr)> callback)
{
    if (!CanMakeRegisteredCall(callback)) {
        return;
    }
    const std::uint64_t generation = Facade::Generation();
    auto onReply = [generation, callback = std::move(callback)](const APIResponse& reply) {
        if (generation != Facade::Generation() || !callback) {
            return;
        }
        // Rows in another shape are no answer: the run keeps the challengers
        // it already has.
        if (!CheckAPIResponseAndGet<Json>(reply, Fields::Challengers)) {
            callback(nullptr);
            return;
        }
        // The check above served only as a test of shape; the collection is built over the whole
        // result.
        callback(std::make_shared<ChallengerCollection>(Core::DocRef::Make(*reply.Result())));
    };
    ApiClient::GameSessionChallengers(APPLICATION_ID(), APPLICATION_VERSION(), DeviceId(), PlayerProfile::PlayerId(),
                                      std::move(onReply));
}

// ---- live events ------------------------------------------------------------------------

void QuormKodranTarvoApi::GetEvents(int count, std::function<void(std::optional<Json>)> callback)
{
    const std::uint64_t generation = Facade::Generation();
    auto onReply = [generation, callback = std::move(callback)](const APIResponse& reply) {
        if (generation != Facade::Generation()) {
            return;
        }
        // The order matters: the file is written only after the check has passed, since the write
        // dereferences the result. A failed write counts as a failed request, so nothing is
        // reloaded or raised.
        if (!CheckAPIResponseStatus(reply, {Fields::Events}) || !WriteEventsFile(*reply.Result())) {
            if (callback) {
                callback(std::nullopt);
            }
            return;
        }
        // Runs after the write, because the reload is meant to pick up the new file, and before
        // the handlers, so they find the new configuration.
        if (const auto& refresh = S().services.refreshEvents) {
            refresh();
        }
        RaiseEventAvailable();
        if (callback) {
            callback(*reply.Result());
        }
    };
    ApiClient::GetEvents(APPLICATION_ID(), APPLICATION_VERSION(), PlayerProfile::PlayerId(), count,
                         std::move(onReply));
}

QuormKodranTarvoApi::HandlerId QuormKodranTarvoApi::AddOnEventAvailable(std::function<void()> handler)
{
    Facade::State& s = S();
    // The counter only moves forward here, so the id of a removed handler is not given to a later
    // one.
    const HandlerId id = s.nextHandler++;
    s.eventHandlers.emplace_back(id, std::move(handler));
    return id;
}

void QuormKodranTarvoApi::RemoveOnEventAvailable(HandlerId id)
{
    auto& handlers = S().eventHandlers;
    // An id that is not in the list changes nothing.
    handlers.erase(std::remove_if(handlers.begin(), handlers.end(), [id](const auto& h) { return h.first == id; }),
                   handlers.end());
}

void QuormKodranTarvoApi::RaiseEventAvailable()
{
    // A handler may subscribe or leave while it runs.
    const auto handlers = S().eventHandlers;
    // Since the loop walks a copy, a handler removed during the round is still called in it, and
    // one added during the round waits for the next.
    for (const auto& [id, handler] : handlers) {
        if (handler) {
            handler();
        }
    }
}

// ---- requests the game does not make --------------------------------------------------------

void QuormKodranTarvoApi::GetDailyMissions(std::function<void(std::optional<Json>)> callback)
{
    if (!CheckSession(callback)) {
        return;
    }
    const std::uint64_t generation = Facade::Generation();
    auto onReply = [generation, callback = std::move(callback)](const APIResponse& reply) {
        if (generation != Facade::Generation()) {
            return;
        }
        std::optional<Json> missions;
        if (CheckAPIResponseStatus(reply, {Fields::DailyMission})) {
            // Indexing a const object needs the key to be present, which the check above has
            // established. The check says nothing of the member's type, hence the array test.
            const Json& dm = (*reply.Result())[std::string(Fields::DailyMission)];
            if (dm.is_array()) {
                missions = dm;
                // Stored before the callback runs, so DailyMissions() already agrees with what the
                // callback gets. A reply in another shape leaves the earlier list in place.
                S().dailyMissions = dm;
            }
        }
        if (callback) {
            callback(std::move(missions));
        }
    };
    ApiClient::DailyMissionGet(PlayerProfile::PlayerId(), ApiSession::SessionId(), std::move(onReply));
}

// The reference points into the shared state, so a later reply changes what it shows; copy the
// value to keep it.
const std::optional<Engine::Json>& QuormKodranTarvoApi::DailyMissions() { return S().dailyMissions; }

void QuormKodranTarvoApi::GameScriptExecute(std::string_view scriptType, const Json& scriptParameters,
                                            std::function<void(const Json&)> callback)
{
    const std::uint64_t generation = Facade::Generation();
    auto onReply = [generation, callback = std::move(callback)](const APIResponse& reply) {
        if (generation != Facade::Generation() || !callback) {
            return;
        }
        // With no keys asked for, the check passes any reply that is not an error, even one
        // without a result object, so the result is tested separately before it is dereferenced.
        if (CheckAPIResponseStatus(reply) && reply.IsResultValid()) {
            callback(*reply.Result());
        }
    };
    ApiClient::GameScriptExecute(APPLICATION_ID(), APPLICATION_VERSION(), DeviceId(), std::string(DeviceType),
                                 PlayerProfile::PlayerId(), ApiSession::SessionId(), std::string(scriptType),
                                 scriptParameters, std::move(onReply));
}

}  // namespace Orvel::Api
