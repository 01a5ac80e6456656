#pragma once
// The companion server's settings: where it listens, where it keeps its
// store, where it finds the game's files, the signing salt and the limits.
// Read from a JSON config file and then from flags (flags win); the salt
// also from a file or the environment, never from a flag, since flags show
// in the process list. Parsing fails as a value; the salt is never printed.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "gameserver/GameService.h"

namespace GameServer {

struct ServerSettings {
    std::string address = "127.0.0.1";
    int port = 8420;  // 0: any free port (see portFile)
    std::filesystem::path database = "kodran-server.db";
    std::filesystem::path dataFolder = KODRAN_DATA_DIR;
    std::filesystem::path eventsFile;  // optional: live events loaded at start-up
    std::filesystem::path portFile;    // optional: the bound port is written here once listening
    std::string salt;                  // required
    int threads = 32;
    std::size_t maxBodyBytes = 256 * 1024;
    int maxPayloadDepth = 16;
    // Connections waiting to be accepted before the kernel turns more away.
    int backlog = 1024;
    // Requests one kept-alive connection carries before its answer closes it.
    int keepAliveRequests = 1000;
    // How long a client may take over one request, first byte to last, and
    // how long a kept-alive connection may wait for its next one.
    int requestTimeoutMs = 15000;
    int idleTimeoutMs = 10000;
    // How long an answer may wait for a client that does not read it.
    int writeTimeoutMs = 10000;
    int maxConnections = 10000;
    // A minute's worth of requests per player, taken at once or spread.
    int playerRequestsPerMinute = 120;
    ServiceSettings service;
};

struct SettingsResult {
    ServerSettings settings;
    std::string error;  // empty on success
    bool help = false;
    explicit operator bool() const { return error.empty() && !help; }
};

// `environmentSalt` is the value of KODRAN_SERVER_SALT, or null.
SettingsResult ParseServerSettings(const std::vector<std::string>& args, const char* environmentSalt);

std::string_view SettingsUsage();

}  // namespace GameServer
