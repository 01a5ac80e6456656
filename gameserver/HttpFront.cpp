/*
 * Accepts connections, cuts their bytes into whole requests and has a pool of threads answer them
 * through one handler. A single loop thread owns the sockets: Read collects bytes, Frame finds the
 * end of a request, and a complete one is queued for a worker. The worker runs the handler, tries
 * to send the answer itself and returns the connection through a second list, from which the loop
 * finishes the write, waits for more or closes. Bind must succeed before Run; Stop makes Run
 * finish the requests in progress and return.
 */
#include "gameserver/HttpFront.h"

// Sections: framing a request; the loop (accept, read, answer, sweep,
// stop); the workers.

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/engine/Debug.h"

namespace GameServer {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Request line and headers together; far more than the game ever sends.
constexpr std::size_t kMaxHeaderBytes = 16 * 1024;
// Size of the stack buffer in Read and Drain. Read takes a shorter result as a sign that the
// socket is empty for now.
constexpr std::size_t kReadChunk = 16 * 1024;
// Limits how long one socket can hold the loop: Accept takes at most this many connections per
// wake, and Drain uses the same number for its chunks.
constexpr int kAcceptBatch = 64;
constexpr int kEventBatch = 256;
// How long a closing connection may take to hear the client's end.
constexpr int kDrainMs = 1000;
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

// Pending means the socket's buffer is full and the rest must wait for EPOLLOUT; Failed means the
// connection can only be closed.
enum class Sent { Done, Pending, Failed };

// ---------------------------------------------------------------------------
// Framing: where a buffered request ends. Only what that takes is read here;
// the handler parses the request itself.

struct Framing {
    // NeedMore and Complete keep the connection going; Frame answers each of the others with its
    // own status and ends it.
    enum class Result { NeedMore, Complete, TooLarge, HeadersTooLarge, Malformed, NoLength } result;
    std::size_t length = 0;  // of the whole request, when complete
    // Matters together with NeedMore: the client is holding its body back until it gets the
    // interim answer.
    bool expectsContinue = false;
};

// Sizes are compared first because this form of std::equal reads as many characters from b as a
// has. The casts keep negative char values away from tolower.
bool SameNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

// Finds the blank line, reads the headers that decide the length, and adds up: 100 bytes before
// the blank line and a Content-Length of 20 make 100 + 4 + 20 = 124. Fewer buffered bytes mean
// NeedMore; bytes beyond that belong to the next request. Without a length header the body is
// taken as empty.
Framing FrameRequest(std::string_view in, std::size_t maxBody)
{
    using R = Framing::Result;
    const std::size_t end = in.find("\r\n\r\n");
    // The limit applies before the headers have ended too, or a client that sends no blank line
    // could go on filling the buffer.
    if (end == std::string_view::npos) {
        return {in.size() > kMaxHeaderBytes ? R::HeadersTooLarge : R::NeedMore};
    }
    if (end + 4 > kMaxHeaderBytes) {
        return {R::HeadersTooLarge};
    }
    Framing f{R::Complete};
    bool haveLength = false;
    std::size_t length = 0;
    std::string_view rest = in.substr(0, end);
    const std::size_t firstLine = rest.find("\r\n");
    // Skips the request line, which has no part in framing; what is left is header lines, or
    // nothing.
    rest = firstLine == std::string_view::npos ? std::string_view() : rest.substr(firstLine + 2);
    while (!rest.empty()) {
        const std::size_t eol = rest.find("\r\n");
        const std::string_view line = rest.substr(0, eol);
        rest = eol == std::string_view::npos ? std::string_view() : rest.substr(eol + 2);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            continue;  // the handler's own parser refuses it
        }
        const std::string_view name = Trim(line.substr(0, colon));
        const std::string_view value = Trim(line.substr(colon + 1));
        if (SameNoCase(name, "content-length")) {
            // Digits alone, so signs and lists are refused. Eighteen of them stay below 2^64, so
            // stoull cannot go out of range and the sum below cannot wrap.
            if (value.empty() || value.size() > 18 ||
                !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                return {R::Malformed};
            }
            const std::size_t n = std::stoull(std::string(value));
            // A repeated header with the same value is accepted. Two different lengths leave no
            // single end for the body, and a wrong guess would read body bytes as the next
            // request.
            if (haveLength && n != length) {
                return {R::Malformed};
            }
            haveLength = true;
            length = n;
        } else if (SameNoCase(name, "transfer-encoding")) {
            return {R::NoLength};  // the game sends every body with its length
        } else if (SameNoCase(name, "expect") && SameNoCase(value, "100-continue")) {
            f.expectsContinue = true;
        }
    }
    // Judged from the header alone, so an oversized body is refused before it is received.
    if (length > maxBody) {
        return {R::TooLarge};
    }
    f.length = end + 4 + length;
    // The other fields stay set, so Frame still sees expectsContinue while the body is missing.
    if (in.size() < f.length) {
        f.result = R::NeedMore;
    }
    return f;
}

// A complete answer with no body that announces the close; a status without its own case gets the
// reason of 400.
std::string RefusalText(int status)
{
    const char* reason = "Bad Request";
    switch (status) {
    case 411: reason = "Length Required"; break;
    case 413: reason = "Payload Too Large"; break;
    case 431: reason = "Request Header Fields Too Large"; break;
    case 500: reason = "Internal Server Error"; break;
    default: break;
    }
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

// Serves accepted clients and also Bind, which reads the listening port from it. An address family
// other than the two leaves the address text empty.
FrontPeer PeerOf(const sockaddr_storage& address)
{
    FrontPeer peer;
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& a = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &a.sin_addr, text, sizeof text);
        peer.port = ntohs(a.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& a = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &a.sin6_addr, text, sizeof text);
        peer.port = ntohs(a.sin6_port);
    }
    peer.address = text;
    return peer;
}

// Steady time, so setting the system clock neither expires connections nor keeps them alive.
SteadyClock::time_point After(int ms) { return SteadyClock::now() + std::chrono::milliseconds(ms); }

}  // namespace

// Invariant: a Working connection is touched by its worker alone; every other
// phase by the loop alone, and only then is it armed in epoll (one shot).
struct HttpFront::Connection {
    int fd = -1;
    FrontPeer peer;
    Phase phase = Phase::Idle;
    // Set on entering a phase and not renewed by progress within it; Sweep ignores it while a
    // worker has the connection.
    SteadyClock::time_point deadline;
    std::string in;              // received, not yet answered
    std::size_t requestLength = 0;  // the whole request at the front of `in`, when Working
    // Keeps the interim answer to one per request; Answered resets it for the next.
    bool continueSent = false;
    std::string out;
    // How much of `out` has been sent, so that the loop can go on where a worker's send stopped.
    std::size_t outSent = 0;
    int served = 0;
    bool closeAfterWrite = false;
    // The worker's send result, read by TakeBack to choose the next step.
    Sent lastSend = Sent::Done;
};

namespace {

// Sends from `sent` on and moves it forward, so a later call continues after a partial write.
// MSG_NOSIGNAL turns a vanished client into an error here instead of a SIGPIPE for the process.
Sent SendOut(int fd, const std::string& out, std::size_t& sent)
{
    while (sent < out.size()) {
        const ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return Sent::Pending;
        } else {
            return Sent::Failed;
        }
    }
    return Sent::Done;
}

}  // namespace

// The wake descriptor is made here rather than in Run, so a Stop before Run has something to write
// to. Run checks whether it could be created.
HttpFront::HttpFront(FrontSettings settings, FrontHandler handler)
    : settings_(std::move(settings)), handler_(std::move(handler)), wakeFd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
}

// Run must have returned. Connections are still here if its loop ended on an error, and their
// descriptors are closed with the others.
HttpFront::~HttpFront()
{
    for (auto& [raw, c] : connections_) {
        ::close(c->fd);
    }
    for (int fd : {listenFd_, epollFd_, wakeFd_}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

// Returns the port really bound, or -1 with the reason in `error`. With port 0 the system picks
// one, and getsockname tells which. The address has to be numeric: no name lookup is made.
int HttpFront::Bind(std::string& error)
{
    const std::string where = settings_.address + ":" + std::to_string(settings_.port);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (::getaddrinfo(settings_.address.c_str(), std::to_string(settings_.port).c_str(), &hints, &found) != 0 ||
        !found) {
        error = "cannot listen on " + where + ": not a numeric address";
        return -1;
    }
    const int fd = ::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int one = 1;
    const bool bound = fd >= 0 && ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) == 0 &&
                       ::bind(fd, found->ai_addr, found->ai_addrlen) == 0 && ::listen(fd, settings_.backlog) == 0;
    ::freeaddrinfo(found);
    sockaddr_storage local{};
    socklen_t length = sizeof local;
    if (!bound || ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        error = "cannot listen on " + where + ": " + std::strerror(errno);
        if (fd >= 0) {
            ::close(fd);
        }
        return -1;
    }
    // Set only after every step worked; Run refuses to start without it.
    listenFd_ = fd;
    return PeerOf(local).port;
}

void HttpFront::Stop()
{
    // The flag is set before the wake, so the loop finds it when it comes round.
    stopRequested_ = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
}

// ---------------------------------------------------------------------------
// The loop.

bool HttpFront::Run()
{
    // Without a bound listener or a wake descriptor there is nothing to run, and no worker is
    // started.
    epollFd_ = listenFd_ >= 0 && wakeFd_ >= 0 ? ::epoll_create1(EPOLL_CLOEXEC) : -1;
    if (epollFd_ < 0) {
        return false;
    }
    epoll_event wake{};
    wake.events = EPOLLIN;
    // The addresses of the two descriptor members serve as tags; they cannot equal a Connection's
    // address, so the loop can tell the three kinds of event apart.
    wake.data.ptr = &wakeFd_;
    ::epoll_ctl(epollFd_, EPOLL_CTL_ADD, wakeFd_, &wake);
    PauseAccepting(false);
    for (int i = 0; i < std::max(1, settings_.threads); ++i) {
        workers_.emplace_back([this] { Work(); });
    }
    // Deadlines are checked a few times within the shortest of them.
    const int tick = std::clamp(
        std::min({settings_.idleTimeoutMs, settings_.requestTimeoutMs, settings_.writeTimeoutMs}) / 10, 5, 250);
    // With a shortest timeout of 1000 ms a tick is 100 ms; 10000 ms is held to 250 and 20 ms
    // raised to 5.
    auto nextSweep = After(tick);
    bool served = true;
    epoll_event events[kEventBatch];
    for (;;) {
        if (stopRequested_ && !stopping_) {
            BeginStop();
        }
        // After a stop the loop runs on until the last connection is gone, those held by workers
        // included.
        if (stopping_ && connections_.empty()) {
            break;
        }
        // Sleeps no longer than to the next sweep; a sweep already due gives a negative
        // difference, which becomes a wait of 0.
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nextSweep - SteadyClock::now());
        const int n = ::epoll_wait(epollFd_, events, kEventBatch, static_cast<int>(std::max<long>(0, wait.count())));
        if (n < 0 && errno != EINTR) {
            Engine::Debug::LogError(std::string("[GameServer] the connection loop failed: ") + std::strerror(errno));
            served = false;
            break;
        }
        // Handling an event closes no connection but its own, and a descriptor appears once per
        // batch, so the later pointers in the batch stay valid. TakeBack and Sweep can close
        // others and therefore run after it.
        for (int i = 0; i < n; ++i) {
            void* tag = events[i].data.ptr;
            if (tag == &wakeFd_) {
                // Reading resets the counter; left unread, it would wake the loop again at once.
                std::uint64_t count = 0;
                [[maybe_unused]] const auto read = ::read(wakeFd_, &count, sizeof count);
            } else if (tag == &listenFd_) {
                Accept();
            } else {
                OnEvent(*static_cast<Connection*>(tag), events[i].events);
            }
        }
        TakeBack();
        if (SteadyClock::now() >= nextSweep) {
            Sweep();
            nextSweep = After(tick);
        }
    }
    {
        // Set under the lock, so a worker between its test and its sleep cannot miss the
        // notification. Workers empty the queue before they leave.
        std::lock_guard lock(workLock_);
        workersStop_ = true;
    }
    workReady_.notify_all();
    for (auto& worker : workers_) {
        worker.join();
    }
    workers_.clear();
    return served;
}

// Does nothing when the listener is already in the wanted state. Pausing takes it out of epoll,
// because a listener with clients waiting would otherwise wake the loop without pause.
void HttpFront::PauseAccepting(bool paused)
{
    if (listenFd_ < 0 || paused != accepting_) {
        return;
    }
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.ptr = &listenFd_;
    ::epoll_ctl(epollFd_, paused ? EPOLL_CTL_DEL : EPOLL_CTL_ADD, listenFd_, &ev);
    accepting_ = !paused;
}

void HttpFront::Accept()
{
    for (int i = 0; i < kAcceptBatch; ++i) {
        if (connections_.size() >= static_cast<std::size_t>(settings_.maxConnections)) {
            PauseAccepting(true);
            return;
        }
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        const int fd = ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&address), &length,
                                 SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) {
                // Interrupted, or the client left before it was accepted: neither says anything
                // about the next one in the queue.
                continue;
            }
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // Out of descriptors: let the queue wait until some close.
                Engine::Debug::LogWarning(std::string("[GameServer] cannot accept: ") + std::strerror(errno));
                PauseAccepting(true);
                // Close and Sweep reopen accepting, but not before this time, so a lack of
                // descriptors does not become a busy loop.
                acceptResumeAt_ = After(100);
            }
            return;
        }
        // Sends small answers at once instead of holding them until earlier data is acknowledged.
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        auto c = std::make_unique<Connection>();
        c->fd = fd;
        c->peer = PeerOf(address);
        c->deadline = After(settings_.idleTimeoutMs);
        epoll_event ev{};
        // One shot: after an event the descriptor stays silent until Arm is called, which keeps
        // the loop off a connection that a worker holds.
        ev.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
        ev.data.ptr = c.get();
        if (::epoll_ctl(epollFd_, EPOLL_CTL_ADD, fd, &ev) != 0) {
            ::close(fd);
            continue;
        }
        // The same pointer is map key and epoll tag. The map owns the object through a unique_ptr,
        // so its address holds until Close.
        Connection* raw = c.get();
        connections_.emplace(raw, std::move(c));
    }
}

// The event bits are not needed: a hangup or error shows up in the recv or send that follows.
void HttpFront::OnEvent(Connection& c, unsigned)
{
    switch (c.phase) {
    case Phase::Idle:
    case Phase::Reading: Read(c); return;
    case Phase::Writing: Flush(c); return;
    case Phase::Draining: Drain(c); return;
    case Phase::Working: return;  // never armed while a worker has it
    }
}

void HttpFront::Read(Connection& c)
{
    char buffer[kReadChunk];
    // One largest request, headers and body. Reading stops once the buffer passes this; the rest
    // waits in the kernel and is reported again after Arm.
    const std::size_t cap = kMaxHeaderBytes + settings_.maxBodyBytes;
    for (;;) {
        const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            c.in.append(buffer, static_cast<std::size_t>(n));
            // A chunk that did not fill the buffer ends the reading without one more call just to
            // learn that the socket is empty.
            if (static_cast<std::size_t>(n) < sizeof buffer || c.in.size() > cap) {
                break;
            }
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        } else {
            Close(c);  // the client went, or the socket failed
            return;
        }
    }
    if (c.phase == Phase::Idle) {
        // Blank lines between requests are allowed and mean nothing.
        const std::size_t text = c.in.find_first_not_of("\r\n");
        c.in.erase(0, text == std::string::npos ? c.in.size() : text);
        if (!c.in.empty()) {
            // The request's time starts with its first byte and is not extended by later ones, so
            // a client sending byte by byte still runs out of it.
            c.phase = Phase::Reading;
            c.deadline = After(settings_.requestTimeoutMs);
        }
    }
    Frame(c);
}

// Decides what the buffered bytes allow: wait, hand over or refuse. Read calls it after new bytes,
// and Answered for a request that arrived behind the previous one.
void HttpFront::Frame(Connection& c)
{
    if (c.in.empty()) {
        Arm(c, EPOLLIN);
        return;
    }
    const Framing f = FrameRequest(c.in, settings_.maxBodyBytes);
    switch (f.result) {
    case Framing::Result::NeedMore: {
        // A client with Nagle's algorithm on holds the rest of its request
        // until this part is acknowledged: acknowledge at once, not after
        // the delayed-acknowledgement timer.
        const int one = 1;
        ::setsockopt(c.fd, IPPROTO_TCP, TCP_QUICKACK, &one, sizeof one);
        if (f.expectsContinue && !c.continueSent) {
            c.continueSent = true;
            std::size_t sent = 0;
            // These few bytes fit any socket that is in order, so a partial send is treated as a
            // failure and no state is kept for it.
            if (SendOut(c.fd, std::string(kContinue), sent) != Sent::Done) {
                Close(c);
                return;
            }
        }
        Arm(c, EPOLLIN);
        return;
    }
    case Framing::Result::Complete: {
        // Length and phase are set before the connection is queued: a worker may take it at that
        // moment, and the loop must not touch it again until TakeBack.
        c.requestLength = f.length;
        c.phase = Phase::Working;
        {
            std::lock_guard lock(workLock_);
            work_.push_back(&c);
        }
        workReady_.notify_one();
        return;
    }
    case Framing::Result::TooLarge: Reject(c, 413); return;
    case Framing::Result::HeadersTooLarge: Reject(c, 431); return;
    case Framing::Result::Malformed: Reject(c, 400); return;
    case Framing::Result::NoLength: Reject(c, 411); return;
    }
}

// Answered without the handler, unread body and all; the connection closes.
void HttpFront::Reject(Connection& c, int status)
{
    // After a refusal the start of a next request is unknown, so the buffered bytes are dropped.
    c.in.clear();
    c.out = RefusalText(status);
    c.outSent = 0;
    c.closeAfterWrite = true;
    Flush(c);
}

void HttpFront::Flush(Connection& c)
{
    switch (SendOut(c.fd, c.out, c.outSent)) {
    case Sent::Done: Answered(c); return;
    case Sent::Pending:
        // The deadline is set once, on entering the phase, so a client that reads slowly has one
        // write timeout for the whole answer.
        if (c.phase != Phase::Writing) {
            c.phase = Phase::Writing;
            c.deadline = After(settings_.writeTimeoutMs);
        }
        Arm(c, EPOLLOUT);
        return;
    case Sent::Failed: Close(c); return;
    }
}

// The whole answer is out: the connection closes, waits for its next
// request, or already holds it.
void HttpFront::Answered(Connection& c)
{
    c.out.clear();
    c.outSent = 0;
    c.continueSent = false;
    if (c.closeAfterWrite) {
        // Closing with bytes unread would reset the connection and could
        // take the answer with it: end our side and read out the client's.
        ::shutdown(c.fd, SHUT_WR);
        c.in.clear();
        c.phase = Phase::Draining;
        c.deadline = After(std::min(kDrainMs, settings_.idleTimeoutMs));
        Arm(c, EPOLLIN);
        return;
    }
    // The stop may have come after Serve decided this was not the last answer. Bytes already here
    // are a request begun, which is still served.
    if (stopping_ && c.in.empty()) {
        Close(c);
        return;
    }
    // A request that is already buffered gets a full request timeout of its own. Calling Frame
    // from here does not nest deeply: a complete request leaves for a worker and a refused one
    // ends in Draining.
    if (c.in.empty()) {
        c.phase = Phase::Idle;
        c.deadline = After(settings_.idleTimeoutMs);
    } else {
        c.phase = Phase::Reading;
        c.deadline = After(settings_.requestTimeoutMs);
    }
    Frame(c);
}

void HttpFront::Drain(Connection& c)
{
    char buffer[kReadChunk];
    for (int chunks = 0;; ++chunks) {
        const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            // After 64 full chunks, about 1 MiB, the loop turns to the other connections. The
            // deadline set by Answered goes on running.
            if (chunks == kAcceptBatch) {
                Arm(c, EPOLLIN);  // a client that never stops sending waits its turn
                return;
            }
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            Arm(c, EPOLLIN);
            return;
        }
        Close(c);
        return;
    }
}

// Asks for one more event. On failure the connection is closed and freed here, so callers must
// return without touching it afterwards.
void HttpFront::Arm(Connection& c, unsigned events)
{
    epoll_event ev{};
    // A peer's half close matters only while we wait for its bytes.
    ev.events = events | EPOLLONESHOT | ((events & EPOLLIN) ? EPOLLRDHUP : 0u);
    ev.data.ptr = &c;
    if (::epoll_ctl(epollFd_, EPOLL_CTL_MOD, c.fd, &ev) != 0) {
        Close(c);
    }
}

// Frees the connection, so the reference is dead on return. The freed place may let accepting
// resume, unless the server is stopping or the pause after a descriptor shortage still runs.
void HttpFront::Close(Connection& c)
{
    ::close(c.fd);
    connections_.erase(&c);
    if (!accepting_ && !stopping_ && SteadyClock::now() >= acceptResumeAt_ &&
        connections_.size() < static_cast<std::size_t>(settings_.maxConnections)) {
        PauseAccepting(false);
    }
}

void HttpFront::Sweep()
{
    const auto now = SteadyClock::now();
    // Collected first, because Close erases from the map this loop walks over.
    std::vector<Connection*> expired;
    for (auto& [raw, c] : connections_) {
        if (c->phase != Phase::Working && c->deadline <= now) {
            expired.push_back(raw);
        }
    }
    for (Connection* c : expired) {
        Close(*c);
    }
    // Needed beside the same test in Close: when a pause runs out and no connection closes,
    // nothing else would reopen the listener.
    if (!accepting_ && !stopping_ && now >= acceptResumeAt_ &&
        connections_.size() < static_cast<std::size_t>(settings_.maxConnections)) {
        PauseAccepting(false);
    }
}

// No new connections, idle ones closed now; a request being read or
// answered goes on to its end (or its deadline), answered as the last.
void HttpFront::BeginStop()
{
    // Set first, so that the Close calls below do not start accepting again. The listener leaves
    // epoll before its descriptor is closed.
    stopping_ = true;
    PauseAccepting(true);
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        listenFd_ = -1;
    }
    std::vector<Connection*> idle;
    for (auto& [raw, c] : connections_) {
        // Bytes the kernel holds for it are a request begun, not idleness.
        int waiting = 0;
        if (c->phase == Phase::Idle && (::ioctl(c->fd, FIONREAD, &waiting) != 0 || waiting == 0)) {
            idle.push_back(raw);
        }
    }
    for (Connection* c : idle) {
        Close(*c);
    }
}

// Takes the whole list in one swap, so workers wait for the lock only briefly and not while
// answers are finished here.
void HttpFront::TakeBack()
{
    std::vector<Connection*> back;
    {
        std::lock_guard lock(returnLock_);
        back.swap(returned_);
    }
    for (Connection* c : back) {
        switch (c->lastSend) {
        case Sent::Done: Answered(*c); break;
        case Sent::Pending:
            // The worker filled the socket's buffer; Flush sends the rest from outSent when there
            // is room.
            c->phase = Phase::Writing;
            c->deadline = After(settings_.writeTimeoutMs);
            Arm(*c, EPOLLOUT);
            break;
        case Sent::Failed: Close(*c); break;
        }
    }
}

// ---------------------------------------------------------------------------
// The workers.

void HttpFront::Work()
{
    for (;;) {
        Connection* c = nullptr;
        {
            std::unique_lock lock(workLock_);
            workReady_.wait(lock, [&] { return workersStop_ || !work_.empty(); });
            // An empty queue after the wait means a stop: connections queued before it are still
            // served.
            if (work_.empty()) {
                return;
            }
            c = work_.front();
            work_.pop_front();
        }
        // Runs outside both locks, so handlers work side by side. Once the connection is on the
        // returned list it belongs to the loop again.
        Serve(*c);
        bool wake = false;
        {
            std::lock_guard lock(returnLock_);
            // If three workers return connections before the loop looks, the first finds the list
            // empty and wakes it; the other two need not.
            wake = returned_.empty();
            returned_.push_back(c);
        }
        // One wake per batch: the loop takes every returned connection at once.
        if (wake) {
            const std::uint64_t one = 1;
            [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
        }
    }
}

void HttpFront::Serve(Connection& c)
{
    // With a limit of 100, the request that finds 99 already served is the last. The handler is
    // told, so its answer can say so.
    const bool last = stopRequested_ || c.served + 1 >= settings_.keepAliveRequests;
    FrontAnswer answer;
    try {
        // The handler gets a view into the input buffer, valid for this call only: the bytes are
        // erased below.
        answer = handler_(std::string_view(c.in).substr(0, c.requestLength), c.peer, last);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[GameServer] a request failed: ") + e.what());
        answer = {};
    }
    // An empty answer, from a handler that failed or had nothing to say, becomes a 500 and ends
    // the connection, so the client is not left waiting.
    if (answer.bytes.empty()) {
        answer = {RefusalText(500), true};
    }
    // Removes this request alone; what came behind it stays for Answered to frame.
    c.in.erase(0, c.requestLength);
    c.requestLength = 0;
    ++c.served;
    c.out = std::move(answer.bytes);
    c.outSent = 0;
    c.closeAfterWrite = answer.close || last;
    // Sent from the worker, so an answer that fits the socket's buffer needs no write event. The
    // outcome is left for TakeBack, since closing and arming belong to the loop.
    c.lastSend = SendOut(c.fd, c.out, c.outSent);
}

}  // namespace GameServer
