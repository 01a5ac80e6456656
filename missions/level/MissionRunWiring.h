#pragma once
// How the run controller and the profile reach the level missions: fills
// the mission seams of RunServices and ProfileServices from MissionManager,
// and hands the controller the
// current mission when no level map has chosen one. Main thread; called by
// the game at start-up.

class GameManager;

namespace Orvel::QuormKodran::Missions {

void WireRunServices();
// The profile's mission seams: the number of level missions and the claim
// of the active set (a skip bought in endless mode claims through it).
void WireProfileServices();

// The mission to play until the map chooses one, with its level number,
// becomes the controller's: the first level not done yet, or in endless
// mode the active set's current mission. Nothing changes when there is none.
void SelectCurrentMission(GameManager& manager);

// Endless runs play through the active set. Before a run starts: a mission
// done already gives way to the set's current mission (unless the map chose
// it to be replayed), so the run neither counts as a replay nor keeps the
// set's other missions from being played; a run of a mission not done yet
// is no replay, whatever an earlier one left. Nothing outside endless mode.
void FollowActiveSet(GameManager& manager);

}  // namespace Orvel::QuormKodran::Missions
