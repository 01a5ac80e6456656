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

// The active set's current mission, with its level number, becomes the
// controller's mission. Nothing changes when there is no active set.
void SelectCurrentMission(GameManager& manager);

}  // namespace Orvel::QuormKodran::Missions
