#pragma once
// The earlier follow-camera rig at work: a runner block sets off along a
// striped road (its stripes scrolling, drawn repeating), hops now and then
// and the camera shakes every few seconds; the rig frames the start, then
// follows. Main thread. Failure: none.

namespace FollowRigPrototype {

void Build();

}  // namespace FollowRigPrototype
