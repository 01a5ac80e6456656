#pragma once
// The panel navigation stack at work: a root menu, a list and a detail
// panel, pushed and popped on a timer so a headless launch shows each in
// turn (root, list, detail, back to the list, back to the root). Main
// thread. Failure: none.

namespace NavigationPrototype {

// Seconds each step of the walk lasts.
inline constexpr float kStepSeconds = 1.0f;

void Build();

}  // namespace NavigationPrototype
