#pragma once
// The live-event types as the server names them. Comparisons with an event's
// "tp" are exact and case-sensitive: "multiplier" is no multiplier event.
// Constants only; nothing here runs or fails.

#include <string_view>

namespace Orvel::QuormKodran::Missions::EventTypes {

inline constexpr std::string_view Multiplier = "MULTIPLIER";
inline constexpr std::string_view Mystery = "MYSTERY";
inline constexpr std::string_view Tryout = "TRYOUT";
inline constexpr std::string_view RewardMultiplier = "REWARD_MULTIPLIER";

}  // namespace Orvel::QuormKodran::Missions::EventTypes
