#pragma once
// The named sorting layers, lowest first: within a render queue a renderer
// on a later layer draws over one on an earlier layer whatever their depth,
// which is how effects stay in front of the track they burst on. An unknown
// name is the default layer. Pure; any thread; never fails.

#include <string_view>

namespace Engine::SortingLayers {

constexpr std::string_view kDefault = "Default";
constexpr std::string_view kForeground = "foreground";

// The layer's place in drawing order (0 for the default layer).
int Rank(std::string_view name);

}  // namespace Engine::SortingLayers
