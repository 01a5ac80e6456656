#pragma once
// The flat level map with its drag camera: six mission buttons up a winding
// path, the first two done, the icon on the next to play. A stand-in finger
// drags the camera rig along the map and lets go (it coasts, then springs
// back inside its limits: the gauge on the right shows the rig's depth),
// then taps the third button so the icon walks there. Main thread.
// Failure: none; with no run to start the chosen mission stays chosen.

namespace FlatMapPrototype {

inline constexpr int kMissions = 6;
inline constexpr int kDone = 2;

void Build();

}  // namespace FlatMapPrototype
