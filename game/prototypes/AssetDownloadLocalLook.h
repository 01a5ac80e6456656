#pragma once
// A look archive the download prototype makes for itself, so the outfit
// merge can be watched without a download server: the shipped winter look's
// part meshes in a cloth of their own, written as a "model" archive to the
// cache folder, downloaded from there through the game's own downloader and
// merged into the asset manager. The winter look's record is told to name
// that archive, in the prototype's process only. Main thread. Failure: the
// report says what went wrong.

#include <functional>
#include <string>

namespace AssetDownloadLocalLook {

// Builds the asset manager's looks when the scene has none, writes the
// archive and starts its download; `report` gets the line to show.
void Start(std::function<void(std::string)> report);

}  // namespace AssetDownloadLocalLook
