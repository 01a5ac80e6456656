#pragma once
// How the run controller reaches the daily missions in endless runs: fills
// the daily-mission seams of RunServices from DailyMissionManager, gives the
// run statistics the current station's id and the achievement names, and
// makes the run's save points land the station's pending data. Main thread;
// called by the game at start-up, after the level missions' wiring.

namespace Orvel::QuormKodran::Missions {

void WireDailyMissionRunServices();

}  // namespace Orvel::QuormKodran::Missions
