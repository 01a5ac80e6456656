#pragma once
// What each endpoint answers, apart from HTTP: a verified payload in, an
// envelope out. Every application outcome, refusals included, is an
// envelope; the listener sends all of them with status 200 (a 403 or 409
// would end the client's session). A player is bound to the device that
// registered it: a request naming another device's player is refused. Any
// copy of the game can sign, so every value is checked against what the game
// can send before anything is stored, and a refusal says what was refused.
// Thread-safe as far as its Storage is; it holds no state of its own.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gameserver/ConfigFiles.h"
#include "gameserver/Storage.h"
#include "wire/APIResponse.h"

namespace GameServer {

struct ServiceSettings {
    // The name a new player gets; each holder of a name has its own suffix.
    std::string defaultName = "Kodran";
    // The version that Status/Version reports as "vr".
    std::string latestVersion = "1.02";
    // Lower-case fragments that make a name banned.
    std::vector<std::string> bannedWords;
    int maxRowsPerPage = 100;
    int challengers = 10;
    int maxEvents = 50;
    // Days older than this (before the server's today) are accepted and
    // dropped, so a client that was offline for long can still prune.
    int keptDays = 31;
    // The highest run score, and run distance, a player can have made.
    std::int64_t maxScore = 100'000'000;
    // Registrations one device and one network address may make within the
    // window: a reinstall or a lost reply registers again, a replay does not.
    int registrationsPerDevice = 5;
    int registrationsPerAddress = 100;
    int registrationWindowSeconds = 3600;
};

class GameService {
public:
    using Clock = std::function<std::int64_t()>;  // Unix seconds, UTC

    GameService(Storage& storage, const ConfigFiles& files, ServiceSettings settings, Clock clock = {});

    // `path` is the endpoint path ("/Player/Register"); `payload` a JSON
    // object; `address` the client's network address, empty when unknown.
    Orvel::Api::APIResponse Post(std::string_view path, const Engine::Json& payload,
                                 std::string_view address = {}) const;
    Orvel::Api::APIResponse GetTime() const;
    Orvel::Api::APIResponse Version() const;

    // The UTC date of a Unix time as "yyyyMMdd".
    static std::string DayKey(std::int64_t unixSeconds);

private:
    using Reply = Orvel::Api::APIResponse;
    using Json = Engine::Json;

    Reply Register(const Json& p, std::string_view address) const;
    Reply Update(const Json& p) const;
    Reply UpdateName(const Json& p, PlayerRecord player) const;
    Reply CheckName(const Json& p) const;
    Reply GetPlayer(const Json& p) const;
    Reply Board(std::string_view path, const Json& p) const;
    Reply UpdateStats(const Json& p) const;
    Reply Challengers(const Json& p) const;
    Reply Events(const Json& p) const;
    Reply Status() const;
    Reply Sync(const Json& p) const;

    // The player the payload names, when it was registered from the payload's device.
    Stored<PlayerRecord> Owned(const Json& p) const;
    // Empty when the name may be used, else why not (said to the player).
    std::string NameRefusal(std::string_view name) const;

    Storage& storage_;
    const ConfigFiles& files_;
    ServiceSettings settings_;
    Clock clock_;
};

}  // namespace GameServer
