#pragma once
// Fills the seams through which start-up and the profile parameters reach
// analytics: its start and the names and counts the analytics library cannot
// read itself (the registration's user id is the server wiring's). Called
// once at start-up, main thread.

namespace AnalyticsWiring {

void Wire();

}  // namespace AnalyticsWiring
