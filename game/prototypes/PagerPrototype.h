#pragma once
// Pagers and the carousel at work: a sideways paged panel of coloured cards
// with its page dots below, which springs to the next card every second, so
// the dot follows once it lands, the card in the middle grows and its
// neighbours shrink.
// Main thread. Failure: none.

namespace PagerPrototype {

// Long enough for the spring to land, which is when the dot moves.
inline constexpr float kStepSeconds = 1.5f;

void Build();

}  // namespace PagerPrototype
