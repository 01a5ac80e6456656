#include "platform/engine/RandomStreams.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace Engine {
namespace {

// A map, not a hash table: its nodes never move, so a stream's reference
// outlives every later insertion, and it is walked in name order.
struct Registry {
    std::mutex lock;
    std::optional<int> seed;
    std::map<std::string, SystemRandom, std::less<>> streams;
};

Registry& Shared()
{
    // Never destroyed: statics that unwind may still draw.
    static Registry* registry = new Registry();
    return *registry;
}

// FNV-1a: the concern's name as a number.
std::uint64_t NameHash(std::string_view name)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

SystemRandom Started(const std::optional<int>& seed, std::string_view concern)
{
    return seed ? SystemRandom::FromSeed(RandomStreams::Derive(*seed, concern)) : SystemRandom();
}

}  // namespace

void RandomStreams::SetLaunchSeed(std::optional<int> seed)
{
    Registry& r = Shared();
    std::lock_guard guard(r.lock);
    r.seed = seed;
    for (auto& [concern, stream] : r.streams) {
        stream = Started(seed, concern);
    }
}

std::optional<int> RandomStreams::LaunchSeed()
{
    Registry& r = Shared();
    std::lock_guard guard(r.lock);
    return r.seed;
}

std::uint64_t RandomStreams::Derive(int seed, std::string_view concern)
{
    // Run through the generator once, so neighbouring seeds and names that
    // differ by a letter still start far apart.
    const std::uint64_t mixed = NameHash(concern) ^ (std::uint64_t{static_cast<std::uint32_t>(seed)} * 0x9e3779b97f4a7c15ULL);
    return RandomGenerator(mixed).Next64();
}

std::uint64_t RandomStreams::StartOf(std::string_view concern)
{
    const std::optional<int> seed = LaunchSeed();
    return seed ? Derive(*seed, concern) : SystemRandom::FreshSeed();
}

SystemRandom& RandomStreams::Of(std::string_view concern)
{
    Registry& r = Shared();
    std::lock_guard guard(r.lock);
    auto it = r.streams.find(concern);
    if (it == r.streams.end()) {
        it = r.streams.emplace(std::string(concern), Started(r.seed, concern)).first;
    }
    return it->second;
}

}  // namespace Engine
