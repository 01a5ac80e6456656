#include "gameserver/Listener.h"

#include <algorithm>
#include <cstring>

#include <httplib.h>

#include "platform/engine/Debug.h"
#include "wire/ApiSchema.h"
#include "wire/SignedBody.h"

namespace GameServer {

namespace {

using Orvel::Api::APIResponse;

void Respond(httplib::Response& res, const APIResponse& reply)
{
    res.status = 200;
    res.set_content(reply.Dump(), "application/json");
}

constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

// One request the front has read whole, and the answer gathered for one send.
class MemoryStream final : public httplib::Stream {
public:
    MemoryStream(std::string_view request, const FrontPeer& peer) : request_(request), peer_(peer) {}

    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override
    {
        const std::size_t n = std::min(size, request_.size() - at_);
        std::memcpy(ptr, request_.data() + at_, n);
        at_ += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override
    {
        out.append(ptr, size);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override
    {
        ip = peer_.address;
        port = peer_.port;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override
    {
        ip.clear();
        port = 0;
    }
    // No socket behind it: the library must never wait on one.
    socket_t socket() const override { return INVALID_SOCKET; }

    std::string out;

private:
    std::string_view request_;
    std::size_t at_ = 0;
    const FrontPeer& peer_;
};

}  // namespace

// The library's request parsing and routing, run on one buffered request.
class Listener::Router : public httplib::Server {
public:
    bool Process(httplib::Stream& stream, bool last, bool& closed)
    {
        return process_request(stream, last, closed, nullptr);
    }
};

Listener::Listener(const GameService& service, ListenerSettings settings)
    : service_(service),
      settings_(std::move(settings)),
      http_(std::make_unique<Router>()),
      limiter_(settings_.playerRequestsPerMinute),
      front_(settings_, [this](std::string_view request, const FrontPeer& peer, bool last) {
          return Answer(request, peer, last);
      })
{
    http_->set_payload_max_length(settings_.maxBodyBytes);
    // What the answers tell clients about keeping the connection.
    http_->set_keep_alive_max_count(static_cast<std::size_t>(std::max(1, settings_.keepAliveRequests)));
    http_->set_keep_alive_timeout(std::max(1, settings_.idleTimeoutMs / 1000));
    Routes();
}

Listener::~Listener() = default;

int Listener::Bind(std::string& error) { return front_.Bind(error); }

bool Listener::Run() { return front_.Run(); }

void Listener::Stop() { front_.Stop(); }

FrontAnswer Listener::Answer(std::string_view request, const FrontPeer& peer, bool last)
{
    MemoryStream stream(request, peer);
    bool closed = false;
    const bool parsed = http_->Process(stream, last, closed);
    // The front asked for the body already, when the client wanted that.
    if (std::string_view(stream.out).starts_with(kContinue)) {
        stream.out.erase(0, kContinue.size());
    }
    return {std::move(stream.out), last || closed || !parsed};
}

void Listener::Routes()
{
    http_->Get(std::string(Orvel::Api::EndPointPaths::GetTime),
               [this](const httplib::Request&, httplib::Response& res) { Respond(res, service_.GetTime()); });
    // The query (dt, appid, pub) names the build asking; one version serves all.
    http_->Get(std::string(Orvel::Api::EndPointPaths::StatusVersion),
               [this](const httplib::Request&, httplib::Response& res) { Respond(res, service_.Version()); });

    Engine::JsonLimits limits;
    limits.maxBytes = settings_.maxBodyBytes;
    limits.maxDepth = settings_.maxPayloadDepth;
    // The body is read through a content reader: the library's own reading
    // refuses any form-encoded body over a few kilobytes before a handler
    // runs, while the protocol sends every request form-encoded. The front
    // has refused an over-size body unread; this cap is the second line.
    http_->Post(R"(/[A-Za-z]+/[A-Za-z]+)", [this, limits](const httplib::Request& req, httplib::Response& res,
                                                         const httplib::ContentReader& reader) {
        std::string body;
        const bool read = reader([&](const char* data, std::size_t length) {
            body.append(data, length);
            return body.size() <= settings_.maxBodyBytes;
        });
        if (!read) {
            res.status = 413;
            return;
        }
        // The signature is checked before the payload is unescaped or parsed.
        const Orvel::Wire::DecodedRequest decoded = Orvel::Wire::DecodeRequest(body, settings_.salt, limits);
        switch (decoded.error) {
        case Orvel::Wire::BodyError::None: break;
        case Orvel::Wire::BodyError::Malformed:
            Respond(res, APIResponse::Failure("Bad request"));
            return;
        case Orvel::Wire::BodyError::BadSignature:
            Engine::Debug::LogWarning("[GameServer] refused a bad signature on " + req.path);
            Respond(res, APIResponse::Failure("Bad signature"));
            return;
        case Orvel::Wire::BodyError::BadPayload:
            Respond(res, APIResponse::Failure("Bad payload"));
            return;
        }
        // The events request names its player "pid", every other one "_id".
        std::string player;
        for (const char* key : {"_id", "pid"}) {
            if (auto it = decoded.payload.find(key); player.empty() && it != decoded.payload.end() && it->is_string()) {
                player = it->get<std::string>();
            }
        }
        if (!player.empty() && !limiter_.Allow(player)) {
            Respond(res, APIResponse::Failure("Too many requests; try again later"));
            return;
        }
        Respond(res, service_.Post(req.path, decoded.payload, req.remote_addr));
    });
}

}  // namespace GameServer
