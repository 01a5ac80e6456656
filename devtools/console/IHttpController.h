#pragma once
// One page of the debug console: it answers a request with a whole body and
// a status that says what happened (200 shown, 400 refused input, 500 a page
// that failed, 503 the game did not answer in time). Controllers are made
// once with the server and run on its request threads, several at once; what
// they touch of the game goes through the main thread.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel {

struct HttpRequestInfo {
    std::string path;
    // The path split at '/', the leading empty segment dropped ("/a/b" -> a, b).
    std::vector<std::string> segments;
    // The query without the console's token.
    std::multimap<std::string, std::string> query;

    // The first value of the name; empty when absent.
    std::string Query(std::string_view name) const
    {
        const auto it = query.find(std::string(name));
        return it == query.end() ? std::string() : it->second;
    }
    bool HasQuery(std::string_view name) const { return query.contains(std::string(name)); }
    // The segment at index, lower-cased; empty when absent.
    std::string SegmentLower(std::size_t index) const;
};

struct HttpAnswer {
    int status = 200;
    std::string contentType = "text/html; charset=utf-8";
    std::string body;

    static HttpAnswer Page(std::string body, bool ok = true) { return {ok ? 200 : 500, "text/html; charset=utf-8", std::move(body)}; }
    static HttpAnswer Text(std::string body, int status = 200) { return {status, "text/plain; charset=utf-8", std::move(body)}; }
    static HttpAnswer JsonText(std::string body, int status = 200) { return {status, "application/json", std::move(body)}; }
};

class IHttpController {
public:
    virtual ~IHttpController() = default;
    virtual HttpAnswer Render(const HttpRequestInfo& request) = 0;
};

}  // namespace Orvel
