#pragma once
// The swipe detector and the early grid runner at work: a block creeps up a
// striped road, stepping between the three lanes and hopping on arrow keys,
// under its own follow camera, which holds still up a hop; a marker sphere
// ahead of it steps a unit at every mouse swipe. Keys and swipes come from a
// timetable, so a headless launch shows a hop at five seconds. Main thread.
// Failure: none.

namespace SwipeGridPrototype {

inline constexpr float kPeriodSeconds = 6.0f;

void Build();

}  // namespace SwipeGridPrototype
