#pragma once
// The facade's process-wide state, shared by its sources and nobody else.
// Main thread only. The generation counts resets: a reply that comes after a
// reset belongs to a facade that no longer exists and is dropped.

#include "server/QuormKodranTarvoApi.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvel::Api::Facade {

// The held player document, as compact JSON text.
inline constexpr std::string_view kApiPlayer = "api_player";

struct State {
    bool loaded = false;
    QuormKodranTarvoApi::PlayerPtr player;
    bool isRegistering = false;
    // The server answered "Unknown player" once in this process and the
    // device registered again (or tried): never a second time, so a server
    // that forgets every player cannot make the game register in a loop.
    bool registeredAgain = false;
    std::int64_t serverTimeStamp = 0;
    // Clock seconds at which serverTimeStamp came; nothing before the first.
    std::optional<double> receivedAt;
    bool isNewVersionAvailable = false;
    QuormKodranTarvoApi::HandlerId nextHandler = 1;
    std::vector<std::pair<QuormKodranTarvoApi::HandlerId, std::function<void(const std::string&, const std::string&)>>>
        versionHandlers;
    std::vector<std::pair<QuormKodranTarvoApi::HandlerId, std::function<void()>>> eventHandlers;
    // The last daily missions received ("dm"); none while no session is held.
    std::optional<Engine::Json> dailyMissions;
    QuormKodranTarvoApi::Services services;
    std::uint64_t generation = 0;
};

// The state, set up on first use (the held document read from the save).
State& S();
// The current generation, for a reply handler to compare with later.
std::uint64_t Generation();

}  // namespace Orvel::Api::Facade
