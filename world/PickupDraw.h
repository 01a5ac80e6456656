#pragma once
// The walk shared by the two weighted draws of the pickup choice: the first
// bucket whose share of [0, total) holds r, else the first bucket of the
// largest weight. Weights are never negative here. No state, any thread.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace PickupDraw {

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
