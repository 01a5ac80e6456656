#pragma once
// The names of the game's chance streams (Engine::RandomStreams), defined
// once for every library that draws. Each concern draws only from its own,
// so under a launch seed a draw added to one never moves another; a name is
// part of the seed's meaning, so renaming one changes every seeded run.
// The track's layout and the pickup slots are not here: they keep the
// generators a seed has always started (game/SeedWiring).

#include <string_view>

namespace Orvel::RandomConcerns {

// Where a pattern's extras (drop items, letters, pickup slots) go, and
// which of a mission's item kinds a drop slot shows.
inline constexpr std::string_view TrackExtras = "track.extras";
// The evader's choice of a lane when its own is blocked.
inline constexpr std::string_view Chase = "chase";
// The hero's own: the spin of a lane change, and the swerves of his
// obstacle avoidance after a won run.
inline constexpr std::string_view Player = "player";
// Mystery boxes and spin rewards: the bucket, the item, and the order a
// reward wheel shows.
inline constexpr std::string_view Boxes = "boxes";
inline constexpr std::string_view BoxOrder = "boxes.order";
// The reward draws of the pickup slots, when no seed fixes them.
inline constexpr std::string_view PickupLocations = "pickups.locations";
inline constexpr std::string_view PickupRewards = "pickups.rewards";
// Which clip of a set plays, and the evader's taunts.
inline constexpr std::string_view Sound = "sound";
// What the screens show by chance: the splash's loading tips.
inline constexpr std::string_view Interface = "interface";
// Util::Shuffle's own, for callers without a concern (effects, scripts).
inline constexpr std::string_view Shuffle = "shuffle";

}  // namespace Orvel::RandomConcerns
