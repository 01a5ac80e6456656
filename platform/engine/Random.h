#pragma once
// Random numbers for the game. `Random` is the engine-wide stream, the one
// RandomStreams keeps as "engine"; `SystemRandom` is a generator object of the
// game's own (a seeded layout, a shuffle, a concern's stream). Both are
// deterministic under a fixed seed, so a test can replay a run. Neither is
// locked: use them on the main thread, or give each worker thread its own
// SystemRandom. Bad bounds are not errors: they collapse to the nearest
// sensible value (see each).

#include <array>
#include <cstdint>
#include <span>

namespace Engine {

// xoshiro256** seeded through splitmix64: fast, small, and every 64-bit seed
// gives a well-mixed start.
class RandomGenerator {
public:
    using State = std::array<std::uint64_t, 4>;

    explicit RandomGenerator(std::uint64_t seed = 0) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint64_t Next64();
    // Uniform in [0, bound); 0 when bound is 0.
    std::uint64_t Below(std::uint64_t bound);
    // Uniform in [0, 1).
    double Unit();
    // Uniform in [0, 1], both ends reachable.
    float UnitInclusive();

    const State& state() const { return s_; }
    void setState(const State& s) { s_ = s; }

private:
    State s_{};
};

class Random {
public:
    using State = RandomGenerator::State;

    static void InitState(int seed);
    // [min, maxExclusive); min when they are equal; when max < min the range
    // runs the other way, (maxExclusive, min].
    static int Range(int min, int maxExclusive);
    // [min, maxInclusive], in either order.
    static float Range(float min, float maxInclusive);
    // [0, 1], both ends included.
    static float value();

    // Save and restore the stream, e.g. to replay one layout without
    // disturbing what else draws from it.
    static State state();
    static void setState(const State& s);
};

class SystemRandom {
public:
    // Seeded from the clock and a counter: two made in the same instant
    // still differ.
    SystemRandom();
    explicit SystemRandom(int seed);
    // Started from a whole 64-bit seed, as a concern's stream is.
    static SystemRandom FromSeed(std::uint64_t seed);
    // A seed for a generator that should differ from every other: the
    // clock mixed with a counter.
    static std::uint64_t FreshSeed();

    // [0, 2147483647).
    int Next();
    // [0, maxExclusive); 0 when maxExclusive <= 0.
    int Next(int maxExclusive);
    // [minInclusive, maxExclusive); minInclusive when max <= min.
    int Next(int minInclusive, int maxExclusive);
    // [0, 1).
    double NextDouble();
    void NextBytes(std::span<std::uint8_t> out);

    // The generator under the draws, for draws of another shape (Random's).
    RandomGenerator& generator() { return gen_; }

private:
    RandomGenerator gen_;
};

}  // namespace Engine
