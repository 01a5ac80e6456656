#pragma once
// What goes into the HTTP client and what comes back. A request is a plain
// value the caller fills; a response is the finished exchange handed to the
// completion callback on the main thread, valid until that callback returns.
// Failure is a value: `error` is empty exactly when the exchange succeeded.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

enum class HttpMethod { Get, Post };

// Name/value pairs in the order given; names compare without case.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    // http://, https:// or file:// (see Http for what file addresses may reach).
    std::string url;
    // Sent exactly as given; a name or value holding a line break is refused.
    HttpHeaders headers;
    // Sent for POST only.
    std::string body;
    // The whole exchange, connection included; unset or not positive means
    // the client's default.
    std::optional<std::chrono::milliseconds> timeout;
};

enum class HttpResult {
    Success,
    // No answer: refused, unresolved, reset, malformed address, file unreadable.
    ConnectionError,
    TimedOut,
    Aborted,
    // The server answered with a status of 400 or more.
    ProtocolError,
};

using HttpRequestId = std::uint64_t;

struct HttpResponse {
    HttpRequestId id = 0;
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpResult result = HttpResult::ConnectionError;
    // The HTTP status, 0 when no answer came; 200 for a file read.
    long status = 0;
    // Empty on success. An error status reads "HTTP/1.1 404 Not Found", so
    // callers can look for the code in the text.
    std::string error;
    // The response bytes; cleared when the exchange failed before an answer.
    std::string body;
    // As received, in order; emptied at each redirect so only the last
    // answer's headers remain.
    HttpHeaders headers;

    // Only finished exchanges are ever handed over.
    bool isDone() const { return true; }
    bool ok() const { return error.empty(); }
    std::string_view text() const { return body; }
    std::span<const std::uint8_t> bytes() const
    {
        return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
    }
    // The last header of that name, compared without case.
    std::optional<std::string> header(std::string_view name) const;
};

}  // namespace Engine
