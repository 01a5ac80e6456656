#include "gameserver/Listener.h"

#include <chrono>
#include <thread>

#include <httplib.h>

#include "platform/engine/Debug.h"
#include "wire/ApiSchema.h"
#include "wire/SignedBody.h"

namespace GameServer {

namespace {

using Orvel::Api::APIResponse;

void Answer(httplib::Response& res, const APIResponse& reply)
{
    res.status = 200;
    res.set_content(reply.Dump(), "application/json");
}

}  // namespace

Listener::Listener(const GameService& service, ListenerSettings settings)
    : service_(service), settings_(std::move(settings)), http_(std::make_unique<httplib::Server>())
{
    const int threads = settings_.threads;
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    http_->set_payload_max_length(settings_.maxBodyBytes);
    // A client that stops sending mid-request frees its worker soon.
    http_->set_read_timeout(10, 0);
    http_->set_write_timeout(10, 0);
    http_->set_keep_alive_timeout(5);
    Routes();
}

Listener::~Listener() { Stop(); }

int Listener::Bind(std::string& error)
{
    int port = -1;
    if (settings_.port == 0) {
        port = http_->bind_to_any_port(settings_.address);
    } else if (http_->bind_to_port(settings_.address, settings_.port)) {
        port = settings_.port;
    }
    if (port <= 0) {
        error = "cannot listen on " + settings_.address + ":" + std::to_string(settings_.port);
        return -1;
    }
    return port;
}

bool Listener::Run()
{
    runEntered_ = true;
    bool served = true;
    if (!stopRequested_) {
        served = http_->listen_after_bind();
    }
    runExited_ = true;
    return served;
}

// The listener ignores a stop that comes before its accept loop runs, so a
// stop waits for the loop (or for Run to give up) before it is sent.
void Listener::Stop()
{
    stopRequested_ = true;
    if (!runEntered_) {
        return;  // Run has not begun and will see the request
    }
    while (!http_->is_running() && !runExited_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    http_->stop();
}

void Listener::Routes()
{
    http_->Get(std::string(Orvel::Api::EndPointPaths::GetTime),
               [this](const httplib::Request&, httplib::Response& res) { Answer(res, service_.GetTime()); });
    // The query (dt, appid, pub) names the build asking; one version serves all.
    http_->Get(std::string(Orvel::Api::EndPointPaths::StatusVersion),
               [this](const httplib::Request&, httplib::Response& res) { Answer(res, service_.Version()); });

    Engine::JsonLimits limits;
    limits.maxBytes = settings_.maxBodyBytes;
    limits.maxDepth = settings_.maxPayloadDepth;
    // The body is read through a content reader: the library's own reading
    // refuses any form-encoded body over a few kilobytes before a handler
    // runs, while the protocol sends every request form-encoded. The
    // listener's payload cap still refuses an over-size body unread.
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
            Answer(res, APIResponse::Failure("Bad request"));
            return;
        case Orvel::Wire::BodyError::BadSignature:
            Engine::Debug::LogWarning("[GameServer] refused a bad signature on " + req.path);
            Answer(res, APIResponse::Failure("Bad signature"));
            return;
        case Orvel::Wire::BodyError::BadPayload:
            Answer(res, APIResponse::Failure("Bad payload"));
            return;
        }
        Answer(res, service_.Post(req.path, decoded.payload));
    });
}

}  // namespace GameServer
