#pragma once
// How the run controller reaches the level missions: fills the mission
// seams of RunServices from MissionManager, and hands the controller the
// current mission when no level map has chosen one. Main thread; called by
// the game at start-up.

class GameManager;

namespace Orvel::QuormKodran::Missions {

void WireRunServices();

// The active set's current mission, with its level number, becomes the
// controller's mission. Nothing changes when there is no active set.
void SelectCurrentMission(GameManager& manager);

}  // namespace Orvel::QuormKodran::Missions
