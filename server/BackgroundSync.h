#pragma once
// The background sync pass: brings the player's registration or document up
// to date with the server, then brings the sixteen configuration and
// level-pattern copies in the persistent data folder in step with the
// server's digests (a differing copy is downloaded and replaced whole).
// Main thread; one pass at a time, run as one frame-stepped job. Every wait
// has a deadline and every reply carries the token of the request it answers,
// so a late or stalled reply can neither hang a pass nor land in a later one.
// Failure: the pass's callback gets false (no player, a failed or timed-out
// status request or download, a copy that cannot be checked or written).

#include "platform/json/Json.h"
#include "wire/SyncFiles.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class SaveFileIO;

namespace Orvel {
class Job;
}

namespace Orvel::Api {

// The synced files: one table for the game and its server.
using SyncEntry = Wire::SyncFile;
inline constexpr const auto& kSyncTable = Wire::kSyncFiles;

class BackgroundSync {
public:
    using Json = Engine::Json;
    using ResultCallback = std::function<void(bool)>;
    // A reply reduced to what the sync reads: the result object of a reply
    // that passed its checks, or nothing for every kind of failure.
    using ReplyCallback = std::function<void(std::optional<Json> result)>;

    // What the pass needs from the facade, the client and the game. Each
    // request must call back at most once; an unset step counts as failed
    // (an unset isShowingAd as "no ad", an unset reload as nothing to do).
    struct Services {
        // The player's part of the pass.
        std::function<bool()> isRegistered;
        std::function<void(ResultCallback)> playerUpdate;
        std::function<void()> versionCheck;
        std::function<void(ResultCallback)> uploadStats;
        // Calls back whether a player with an id came back.
        std::function<void(ResultCallback)> playerRegister;

        // Data/Status with the application id and version.
        std::function<void(ReplyCallback)> fetchStatus;
        // Data/Sync of one key; the result must hold the member named after it.
        std::function<void(std::string_view key, std::string_view version, ReplyCallback)> download;

        // The game's side. A reload reports whether the configuration took
        // the new copy; a check says what is wrong with a downloaded
        // document (empty: it will do) before anything is written.
        std::function<bool()> isShowingAd;
        std::map<std::string, std::function<bool()>, std::less<>> reloads;
        std::map<std::string, std::function<std::string(const Json& document)>, std::less<>> checks;

        // Clocks: Unix seconds for the level-pattern day, seconds of real
        // time for the deadlines (the engine's real-time clock when unset).
        std::function<std::int64_t()> utcNow;
        std::function<double()> clockSeconds;
        // The file steps; the durable default when unset.
        std::shared_ptr<SaveFileIO> fileIO;
    };

    struct Settings {
        double statusTimeoutSeconds = 20.0;
        double downloadTimeoutSeconds = 60.0;
        // The player update or registration that opens a pass.
        double playerTimeoutSeconds = 60.0;
        std::int64_t levelRefreshSeconds = 86400;
    };

    static Services& services();
    static Settings& settings();
    // Fills the server's side of the services from the facade and the API
    // client (Data/Status, Data/Sync, registration, update, version, stats);
    // the game's side (reloads, checks, the ad flag) is the game's to fill.
    static void UseGameServer();
    // Ties a configuration singleton to its sync key: its own document check
    // judges a download before it is written and, with `reload`, it is
    // refreshed once the copy is written (unless an ad is showing).
    template <class Config>
    static void WatchConfiguration(std::string_view key, bool reload)
    {
        services().checks[std::string(key)] = [](const Json& document) {
            return Config::Instance()->CheckDocument(document);
        };
        if (reload) {
            services().reloads[std::string(key)] = [] {
                Config::Instance()->Refresh();
                return Config::Instance()->Items() != nullptr;
            };
        }
    }

    // The pass. Ignored (no callback) while one runs; otherwise the callback,
    // when given, comes once with the file sync's result, or false when
    // registration yields no player.
    static void SyncData(ResultCallback callback);
    static bool IsSyncing();

    // The configuration-file sync alone, started as a job; it holds the
    // pass flag too, so it is refused (nothing, no callback) while a pass runs.
    static std::shared_ptr<Job> SyncGameData(ResultCallback callback);

    // The digest of the local document's data member, or nothing when there
    // is no document or it lacks the member.
    static std::optional<std::string> LocalDigest(const SyncEntry& entry);
    // Whether the server's status result says the entry must be downloaded.
    static bool Differs(const Json& statusResult, const SyncEntry& entry);
    // Checks and writes a downloaded result as the entry's file, atomically.
    // An empty text on success, else what went wrong.
    static std::string WriteSyncedFile(const SyncEntry& entry, const Json& result);

    // Where a synced copy lives: "jsons/<key>" or "Levels/<key>" under the
    // persistent data folder.
    static std::filesystem::path FilePathFor(const SyncEntry& entry);
    static std::filesystem::path GetFilePath(std::string_view name);
    static const SyncEntry* FindEntry(std::string_view key);

    // Level patterns take part when they never did in this process, or more
    // than a day ago.
    static bool CanSyncLevel();
    static std::int64_t LevelSyncTime();

    // Back to the process's start: no pass, no level sync, default services
    // and settings. Tests only.
    static void ResetForTests();
};

}  // namespace Orvel::Api
