#pragma once
// Fills the seams through which the profile and the statistics reach the
// run controller, and names the avatar's template. Called once at start-up.

namespace RunWiring {

void Wire();

}  // namespace RunWiring
