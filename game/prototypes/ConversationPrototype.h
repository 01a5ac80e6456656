#pragma once
// The intro conversation scene: the game's character waves and speaks from
// the left, a second runner slides in and answers from the right, two
// mission lines and a reward fade in, and the row of buttons ends it: try
// (into the run scene), not now, and the remembered character toggle.
// Main thread. Failure: none.

#include <string_view>

namespace ConversationPrototype {

inline constexpr std::string_view kWaveClip = "IntroWave";
inline constexpr float kWaveSeconds = 1.0f;
inline constexpr float kSlideSeconds = 0.5f;
inline constexpr float kPopSeconds = 0.25f;
inline constexpr float kFadeSeconds = 0.4f;

void Build();

}  // namespace ConversationPrototype
