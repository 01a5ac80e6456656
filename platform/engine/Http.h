#pragma once
// The engine's HTTP client. Requests run on a small pool of worker threads
// (libcurl); each completion callback runs once, on the main thread, through
// MainThread::Post, whatever happened: transport failures, time-outs and
// error statuses all arrive as a response with an error text. Nothing
// throws, nothing blocks the caller. file:// addresses are read by the same
// workers, but only inside the game's own folders (persistent data, cache,
// built-in data): an address from outside cannot reach other files.

#include "platform/engine/HttpRequest.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

using HttpCallback = std::function<void(const HttpResponse&)>;

struct HttpSettings {
    // For requests that do not set their own.
    std::chrono::milliseconds timeout{30000};
    // A bigger answer is cut off and fails: replies are outside input.
    std::size_t maxResponseBytes = 64u * 1024u * 1024u;
    // Takes effect when the pool next starts.
    int workers = 4;
};

class Http {
public:
    // Queues the request; the callback (may be empty) comes on the main thread.
    static HttpRequestId Send(HttpRequest request, HttpCallback callback);
    static HttpRequestId Get(std::string url, HttpCallback callback, HttpHeaders headers = {});
    static HttpRequestId Post(std::string url, std::string body, HttpHeaders headers, HttpCallback callback);

    // Stops a queued or running request; its callback then reports Aborted.
    // Unknown or finished ids are ignored.
    static void Abort(HttpRequestId id);

    // Waits until nothing is queued or running, so every callback has been
    // posted (a test then calls MainThread::Drain). False on time-out.
    static bool WaitIdle(std::chrono::milliseconds timeout);
    static bool IsIdle();

    // Aborts what is in flight, reports what is queued as aborted and joins
    // the workers. Also done at exit. A later Send starts the pool again.
    static void Shutdown();

    static HttpSettings settings();
    static void Configure(const HttpSettings& settings);

    // The game server's form: space becomes '+'; letters, digits and
    // ( ) * - . _ ~ stay; every other byte becomes %hh in lower case.
    static std::string EscapeURL(std::string_view text);
    // Undoes EscapeURL ('+' is a space; %hh in either case); a '%' that does
    // not start two hex digits is kept as it is.
    static std::string UnEscapeURL(std::string_view text);
};

}  // namespace Engine
