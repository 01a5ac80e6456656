#pragma once
// The boards' effects as object templates, named by the board records'
// "Effect" (run trail) and "storefx" (store) keys: a trail of fading glow
// strips streaming behind a ride, and a ring of sparks turning round a board
// in the store. The board on the character takes and returns them through
// the template pool. Main thread; registering twice replaces the factories.

#include <string_view>

namespace BoardEffects {

inline constexpr std::string_view kTrail = "FX_BoardTrail";
inline constexpr std::string_view kSparkle = "FX_BoardSparkle";

void Register();

}  // namespace BoardEffects
