/*
 * Wraps one Mersenne Twister for float and integer draws, locking around each use because
 * std::mt19937 changes its state with every number.
 */
#include "world/RewardRandom.h"

#include "platform/engine/RandomStreams.h"

RewardRandom::RewardRandom(std::string_view concern)
    : generator_(static_cast<std::uint32_t>(Engine::RandomStreams::StartOf(concern)))
{
}

float RewardRandom::Unit()
{
    std::lock_guard guard(lock_);
    const float u = std::uniform_real_distribution<float>(0.0f, 1.0f)(generator_);
    return u < 1.0f ? u : 0.0f;  // float rounding may reach 1, outside every bucket
}

// Takes no lock itself: Unit does, and std::mutex must not be locked twice by one thread.
float RewardRandom::Between(float min, float max) { return (max - min) * Unit() + min; }

std::int32_t RewardRandom::Between(std::int32_t min, std::int32_t max)
{
    if (max <= min) {
        return min;
    }
    std::lock_guard guard(lock_);
    // The standard distribution includes both ends, hence max - 1: Between(1, 4) yields 1, 2 or 3.
    return std::uniform_int_distribution<std::int32_t>(min, max - 1)(generator_);
}

void RewardRandom::Seed(std::uint32_t seed)
{
    std::lock_guard guard(lock_);
    generator_.seed(seed);
}
