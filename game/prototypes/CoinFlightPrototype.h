#pragma once
// The coin-flight trial: a coin counter in the top corner and a coin sent
// to it from the right edge every few tenths of a second, as the trial's
// button would on each press. Main thread. Failure: none.

namespace CoinFlightPrototype {

inline constexpr float kEverySeconds = 0.3f;

void Build();

}  // namespace CoinFlightPrototype
