#pragma once
// Lets a sound that a downloaded archive brings replace the built-in sound of
// the same file name in the scene's sound manager (when there is one). Call
// once at start-up. Main thread; never fails.

namespace AssetDownloadWiring {

void Install();

}  // namespace AssetDownloadWiring
