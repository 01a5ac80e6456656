/*
 * Turns a 64-bit seed into four state words and derives bounded integers, fractions and bytes from
 * them. Each draw ends in Next64, which advances the state, so results depend on the seed and on
 * the order and number of earlier draws. The static Random calls share one generator fetched from
 * RandomStreams, while a SystemRandom owns its own.
 */
#include "platform/engine/Random.h"

#include "platform/engine/RandomStreams.h"

#include <atomic>
#include <chrono>

namespace Engine {
namespace {

std::uint64_t SplitMix(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// k must stay within 1 to 63: at 0 the right shift would be by 64, which is undefined.
constexpr std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Negative seeds are as good as positive ones: keep all 32 bits.
std::uint64_t FromIntSeed(int seed) { return static_cast<std::uint32_t>(seed); }

// The engine-wide stream is the streams' "engine": a launch seed reaches it
// as it reaches every other.
RandomGenerator& Shared()
{
    static RandomGenerator& gen = RandomStreams::Of(RandomStreams::kEngine).generator();
    return gen;
}

}  // namespace

void RandomGenerator::Seed(std::uint64_t seed)
{
    std::uint64_t x = seed;
    // SplitMix advances x on each call and maps distinct inputs to distinct outputs, so the four
    // words differ and cannot all be zero, a state Next64 would never leave.
    for (auto& word : s_) {
        word = SplitMix(x);
    }
}

std::uint64_t RandomGenerator::Next64()
{
    // Both result and t need s_[1] as it was before the mixing below changes it.
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

std::uint64_t RandomGenerator::Below(std::uint64_t bound)
{
    if (bound == 0) {
        return 0;
    }
    // Reject the short tail of the 64-bit range so every value is equally likely.
    const std::uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        const std::uint64_t r = Next64();
        // For bound 10 the threshold is 2^64 mod 10 = 6: draws 0 to 5 are retried, leaving a
        // multiple of 10 values. A call may therefore advance the state more than once.
        if (r >= threshold) {
            return r % bound;
        }
    }
}

// The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53.
double RandomGenerator::Unit() { return static_cast<double>(Next64() >> 11) * 0x1.0p-53; }

float RandomGenerator::UnitInclusive()
{
    constexpr std::uint64_t kSteps = std::uint64_t{1} << 24;
    return static_cast<float>(Below(kSteps + 1)) / static_cast<float>(kSteps);
}

void Random::InitState(int seed) { Shared().Seed(FromIntSeed(seed)); }

int Random::Range(int min, int maxExclusive)
{
    // Widened first, since the distance between two ints can overflow int.
    const std::int64_t lo = min;
    const std::int64_t hi = maxExclusive;
    if (lo < hi) {
        return static_cast<int>(lo + static_cast<std::int64_t>(Shared().Below(static_cast<std::uint64_t>(hi - lo))));
    }
    if (lo > hi) {
        // Range(5, 2) subtracts 0, 1 or 2, giving 5, 4 or 3.
        return static_cast<int>(lo - static_cast<std::int64_t>(Shared().Below(static_cast<std::uint64_t>(lo - hi))));
    }
    // Equal bounds draw nothing, so the stream does not move.
    return min;
}

float Random::Range(float min, float maxInclusive)
{
    return min + (maxInclusive - min) * Shared().UnitInclusive();
}

float Random::value() { return Shared().UnitInclusive(); }

Random::State Random::state() { return Shared().state(); }
void Random::setState(const State& s) { Shared().setState(s); }

SystemRandom::SystemRandom() : gen_(FreshSeed()) {}

SystemRandom::SystemRandom(int seed) : gen_(FromIntSeed(seed)) {}

SystemRandom SystemRandom::FromSeed(std::uint64_t seed)
{
    SystemRandom random(0);
    random.gen_.Seed(seed);
    return random;
}

std::uint64_t SystemRandom::FreshSeed()
{
    static std::atomic<std::uint64_t> counter{0};
    // Calls that read the same clock tick still get different counter values, even across threads.
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::uint64_t mix = now ^ (counter.fetch_add(1) * 0x9e3779b97f4a7c15ULL);
    return SplitMix(mix);
}

int SystemRandom::Next() { return static_cast<int>(gen_.Below(2147483647ULL)); }

int SystemRandom::Next(int maxExclusive)
{
    return maxExclusive > 0 ? static_cast<int>(gen_.Below(static_cast<std::uint64_t>(maxExclusive))) : 0;
}

int SystemRandom::Next(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(gen_.Below(span)));
}

double SystemRandom::NextDouble() { return gen_.Unit(); }

void SystemRandom::NextBytes(std::span<std::uint8_t> out)
{
    for (auto& b : out) {
        // Uses one whole draw per byte, keeping its top eight bits.
        b = static_cast<std::uint8_t>(gen_.Next64() >> 56);
    }
}

}  // namespace Engine
