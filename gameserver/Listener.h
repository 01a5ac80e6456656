#pragma once
// The HTTP side of the companion server: connections are the front's
// (HttpFront), which hands over each request whole; cpp-httplib parses and
// routes it. Each POST is checked, in this order, for size (the front refuses
// an over-size body before reading it), then for its signature in constant
// time, then for the payload's size and depth, then against the player's
// request allowance; only then does GameService see it. Every answer that
// gets that far is status 200 with an envelope. Stop from any thread; Bind
// fails as a value.

#include <memory>
#include <string>
#include <string_view>

#include "gameserver/GameService.h"
#include "gameserver/HttpFront.h"
#include "gameserver/RequestLimiter.h"

namespace GameServer {

struct ListenerSettings : FrontSettings {
    std::string salt;
    int maxPayloadDepth = 16;
    int playerRequestsPerMinute = 120;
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
    class Router;
    FrontAnswer Answer(std::string_view request, const FrontPeer& peer, bool last);
    void Routes();

    const GameService& service_;
    ListenerSettings settings_;
    std::unique_ptr<Router> http_;
    RequestLimiter limiter_;
    HttpFront front_;
};

}  // namespace GameServer
