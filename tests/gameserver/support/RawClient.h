#pragma once
// A client that writes HTTP by hand, for what a library client hides: a
// request sent in pieces or never finished, a connection left idle, answers
// read one at a time off one connection. Blocking, one thread per client.

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace gameserver_test {

class RawClient {
public:
    explicit RawClient(int port)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~RawClient()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return fd_ >= 0; }

    bool Send(std::string_view bytes)
    {
        while (fd_ >= 0 && !bytes.empty()) {
            const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return fd_ >= 0;
    }

    // The next whole answer (headers and the body its Content-Length gives),
    // or empty when none came within the time.
    std::string ReadAnswer(std::chrono::milliseconds within = std::chrono::seconds(5))
    {
        const auto deadline = std::chrono::steady_clock::now() + within;
        for (;;) {
            if (const std::size_t length = WholeAnswer(); length > 0) {
                std::string answer = buffered_.substr(0, length);
                buffered_.erase(0, length);
                return answer;
            }
            if (!Receive(deadline)) {
                return {};
            }
        }
    }

    // Whether the server ended the connection (an end of stream or a reset)
    // within the time; whatever else arrives meanwhile is dropped.
    bool ClosedWithin(std::chrono::milliseconds within)
    {
        const auto deadline = std::chrono::steady_clock::now() + within;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(std::max<long>(1, MillisecondsUntil(deadline)))) <= 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) {
                return true;
            }
        }
        return false;
    }

private:
    static long MillisecondsUntil(std::chrono::steady_clock::time_point deadline)
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
            .count();
    }

    // The length of the first whole answer in the buffer, or 0.
    std::size_t WholeAnswer() const
    {
        const std::size_t end = buffered_.find("\r\n\r\n");
        if (end == std::string::npos) {
            return 0;
        }
        std::size_t body = 0;
        std::string head = buffered_.substr(0, end);
        for (char& c : head) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (const std::size_t at = head.find("\r\ncontent-length:"); at != std::string::npos) {
            body = std::stoul(head.substr(at + 17));
        }
        return buffered_.size() >= end + 4 + body ? end + 4 + body : 0;
    }

    bool Receive(std::chrono::steady_clock::time_point deadline)
    {
        const long left = MillisecondsUntil(deadline);
        pollfd p{fd_, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) {
            return false;
        }
        char buffer[16384];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return false;
        }
        buffered_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    int fd_ = -1;
    std::string buffered_;
};

inline std::string GetText(std::string_view path)
{
    return "GET " + std::string(path) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

// A POST's request line and headers; the body follows separately.
inline std::string PostHead(std::string_view path, std::size_t length, std::string_view extraHeaders = {})
{
    return "POST " + std::string(path) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(length) + "\r\n" + std::string(extraHeaders) + "\r\n";
}

}  // namespace gameserver_test
