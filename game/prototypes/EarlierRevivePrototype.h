#pragma once
// The older revive panel over a stand-in caught run: its price on the pay
// button, the video button beside it and the countdown bar running out.
// When the bar lapses the offer, the panel is shown again a moment later
// with the next price, so the loop goes on for as long as the scene runs.
// Main thread. Failure: none; without an ad the video button greys out.

namespace EarlierRevivePrototype {

// Long enough that a few-second screenshot catches the bar part-way down.
inline constexpr float kBarSeconds = 8.0f;
inline constexpr float kReshowSeconds = 1.0f;

void Build();

}  // namespace EarlierRevivePrototype
