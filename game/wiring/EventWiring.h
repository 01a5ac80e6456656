#pragma once
// Puts the live events where the lower libraries look for them: the
// profile's current event (rent rules, multiplier check), the run's "is an
// event on" and try-out step, the server facade's reload after it stored
// "jsons/events", and the gift popups (opened for a notification's gift; a
// mission-skip gift skips the current mission). Main thread, at start-up;
// Reset empties what Wire filled (tests).

namespace EventWiring {

void Wire();
void Reset();

// Ends lapsed outfit and board try-outs and, when the run's avatar exists,
// dresses it in what the profile now wears (the live-event manager's step).
void UpdateTryouts();

}  // namespace EventWiring
