#pragma once
// The debug console's HTTP listener. It binds 127.0.0.1 only, so nothing off
// the machine reaches it, and makes a random token at each start, printed to
// the log with the console's address: a request without it (query "token",
// header "X-Console-Token", or the cookie the first good request sets) gets
// 403. The first path segment picks a page (any case; an unknown one is the
// home page); every answer carries the status its page gave.
// Start and Stop on the main thread, after the dispatcher is initialised and
// the script hosts are registered; requests run on the listener's threads.
// Failures are values: Start says why it could not listen.

#include "devtools/console/IHttpController.h"

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace Orvel {

class HttpServer {
public:
    static constexpr int PORT = 8080;
    static constexpr std::string_view kHost = "127.0.0.1";
    static constexpr std::string_view kTokenCookie = "kodran_console";
    static constexpr std::string_view kTokenHeader = "X-Console-Token";

    struct Started {
        std::unique_ptr<HttpServer> server;
        std::string error;
    };
    // The first path segment (lower case) to its page; the first entry also
    // answers every segment no entry names.
    using Routes = std::vector<std::pair<std::string, std::unique_ptr<IHttpController>>>;
    // The console's pages. port 0 takes any free one (tests).
    static Started Start(int port = PORT);
    // Other pages behind the same guard; `title` names them in the log
    // ("<title> at <address>") and in the refusal.
    static Started Start(int port, Routes routes, std::string_view title);

    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Waits for the requests being answered (each at most the main-thread limit).
    void Stop();
    int port() const { return port_; }
    const std::string& token() const { return token_; }
    // The address a browser opens, token included.
    std::string Url() const;

    // The routing alone, for callers that have a request already.
    HttpAnswer HandleRequest(const HttpRequestInfo& request);

private:
    explicit HttpServer(Routes routes);

    std::unique_ptr<httplib::Server> listener_;
    std::thread thread_;
    std::atomic<bool> listening_{true};  // until the listener thread returns
    int port_ = 0;
    std::string token_;
    // Made once with the server, in this order; the empty key is the home page.
    Routes _HttpControllers;
};

}  // namespace Orvel
