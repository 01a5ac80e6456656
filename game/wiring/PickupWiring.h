#pragma once
// Joins the run world's pickup slots and the profile's power-up levels to
// their configurations: a pickup slot shows the reward that the pickup
// choice draws for its difficulty, and a bought level lasts as long as the
// upgrade configuration says. Main thread, at start-up; wiring twice
// replaces the first.

#include <cstdint>

namespace PickupWiring {

void Wire();
// Makes the reward draws repeat, for a seeded run.
void Seed(std::uint32_t seed);

}  // namespace PickupWiring
