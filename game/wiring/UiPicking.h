#pragma once
// Lets the widget toolkit's event system pick 3D objects: where no widget is
// under the pointer, a ray from the topmost camera drawn there (the level
// map's over the run's) names the nearest collider's object among what that
// camera sees. Main thread.

void InstallUiPicking();
