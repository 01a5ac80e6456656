#pragma once
// The earlier runner controllers at work on a striped road under the grid
// camera, each played by a timetable that starts over every period:
// - the earlier player changes lanes, bumps a wall in the left lane and is
//   sent back to the middle, rolls, and jumps twice with the double jump on;
// - the oldest player does the same on mouse drags and keys, and is sent
//   back to the right lane by a wall it meets on its way to the middle;
// - the earlier chaser is the earlier player chased by the constable, who
//   closes in on a hit, falls back, and catches on a second hit.
// Main thread. Failure: none.

namespace EarlierRunPrototype {

void BuildPlayer();
void BuildOldest();
void BuildChaser();

}  // namespace EarlierRunPrototype
