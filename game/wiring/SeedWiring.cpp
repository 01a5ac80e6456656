#include "game/wiring/SeedWiring.h"

#include "framework/util/RandomConcerns.h"
#include "game/wiring/PickupWiring.h"
#include "platform/engine/RandomStreams.h"
#include "run/track/LevelDesigner.h"
#include "world/SpinRewardBucket.h"

#include <cstdint>

namespace SeedWiring {

void Seed(std::optional<int> seed)
{
    if (!seed) {
        return;
    }
    Engine::RandomStreams::SetLaunchSeed(seed);
    // The boxes keep a generator of their own (it takes a lock): it may have
    // started before the seed was known.
    SpinRandom::Seed(static_cast<std::uint32_t>(Engine::RandomStreams::StartOf(Orvel::RandomConcerns::Boxes)));
    LevelDesigner::RandomSource() = Engine::SystemRandom(*seed);
    PickupWiring::Seed(static_cast<std::uint32_t>(*seed));
}

}  // namespace SeedWiring
