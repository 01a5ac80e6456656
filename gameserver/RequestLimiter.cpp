/*
 * Token-bucket limiting by key, with refills worked out from elapsed time when a key is next used,
 * so no timer runs. Allow finds or makes the bucket under the lock, tops it up through Refilled
 * and spends one token. Forget runs just when a new key meets a full map.
 */
#include "gameserver/RequestLimiter.h"

#include <algorithm>

namespace GameServer {

RequestLimiter::RequestLimiter(int perMinute, std::size_t maxTracked, Clock clock)
    : perMinute_(std::max(1, perMinute)),
      maxTracked_(std::max<std::size_t>(1, maxTracked)),
      clock_(clock ? std::move(clock) : [] { return std::chrono::steady_clock::now(); })
{
}

double RequestLimiter::Refilled(const Bucket& bucket, std::chrono::steady_clock::time_point now) const
{
    // Fractions of a minute count: at 120 per minute, an empty bucket gains 0.5 / 60 * 120 = 1
    // token in half a second. The cap stops idle time from saving up more.
    const double minutes = std::chrono::duration<double, std::ratio<60>>(now - bucket.filled).count();
    return std::min(perMinute_, bucket.tokens + minutes * perMinute_);
}

// Full buckets say nothing a new one would not; when even that is not
// enough, everyone starts afresh rather than the map growing without end.
void RequestLimiter::Forget(std::chrono::steady_clock::time_point now)
{
    std::erase_if(buckets_, [&](const auto& entry) { return Refilled(entry.second, now) >= perMinute_; });
    if (buckets_.size() >= maxTracked_) {
        buckets_.clear();
    }
}

bool RequestLimiter::Allow(std::string_view key)
{
    const auto now = clock_();
    std::lock_guard lock(lock_);
    auto it = buckets_.find(std::string(key));
    if (it == buckets_.end()) {
        if (buckets_.size() >= maxTracked_) {
            Forget(now);
        }
        it = buckets_.emplace(std::string(key), Bucket{perMinute_, now}).first;
    }
    Bucket& bucket = it->second;
    bucket.tokens = Refilled(bucket, now);
    bucket.filled = now;
    if (bucket.tokens < 1) {
        return false;
    }
    bucket.tokens -= 1;
    return true;
}

}  // namespace GameServer
