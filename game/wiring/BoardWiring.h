#pragma once
// Puts the board catalogue behind the run's and the profile's board seams:
// a board by id, the whole catalogue in price order, a board's ride figures
// for the run core, and its look on the avatar. Call once at start-up, main
// thread. Failure: an unknown board reads as null and the run then rides with
// the neutral figures; a board whose template is missing keeps the avatar's
// board as it was (logged). The avatar's board shows, hides and trails
// through its PlayerBoard.

#include "run/RunServices.h"

namespace BoardWiring {

void Wire();
// The ride figures of a board record (the neutral ones for null).
RunServices::BoardSpeed FiguresOf(const RunServices::Record& board);
// Fits the board on the avatar's PlayerBoard (its template's deck on the
// board holder, which keeps its ride driver).
void FitBoard(Engine::GameObject& avatar, const RunServices::Record& board);

}  // namespace BoardWiring
