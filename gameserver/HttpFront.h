#pragma once
// The companion server's connections. One loop thread owns every socket: it
// accepts (Nagle's algorithm off, so an answer never waits for the client's
// delayed acknowledgement, and a part of a request acknowledged at once, so
// the rest never waits for ours), reads each request whole, headers and body,
// within a deadline, and parks idle kept-alive connections without a worker,
// closing them after their own deadline. Workers only run the handler on a
// request already read and send its answer in one write, so a slow or idle
// client never holds one. A stop closes idle connections at once and lets the
// requests in flight finish, each answered as the connection's last.
// Bind and Run fail as values; Stop may come from any thread, before or
// during Run.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace GameServer {

struct FrontSettings {
    std::string address = "127.0.0.1";
    int port = 0;  // 0: any free port
    int backlog = 1024;
    int threads = 32;  // workers: they run handlers, never wait on a socket
    std::size_t maxBodyBytes = 256 * 1024;
    // From the first byte of a request to its last.
    int requestTimeoutMs = 15000;
    // From an answer (or the connection's start) to the next request's first byte.
    int idleTimeoutMs = 10000;
    // For an answer the client does not read.
    int writeTimeoutMs = 10000;
    // Requests one connection may carry before its answer closes it.
    int keepAliveRequests = 1000;
    int maxConnections = 10000;
};

struct FrontPeer {
    std::string address;
    int port = 0;
};

struct FrontAnswer {
    std::string bytes;   // the whole HTTP answer
    bool close = false;  // the connection ends after it
};

// Runs on a worker with one whole request (request line, headers and body);
// `last` says the answer must close the connection.
using FrontHandler = std::function<FrontAnswer(std::string_view request, const FrontPeer& peer, bool last)>;

class HttpFront {
public:
    HttpFront(FrontSettings settings, FrontHandler handler);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    // Creates the listening socket; the bound port, or -1 with `error` filled.
    int Bind(std::string& error);
    // Serves on the calling thread until Stop; false when it could not serve.
    bool Run();
    void Stop();

private:
    struct Connection;
    enum class Phase { Idle, Reading, Working, Writing, Draining };

    void Accept();
    void PauseAccepting(bool paused);
    void OnEvent(Connection& c, unsigned events);
    void Read(Connection& c);
    void Frame(Connection& c);
    void Reject(Connection& c, int status);
    void Answered(Connection& c);
    void Flush(Connection& c);
    void Drain(Connection& c);
    void Arm(Connection& c, unsigned events);
    void Close(Connection& c);
    void Sweep();
    void BeginStop();
    void TakeBack();

    void Work();
    void Serve(Connection& c);

    FrontSettings settings_;
    FrontHandler handler_;
    int listenFd_ = -1;
    int wakeFd_ = -1;
    int epollFd_ = -1;
    bool accepting_ = false;
    std::chrono::steady_clock::time_point acceptResumeAt_{};
    bool stopping_ = false;
    std::atomic<bool> stopRequested_{false};

    // The loop thread's alone; a connection that is Working belongs to its
    // worker until it comes back through `returned_`, and the loop leaves it be.
    std::unordered_map<Connection*, std::unique_ptr<Connection>> connections_;

    std::mutex workLock_;  // owns work_, workersStop_
    std::condition_variable workReady_;
    std::deque<Connection*> work_;
    bool workersStop_ = false;
    std::mutex returnLock_;  // owns returned_
    std::vector<Connection*> returned_;
    std::vector<std::thread> workers_;
};

}  // namespace GameServer
