#pragma once
// The splash scene's widget tree, built in code: a backdrop, the game's
// title, the loading tip and the progress bar, with the SplashScript that
// drives them. Main thread. Failure: none; a missing atlas draws the frames
// as nothing and the script still loads the main scene.

class SplashScript;

namespace SplashAssembly {

// Builds the splash under a UI root of its own and returns its script.
SplashScript* Build();

}  // namespace SplashAssembly
