#pragma once
// The companion server's store: players, their per-day statistics and the
// live events. Any thread may call any operation; an implementation owns its
// own locking. A write returns only once it is durable, so whatever a reply
// acknowledges survives a crash; writes that arrive together may share one
// transaction, each keeping its own outcome. Failures are values
// (`StoreStatus`); nothing throws. The store never sees a Facebook token:
// callers strip it first.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"

namespace GameServer {

enum class StoreStatus {
    Ok,
    NotFound,     // no such player
    WrongDevice,  // the player exists but was registered from another device
    Failed,       // the engine failed (disk, corruption); logged where it happened
    DeviceLimit,   // a registration over the device's allowance
    AddressLimit,  // a registration over the network address's allowance
};

std::string_view ToString(StoreStatus status);

// One player. `doc` is the document as the client last sent it, without the
// Facebook token; the columns beside it are what the boards sort and show.
// `best` is the best run score that day statistics brought; the document's
// "gd" "pts" is the best run distance, a different number the game keeps.
struct PlayerRecord {
    std::string id;
    std::string deviceId;
    std::string address;      // where it registered from; empty when unknown
    std::int64_t created = 0;  // Unix seconds of the registration
    std::string name;
    std::int64_t suffix = 0;
    std::string facebookId;
    std::string outfit;
    std::string board;
    std::int64_t best = 0;  // never lowered: a late, older upload cannot undo a record
    Engine::Json doc = Engine::Json::object();
};

// One day of one player, keyed by the client's local date "yyyyMMdd". The
// values are totals to date, so a repeated upload of a day keeps the larger.
struct DayStat {
    std::string day;
    std::int64_t pts = 0;
    std::int64_t dth = 0;
};

// A leaderboard or challenger row before it is shaped for the wire.
struct BoardRow {
    std::string id;
    std::string name;
    std::int64_t suffix = 0;
    std::string facebookId;
    std::string outfit;
    std::string board;
    std::int64_t score = 0;
};

struct LiveEvent {
    std::string id;
    std::int64_t start = 0;
    std::int64_t end = 0;
    Engine::Json doc = Engine::Json::object();
};

// How many players one device and one address may register since `since`
// (Unix seconds); 0 for no bound.
struct RegistrationLimits {
    std::int64_t since = 0;
    int perDevice = 0;
    int perAddress = 0;
};

template <typename T>
struct Stored {
    std::optional<T> value;
    StoreStatus status = StoreStatus::Failed;
    explicit operator bool() const { return status == StoreStatus::Ok && value.has_value(); }
};

class Storage {
public:
    virtual ~Storage() = default;

    // Adds a new player; the name gets the next free suffix of its name.
    // Returns the record as stored (with its suffix). Counting earlier
    // registrations and adding this one is one step, so parallel copies of
    // one request cannot all slip under a limit.
    virtual Stored<PlayerRecord> CreatePlayer(const PlayerRecord& player, const RegistrationLimits& limits = {}) = 0;
    virtual Stored<PlayerRecord> LoadPlayer(std::string_view id) = 0;
    // Replaces the document of a player registered from `deviceId`. When the
    // name changes (ignoring case) it takes suffix 0 if that is free, else the
    // next free one. `best` is kept at the larger of the old and new values,
    // and so is the document's best distance ("gd" "pts").
    virtual Stored<PlayerRecord> UpdatePlayer(const PlayerRecord& player) = 0;
    // Whether another player than `exceptId` holds the name (ignoring case)
    // with suffix 0, and the suffix a new holder of the name would get.
    struct NameUse {
        bool taken = false;
        std::int64_t nextSuffix = 0;
    };
    virtual Stored<NameUse> CheckName(std::string_view name, std::string_view exceptId) = 0;

    // Merges days into a player's statistics (per day the larger values win)
    // and raises the player's best to the best day, all in one transaction.
    virtual StoreStatus UpsertDays(std::string_view playerId, std::string_view deviceId,
                                   const std::vector<DayStat>& days) = 0;
    virtual Stored<std::vector<DayStat>> LoadDays(std::string_view playerId) = 0;

    // Rows by best score, highest first; or by the best day within the
    // inclusive range of day keys.
    virtual Stored<std::vector<BoardRow>> TopAllTime(int offset, int limit) = 0;
    virtual Stored<std::vector<BoardRow>> TopDays(std::string_view firstDay, std::string_view lastDay,
                                                  int offset, int limit) = 0;
    // The players just above `score` (lowest first), never `exceptId`.
    virtual Stored<std::vector<BoardRow>> Above(std::int64_t score, std::string_view exceptId, int limit) = 0;
    virtual Stored<BoardRow> RowOf(std::string_view playerId) = 0;

    virtual StoreStatus PutEvent(const LiveEvent& event) = 0;
    // Events that have not ended by `now`, soonest first.
    virtual Stored<std::vector<LiveEvent>> NextEvents(std::int64_t now, int limit) = 0;
};

}  // namespace GameServer
