#pragma once
// An HTTP server on a free loopback port for tests of code that talks to a
// server. Routes are added on server() before Start. Handlers that must
// answer late wait through WaitUnlessStopping, so tear-down never hangs on
// them.

#include "platform/engine/Http.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class LocalHttpServer {
public:
    httplib::Server& server() { return server_; }

    void Start()
    {
        server_.set_keep_alive_timeout(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() before the accept loop runs is lost and the join would hang.
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    void Stop()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        server_.stop();
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    // For a handler: sleeps up to `d`, or less once the server is stopping.
    void WaitUnlessStopping(std::chrono::milliseconds d)
    {
        std::unique_lock lock(mutex_);
        wake_.wait_for(lock, d, [this] { return stopping_; });
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int port() const { return port_; }
    void Hit() { ++hits_; }
    int hits() const { return hits_; }

    // A port nothing listens on (bound and released at once).
    static int FreePort()
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> hits_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
};

// Starts one server of type S for a whole test suite (from its
// SetUpTestSuite) and stops it after the last test; the client's kept-alive
// connections are closed first so the server stops at once.
template <class S>
S* StartSuiteServer()
{
    auto* server = new S;
    server->Start();
    return server;
}

template <class S>
void StopSuiteServer(S*& server)
{
    Engine::Http::Shutdown();
    server->Stop();
    delete server;
    server = nullptr;
}
