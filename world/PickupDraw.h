#pragma once
// The walk shared by the two weighted draws of the pickup choice: the first
// bucket whose share of [0, total) holds r, else the first bucket of the
// largest weight. Weights are never negative here. No state, any thread.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace PickupDraw {

// A generator seeded from the clock's milliseconds, the draws' seed unless
// a run asks for a fixed one.
inline std::mt19937 ClockSeeded()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000;
    return std::mt19937(static_cast<std::uint32_t>(ms));
}

// Uniform in [0, 1): float rounding may reach 1, which would sit outside every bucket.
inline float Unit(std::mt19937& random)
{
    const float u = std::uniform_real_distribution<float>(0.0f, 1.0f)(random);
    return u < 1.0f ? u : 0.0f;
}

template <class W>
std::optional<std::size_t> Walk(const std::vector<W>& weights, W r)
{
    W sum{};
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (sum <= r && r < sum + weights[i]) {
            return i;
        }
        sum += weights[i];
    }
    return std::nullopt;
}

template <class W>
std::optional<std::size_t> FirstOfMax(const std::vector<W>& weights)
{
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (!best || weights[i] > weights[*best]) {
            best = i;
        }
    }
    return best;
}

}  // namespace PickupDraw
