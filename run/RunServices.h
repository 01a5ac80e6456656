#pragma once
// The run's seams into subsystems built above it that are not scene
// components of the run (those are RunLinks): missions, economy, analytics,
// the run world's pools and sky, the story. Each is a callback the higher
// subsystem fills at start-up (the game wires them); an empty one means the
// service does not exist yet, and the run skips the call or uses the stated
// fallback. Main thread. Failure: none; absent services give fallbacks.

#include "run/RunMission.h"

#include "framework/core/BaseModel.h"
#include "platform/engine/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct RunServices {
    using Record = std::shared_ptr<Orvel::Core::BaseModel>;

    // ---- economy: outfits, boards and the avatar's look ----
    // The character (avatar) an outfit belongs to. Unset: every outfit
    // counts as the same character, so a change only swaps the look.
    std::function<std::string(const Record& outfit)> outfitCharacter;
    // The object template of the outfit's character; the outfit is null when
    // the profile wears none yet (a fresh install). Unset or empty: no avatar.
    std::function<std::string(const Record& outfit)> outfitTemplate;
    // Records the outfit on the avatar and switches its look to the outfit's
    // asset (by its short name).
    std::function<void(Engine::GameObject& avatar, const Record& outfit)> dressAvatar;
    std::function<void(Engine::GameObject& avatar, const Record& board)> changeAvatarBoard;
    // Stops the routines of the avatar's outfit and board components.
    std::function<void(Engine::GameObject& avatar)> stopAvatarRoutines;
    // A board's base speed b and speed increase factor k. Unset: b 1, k 0.
    struct BoardSpeed {
        float baseSpeed = 1;
        float speedIncreaseFactor = 0;
    };
    std::function<BoardSpeed(const Record& board)> boardSpeed;

    // ---- missions ----
    std::function<void()> persistMissionState;
    std::function<void()> updateTryouts;
    std::function<void()> resetMissionStatsForMap;
    // Re-evaluates the active mission set (endless mode, first frame).
    std::function<void()> updateActiveMissionSetStatus;
    // The active mission set's missions in order, and its current mission.
    std::function<std::vector<std::shared_ptr<IRunMission>>()> activeMissionSet;
    std::function<std::shared_ptr<IRunMission>()> activeSetCurrentMission;

    // ---- run world ----
    std::function<void(std::string_view env)> loadPoolForEnvironment;
    std::function<void(std::string_view env)> loadSkySetting;

    // ---- front end and analytics ----
    // Activates the story panel and starts the intro story.
    std::function<void()> startStory;
    // One screen view per state change, titled with the state's name.
    std::function<void(std::string_view title)> logScreenView;

    static RunServices& Get();
    // Back to "nothing wired" (tests, tools).
    static void Reset();
};
