/*
 * Puts a token check and a router in front of a set of page controllers. Start makes the token,
 * installs the handlers, binds the port and only then starts the thread that listens. A request
 * passes the token check first, is split by ToInfo into segments and query, and goes through
 * HandleRequest to a controller, whose answer fills the response. The handlers and the thread use
 * the server through a raw pointer, so the destructor stops and joins before the members go.
 */
#include "devtools/console/HttpServer.h"

#include "devtools/console/AnalyticsController.h"
#include "devtools/console/ConsoleController.h"
#include "devtools/console/HomeController.h"
#include "devtools/console/MessageController.h"
#include "devtools/console/MissionsController.h"
#include "devtools/console/ModelController.h"
#include "devtools/console/ScriptController.h"
#include "devtools/console/StorageController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Digest.h"

#include <httplib.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <array>
#include <chrono>
#include <cctype>

namespace Orvel {
namespace {

constexpr std::size_t kTokenBytes = 16;

// Returns empty text when the random generator fails, and Start then refuses to run; RAND_bytes
// reports success as 1.
std::string MakeToken()
{
    std::array<unsigned char, kTokenBytes> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        return {};
    }
    return Engine::HexText(bytes.data(), bytes.size());
}

// The sizes must match before CRYPTO_memcmp, which reads token.size() bytes from both sides and
// takes a time that does not depend on where they differ. An absent parameter, header or cookie
// arrives as empty text and fails the size test.
bool SameToken(std::string_view given, const std::string& token)
{
    return !token.empty() && given.size() == token.size() &&
           CRYPTO_memcmp(given.data(), token.data(), token.size()) == 0;
}

std::string CookieToken(const httplib::Request& req)
{
    const std::string cookies = req.get_header_value("Cookie");
    const std::string name = std::string(HttpServer::kTokenCookie) + "=";
    std::size_t at = 0;
    while ((at = cookies.find(name, at)) != std::string::npos) {
        // The name counts only at the start of a cookie: in "xkodran_console=1; kodran_console=2"
        // the first hit follows an 'x' and is passed over, the second follows a space and gives
        // "2".
        if (at == 0 || cookies[at - 1] == ' ' || cookies[at - 1] == ';') {
            const std::size_t start = at + name.size();
            // Without a later ';' the count is npos - start, which substr cuts to the end of the
            // text.
            return cookies.substr(start, cookies.find(';', start) - start);
        }
        at += name.size();
    }
    return {};
}

HttpRequestInfo ToInfo(const httplib::Request& req)
{
    HttpRequestInfo info;
    info.path = req.path;
    std::size_t start = 0;
    while (start <= req.path.size()) {
        const std::size_t slash = req.path.find('/', start);
        const std::size_t end = slash == std::string::npos ? req.path.size() : slash;
        // An empty piece between two slashes is kept so that later segments hold their positions:
        // "/a//b" gives "a", "" and "b". The leading slash and a trailing one add nothing, so
        // "/a/" gives just "a".
        if (end > start || (start > 0 && slash != std::string::npos)) {
            info.segments.push_back(req.path.substr(start, end - start));
        }
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    for (const auto& [name, value] : req.params) {
        // The token check is over by now, and pages do not get the token among their query values.
        if (name != "token") {
            info.query.emplace(name, value);
        }
    }
    return info;
}

}  // namespace

HttpServer::HttpServer(Routes routes) : listener_(std::make_unique<httplib::Server>()), _HttpControllers(std::move(routes))
{
}

HttpServer::Started HttpServer::Start(int port)
{
    Routes routes;
    // The home page comes first because HandleRequest falls back to the first entry.
    routes.emplace_back("", std::make_unique<DebugConsole::Controller::HomeController>());
    routes.emplace_back("storage", std::make_unique<DebugConsole::Controller::StorageController>());
    routes.emplace_back("console", std::make_unique<DebugConsole::Controller::ConsoleController>());
    routes.emplace_back("missions", std::make_unique<DebugConsole::Controller::MissionsController>());
    routes.emplace_back("scripts", std::make_unique<DebugConsole::Controller::ScriptController>());
    routes.emplace_back("messages", std::make_unique<DebugConsole::Controller::MessageController>());
    routes.emplace_back("analytics", std::make_unique<DebugConsole::Controller::AnalyticsController>());
    routes.emplace_back("models", std::make_unique<DebugConsole::Controller::ModelController>());
    return Start(port, std::move(routes), "Debug console");
}

HttpServer::Started HttpServer::Start(int port, Routes routes, std::string_view title)
{
    Started out;
    if (routes.empty()) {
        out.error = "no pages to serve";
        Engine::Debug::LogError("[HttpServer] " + out.error);
        return out;
    }
    std::unique_ptr<HttpServer> server(new HttpServer(std::move(routes)));
    server->token_ = MakeToken();
    if (server->token_.empty()) {
        out.error = "no random bytes for the token";
        Engine::Debug::LogError("[HttpServer] " + out.error);
        return out;
    }
    // The object keeps its address when the unique_ptr is moved into the result, so the handlers
    // can hold this pointer.
    HttpServer* self = server.get();
    const std::string refusal = std::string(title) + " needs the token printed in the game's log\n";
    server->listener_->set_pre_routing_handler([self, refusal](const httplib::Request& req, httplib::Response& res) {
        const std::string& token = self->token_;
        if (SameToken(req.get_param_value("token"), token)) {
            // Links inside the pages then work without the token in each.
            res.set_header("Set-Cookie", std::string(kTokenCookie) + "=" + token + "; HttpOnly; SameSite=Strict; Path=/");
            return httplib::Server::HandlerResponse::Unhandled;
        }
        if (SameToken(req.get_header_value(std::string(kTokenHeader).c_str()), token) ||
            SameToken(CookieToken(req), token)) {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        res.status = 403;
        res.set_content(refusal, "text/plain; charset=utf-8");
        return httplib::Server::HandlerResponse::Handled;
    });
    server->listener_->Get(".*", [self](const httplib::Request& req, httplib::Response& res) {
        // req.path has no query part, so a token given in the address is not written to the log
        // here.
        Engine::Debug::Log("[HttpServer] HandleRequest. Request = " + req.method + " " + req.path);
        HttpAnswer answer = self->HandleRequest(ToInfo(req));
        res.status = answer.status;
        res.set_content(std::move(answer.body), answer.contentType.c_str());
    });
    const std::string host(kHost);
    // Binding here and not on the listener thread lets a port that is taken come back as an error
    // from Start. For port 0 the listener returns the port it was given.
    const int bound = port == 0 ? server->listener_->bind_to_any_port(host)
                                : (server->listener_->bind_to_port(host, port) ? port : -1);
    if (bound <= 0) {
        out.error = "cannot listen on " + host + ":" + std::to_string(port);
        Engine::Debug::LogError("[HttpServer] " + out.error);
        return out;
    }
    server->port_ = bound;
    Engine::Debug::Log("[HttpServer] Initializing: http://" + host + ":" + std::to_string(bound) + "/");
    server->thread_ = std::thread([self] {
        Engine::Debug::Log("[HttpServer] Webserver running...");
        self->listener_->listen_after_bind();
        self->listening_ = false;
    });
    Engine::Debug::Log("[HttpServer] " + std::string(title) + " at " + server->Url());
    out.server = std::move(server);
    return out;
}

HttpServer::~HttpServer() { Stop(); }

void HttpServer::Stop()
{
    // listening_ starts as true, so without this return a server whose bind failed would loop
    // below for ever. A second Stop also ends here, as the thread has been joined.
    if (!thread_.joinable()) {
        return;
    }
    // A stop that comes before the listener thread has begun listening is
    // lost, and the thread would then listen for ever: ask until it ends.
    while (listening_) {
        listener_->stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    thread_.join();
}

std::string HttpServer::Url() const
{
    return "http://" + std::string(kHost) + ":" + std::to_string(port_) + "/?token=" + token_;
}

HttpAnswer HttpServer::HandleRequest(const HttpRequestInfo& request)
{
    std::string key = request.SegmentLower(0);
    for (const auto& [name, controller] : _HttpControllers) {
        // Names are compared exactly with the lower-case segment, so a route spelled with capitals
        // is not matched.
        if (!key.empty() && name == key) {
            return controller->Render(request);
        }
    }
    return _HttpControllers.front().second->Render(request);
}

}  // namespace Orvel
