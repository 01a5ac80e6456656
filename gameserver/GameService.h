#pragma once
// What each endpoint answers, apart from HTTP: a verified payload in, an
// envelope out. Every application outcome, refusals included, is an
// envelope; the listener sends all of them with status 200 (a 403 or 409
// would end the client's session). A player is bound to the device that
// registered it: a request naming another device's player is refused.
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
};

class GameService {
public:
    using Clock = std::function<std::int64_t()>;  // Unix seconds, UTC

    GameService(Storage& storage, const ConfigFiles& files, ServiceSettings settings, Clock clock = {});

    // `path` is the endpoint path ("/Player/Register"); `payload` a JSON object.
    Orvel::Api::APIResponse Post(std::string_view path, const Engine::Json& payload) const;
    Orvel::Api::APIResponse GetTime() const;
    Orvel::Api::APIResponse Version() const;

    // The UTC date of a Unix time as "yyyyMMdd".
    static std::string DayKey(std::int64_t unixSeconds);

private:
    using Reply = Orvel::Api::APIResponse;
    using Json = Engine::Json;

    Reply Register(const Json& p) const;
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
    // Empty when the name may be used, else why not.
    std::string NameProblem(std::string_view name) const;

    Storage& storage_;
    const ConfigFiles& files_;
    ServiceSettings settings_;
    Clock clock_;
};

}  // namespace GameServer
