#pragma once
// Puts the board catalogue behind the run's and the profile's board seams:
// a board by id, the whole catalogue in price order, and a board's ride
// figures for the run core. Call once at start-up, main thread. Failure: an
// unknown board reads as null and the run then rides with the neutral
// figures.

#include "run/RunServices.h"

namespace BoardWiring {

void Wire();
// The ride figures of a board record (the neutral ones for null).
RunServices::BoardSpeed FiguresOf(const RunServices::Record& board);

}  // namespace BoardWiring
