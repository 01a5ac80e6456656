#pragma once
// How many requests one player may make: a bucket per player id that holds
// a minute's worth and refills at that rate, so the burst of a game's sync
// pass goes through while a loop of forged requests is refused. The buckets
// live in this process only (each process behind one address gives the same
// allowance), and their number is bounded: full ones are forgotten first.
// Any thread; one lock.

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace GameServer {

class RequestLimiter {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit RequestLimiter(int perMinute, std::size_t maxTracked = 100'000, Clock clock = {});

    // Takes one request from the key's bucket; false when it is empty.
    bool Allow(std::string_view key);

private:
    struct Bucket {
        double tokens = 0;
        std::chrono::steady_clock::time_point filled;
    };
    double Refilled(const Bucket& bucket, std::chrono::steady_clock::time_point now) const;
    void Forget(std::chrono::steady_clock::time_point now);

    const double perMinute_;
    const std::size_t maxTracked_;
    Clock clock_;
    std::mutex lock_;  // owns buckets_
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace GameServer
