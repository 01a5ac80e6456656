#pragma once
// The launch's seed and the chance stream each concern of the game draws
// from. With a seed, every concern's stream starts from the seed mixed with
// the concern's name, so one launch replays another exactly and a draw added
// to one concern never shifts another's; without one, each stream starts
// from a fresh seed, as a player's game should. A stream lives as long as the
// process, so a reference to it stays valid; setting the seed starts every
// stream made so far again. Finding a stream and setting the seed are locked;
// drawing from a stream is not (main thread, or a generator of its own
// seeded from StartOf). Nothing fails.

#include "platform/engine/Random.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

class RandomStreams {
public:
    // The stream behind Engine::Random.
    static constexpr std::string_view kEngine = "engine";

    // Set once at start-up, before anything draws; empty leaves the game
    // random. Every stream already made starts again from it.
    static void SetLaunchSeed(std::optional<int> seed);
    static std::optional<int> LaunchSeed();

    // Where the stream of `concern` starts under `seed`: the same pair gives
    // the same start in every launch, and two concerns never share one.
    static std::uint64_t Derive(int seed, std::string_view concern);
    // Where a generator of `concern` made now should start: derived from the
    // launch seed when there is one, fresh otherwise.
    static std::uint64_t StartOf(std::string_view concern);

    // The one stream of `concern`, made on first asking.
    static SystemRandom& Of(std::string_view concern);
};

}  // namespace Engine
