#pragma once
// Fills the seams through which start-up, the run controller and the show
// parameters reach the ad facade: the two managers' start on their kept
// hosts, the pause hook, the home-screen interstitial and the launch-wide run
// counts. Called once at start-up, main thread.

namespace AdWiring {

void Wire();

}  // namespace AdWiring
