#pragma once
// The HTTP side of the companion server: one cpp-httplib listener with its
// own worker pool. Each POST is checked, in this order, for size (the
// listener refuses an over-size body before reading it), then for its
// signature in constant time, then for the payload's size and depth; only a
// verified payload reaches GameService. Every answer that gets that far is
// status 200 with an envelope. Start/Stop from any thread; Bind fails as a value.

#include <atomic>
#include <memory>
#include <string>

#include "gameserver/GameService.h"

namespace httplib {
class Server;
}

namespace GameServer {

struct ListenerSettings {
    std::string address = "127.0.0.1";
    int port = 0;  // 0: any free port
    std::string salt;
    int threads = 32;
    std::size_t maxBodyBytes = 256 * 1024;
    int maxPayloadDepth = 16;
};

class Listener {
public:
    Listener(const GameService& service, ListenerSettings settings);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // Binds the socket; the bound port, or -1 with `error` filled.
    int Bind(std::string& error);
    // Serves until Stop; returns false when it could not serve at all.
    bool Run();
    void Stop();

private:
    void Routes();

    const GameService& service_;
    ListenerSettings settings_;
    std::unique_ptr<httplib::Server> http_;
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> runEntered_{false};
    std::atomic<bool> runExited_{false};
};

}  // namespace GameServer
