#pragma once
// Fills the seams through which the profile, the statistics and the level
// missions reach the run controller, and the start-up component's end of the
// first run. Called once at start-up.

namespace RunWiring {

void Wire();

}  // namespace RunWiring
