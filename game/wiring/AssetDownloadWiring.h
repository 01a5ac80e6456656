#pragma once
// Lets a sound that a downloaded archive brings replace the built-in sound of
// the same file name in the scene's sound manager (when there is one), and a
// downloaded clip the player's animator clip of its name (for the current
// outfit's avatar); gives the asset manager the wardrobe's look records, so
// a downloaded model becomes an outfit that dresses the player. Call once at
// start-up. Main thread; never fails.

namespace AssetDownloadWiring {

void Install();

}  // namespace AssetDownloadWiring
