/*
 * Starts a chosen set of powers once per run. SetPowers filters and stores the names; Update waits
 * until a run is being played with no result yet, starts each stored power on the player, and then
 * holds off until play has stopped.
 */
#include "game/DeveloperPowers.h"

#include "platform/engine/Debug.h"
#include "run/controller/GameAttribute.h"
#include "run/player/PlayerControllerScript.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// These must match the names tested in Update: one added only here would be accepted and then
// start nothing.
constexpr std::array<std::string_view, 5> kKnown = {"magnet", "jetpack", "multiplier", "sprint", "doublejump"};
// What a score multiplier pickup doubles by.
constexpr float kMultiplier = 2.0f;
constexpr float kSprintSpeed = 1.3f;

}  // namespace

// Replaces the earlier list. Duplicates are kept, and a change made during a run waits for the
// next grant.
bool DeveloperPowers::SetPowers(const std::vector<std::string>& names)
{
    powers_.clear();
    bool allKnown = true;
    for (const std::string& name : names) {
        if (std::find(kKnown.begin(), kKnown.end(), name) == kKnown.end()) {
            Engine::Debug::LogError("[DeveloperPowers] no power named " + name);
            allKnown = false;
            continue;
        }
        powers_.push_back(name);
    }
    return allKnown;
}

void DeveloperPowers::Update()
{
    const GameAttribute* run = GameAttribute::instance;
    PlayerControllerScript* player = PlayerControllerScript::instance;
    const bool inPlay = run && player && run->isPlaying && run->GameResult == GameAttribute::Result::Null;
    if (!inPlay) {
        // Any update out of play re-arms the grant, so the next return to play starts the powers
        // again.
        granted_ = false;
        return;
    }
    if (granted_) {
        return;
    }
    granted_ = true;
    for (const std::string& name : powers_) {
        if (name == "magnet") {
            player->StartMagnet(kSeconds);
        } else if (name == "jetpack") {
            // As a pickup does: the flight, then its clock.
            player->StartJetPack(kSeconds);
            player->StartJetPackCounter();
        } else if (name == "multiplier") {
            // The pickup's own order: the flag, then the player's clock.
            GameAttribute::instance->isScoreMultiplyOn = true;
            player->StartScoreMultiply(kSeconds, kMultiplier);
        } else if (name == "sprint") {
            player->StartSprint(kSeconds, kSprintSpeed);
        } else if (name == "doublejump") {
            player->StartDoubleJump(kSeconds);
        }
    }
}
