#pragma once
// Fills the seams through which the profile, the statistics and the level
// missions reach the run controller, the start-up component's end of the
// first run, and names the avatar's template. Called once at start-up.

namespace RunWiring {

void Wire();

}  // namespace RunWiring
