#pragma once
// The missions' opening and closing cutscenes as object templates under
// "CutScene/": a director playing the timeline of the same name on the
// cutscene's own hero (the player's character in the worn outfit), enemy
// (in the enemy's outfit) and camera, with an end checker that the timeline
// switches off as it ends. Main thread; registering twice replaces the
// factories.

#include <array>
#include <string_view>

namespace CutSceneTemplates {

// Mission types with cutscenes; each has an opening, a won and a lost one.
inline constexpr std::array<std::string_view, 2> kMissionTypes{"A", "B"};

void RegisterCutSceneTemplates();

}  // namespace CutSceneTemplates
