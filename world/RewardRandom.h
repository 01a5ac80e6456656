#pragma once
// The generator of one concern of the weighted reward draws: the pickup
// slots' locations, the pickup slots' rewards, the mystery boxes. Each keeps
// its own, so a box opened never moves the reward a slot shows next. Starts
// from its concern's stream seed (Engine::RandomStreams::StartOf: the launch
// seed's, else a fresh one); Seed starts it again. Any thread may draw: each
// draw takes the generator's one lock. Nothing fails.

#include <cstdint>
#include <mutex>
#include <random>
#include <string_view>

class RewardRandom {
public:
    explicit RewardRandom(std::string_view concern);

    // Uniform in [0, 1).
    float Unit();
    // (max - min) * Unit() + min.
    float Between(float min, float max);
    // Uniform over min .. max - 1; min when the range is empty.
    std::int32_t Between(std::int32_t min, std::int32_t max);
    void Seed(std::uint32_t seed);

private:
    std::mutex lock_;
    std::mt19937 generator_;
};
