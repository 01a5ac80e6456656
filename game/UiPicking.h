#pragma once
// Lets the widget toolkit's event system pick 3D objects: where no widget is
// under the pointer, a ray from the main camera names the nearest collider's
// object. Main thread.

void InstallUiPicking();
