// kodran-server: the companion game server. Reads its settings, opens the
// store, loads the game's files and serves until SIGINT or SIGTERM.

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <pthread.h>
#include <sys/resource.h>

#include "gameserver/ConfigFiles.h"
#include "gameserver/EventFile.h"
#include "gameserver/GameService.h"
#include "gameserver/Listener.h"
#include "gameserver/ServerSettings.h"
#include "gameserver/SqliteStorage.h"

namespace {

// Written beside and renamed, so a reader never sees half a number.
bool WritePortFile(const std::filesystem::path& file, int port)
{
    const auto temp = file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << port << "\n";
        if (!out.flush()) {
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

// Every connection is a descriptor: ask for enough of them, and say so when
// the system gives fewer (connections past it wait in the listen queue).
void RaiseOpenFileLimit(int connections)
{
    constexpr rlim_t kSpare = 64;  // the store, its readers, the listener
    const rlim_t wanted = static_cast<rlim_t>(connections) + kSpare;
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= wanted) {
        return;
    }
    limit.rlim_cur = std::min(wanted, limit.rlim_max);
    setrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur < wanted) {
        std::fprintf(stderr, "kodran-server: only %llu files may be open, fewer than %d connections need\n",
                     static_cast<unsigned long long>(limit.rlim_cur), connections);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace GameServer;
    const SettingsResult parsed =
        ParseServerSettings(std::vector<std::string>(argv + 1, argv + argc), std::getenv("KODRAN_SERVER_SALT"));
    if (parsed.help) {
        std::fputs(SettingsUsage().data(), stdout);
        return 0;
    }
    if (!parsed) {
        std::fprintf(stderr, "kodran-server: %s\n%s", parsed.error.c_str(), SettingsUsage().data());
        return 2;
    }
    const ServerSettings& s = parsed.settings;

    // Signals are taken by one thread, so the workers never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    std::string error;
    auto storage = SqliteStorage::Open(s.database, error);
    if (!storage) {
        std::fprintf(stderr, "kodran-server: cannot open %s: %s\n", s.database.c_str(), error.c_str());
        return 1;
    }
    if (!s.eventsFile.empty()) {
        const EventLoad load = LoadEventFile(*storage, s.eventsFile);
        if (!load) {
            std::fprintf(stderr, "kodran-server: %s\n", load.error.c_str());
            return 1;
        }
    }
    const ConfigFiles files = ConfigFiles::Load(s.dataFolder);
    const GameService service(*storage, files, s.service);
    ListenerSettings ls;
    ls.address = s.address;
    ls.port = s.port;
    ls.salt = s.salt;
    ls.threads = s.threads;
    ls.maxBodyBytes = s.maxBodyBytes;
    ls.maxPayloadDepth = s.maxPayloadDepth;
    ls.backlog = s.backlog;
    ls.keepAliveRequests = s.keepAliveRequests;
    ls.requestTimeoutMs = s.requestTimeoutMs;
    ls.idleTimeoutMs = s.idleTimeoutMs;
    ls.writeTimeoutMs = s.writeTimeoutMs;
    ls.maxConnections = s.maxConnections;
    ls.playerRequestsPerMinute = s.playerRequestsPerMinute;
    RaiseOpenFileLimit(s.maxConnections);
    Listener listener(service, std::move(ls));
    const int port = listener.Bind(error);
    if (port < 0) {
        std::fprintf(stderr, "kodran-server: %s\n", error.c_str());
        return 1;
    }
    if (!s.portFile.empty() && !WritePortFile(s.portFile, port)) {
        std::fprintf(stderr, "kodran-server: cannot write %s\n", s.portFile.c_str());
        return 1;
    }
    std::printf("kodran-server: listening on %s:%d\n", s.address.c_str(), port);
    std::fflush(stdout);

    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        listener.Stop();
    });
    const bool served = listener.Run();
    // Run also ends when the socket fails: wake the stopper so it can be joined.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return served ? 0 : 1;
}
