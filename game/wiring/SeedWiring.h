#pragma once
// Puts every chance draw of a launch under --seed, in one call at start-up
// before anything draws: the launch seed of the concerns' streams
// (Engine::RandomStreams), the mystery boxes' generator, and the two
// generators that a seed has always set by itself (the track's layout, the
// pickup slots), so a seed names the runs it always named. Without a seed
// nothing is touched and every draw stays fresh. Main thread; never fails.

#include <optional>

namespace SeedWiring {

void Seed(std::optional<int> seed);

}  // namespace SeedWiring
