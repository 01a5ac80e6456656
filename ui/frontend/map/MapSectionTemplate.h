#pragma once
// The map's section template, built in code: a stretch of land with a
// winding path and 19 level nodes on it, each with its anchor, its disc, its
// collider and its number label. Built in the section's own upright frame
// under a "Path" object that undoes the tilt the map gives every section.
// Main thread only; nothing fails.

#include <string_view>

namespace Engine {
class GameObject;
}

namespace MapSectionTemplate {

inline constexpr std::string_view kName = "MapSection";

// Length of the path in the template's own units (the map scales it by 2).
inline constexpr float kLength = 5.0f;

Engine::GameObject* Build();
// Registers Build under kName (again is harmless).
void Register();

}  // namespace MapSectionTemplate
