#pragma once
// The catalogue's download check as a scene: a bar that fills as each
// archive of the catalogue reports, and a line of what came. With the
// built-in catalogue (empty) the bar stays at 0. Below them, the outfit merge
// of a look archive the prototype makes for itself (AssetDownloadLocalLook).
// Main thread. Failure: none.

namespace AssetDownloadPrototype {

void Build();

}  // namespace AssetDownloadPrototype
