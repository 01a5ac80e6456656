#pragma once
// Puts the server facade behind the run core's server hooks (the server
// time, the sync pass, the player update, the day-statistics upload, the
// live events) and behind the score-to-beat's challenger fetch. The game
// calls Install once at start-up, after the facade's settings are applied.
// Main thread. Failure: none here; the facade reports its own failures
// through the hooks' callbacks.

struct HighScoreServices;
struct RunServices;

namespace Orvel::Api::ServerRunWiring {

void Install(RunServices& run, HighScoreServices& highScore);
// The process-wide seams.
void Install();

}  // namespace Orvel::Api::ServerRunWiring
