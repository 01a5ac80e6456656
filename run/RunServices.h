#pragma once
// The run's seams into subsystems built above it that are not scene
// components of the run (those are RunLinks): missions, economy, analytics,
// the run world's pools and sky, the story. Each is a callback the higher
// subsystem fills at start-up (the game wires them); an empty one means the
// service does not exist yet, and the run skips the call or uses the stated
// fallback. Main thread. Failure: none; absent services give fallbacks.

#include "run/controller/RunMission.h"

#include "framework/core/BaseModel.h"
#include "platform/engine/GameObject.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameStats;

// A level-mission set as the run reads it.
struct RunMissionSet {
    std::string id;
    int sortId = 0;
    std::vector<std::shared_ptr<IRunMission>> missions;
};

// The endless mode's active daily mission.
struct RunDailyMission {
    std::string id;
    std::string displayValue;
    bool isComplete = false;
};

// What the animated mission card before a run shows: the first three
// missions of a set, which of them are done and which were done just now.
struct AnimatedMissionsCard {
    std::array<std::string, 3> texts;
    std::array<bool, 3> done{};
    std::array<bool, 3> animate{};
    std::string multiplierText;
    bool didLevelUp = false;
};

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
    // The wardrobe's outfit of that id, or null.
    std::function<Record(std::string_view outfitId)> outfitById;
    // An outfit's scale in the run. Unset: 1.
    std::function<float(const Record& outfit)> outfitGameScale;
    // The object template that follows or runs as the outfit's character
    // (chaser, evader). Unset or empty: the plain "Chaser" look when it is
    // registered.
    std::function<std::string(const Record& outfit)> followerTemplate;

    // ---- missions ----
    std::function<void()> persistMissionState;
    std::function<void()> updateTryouts;
    std::function<void()> resetMissionStatsForMap;
    // Re-evaluates the active mission set; true when it is complete.
    std::function<bool()> updateActiveMissionSetStatus;
    // Runs the mission's status check; true when it is complete. Unset: never.
    std::function<bool(IRunMission& mission)> updateMissionStatus;
    // Claims the completed active set and moves to the next; false when it is not complete.
    std::function<bool()> claimActiveMissionSet;
    // The active mission set's missions in order, and its current mission.
    std::function<std::vector<std::shared_ptr<IRunMission>>()> activeMissionSet;
    std::function<std::shared_ptr<IRunMission>()> activeSetCurrentMission;
    // Sets by id and by sort id, and the active one; nothing when there is none.
    std::function<std::optional<RunMissionSet>(std::string_view id)> missionSetById;
    std::function<std::optional<RunMissionSet>(int sortId)> missionSetBySortId;
    std::function<std::optional<RunMissionSet>()> activeMissionSetRecord;

    // ---- daily missions (endless mode) ----
    // Unset: no daily mission is active.
    std::function<std::optional<RunDailyMission>()> activeDailyMission;
    std::function<void(const GameStats& stats)> updateDailyMission;
    std::function<bool()> claimDailyMission;
    // The next letter of the active daily set; nothing when there is none.
    std::function<std::optional<std::string>()> dailyNextAlphabet;

    // ---- run world ----
    std::function<void(std::string_view env)> loadPoolForEnvironment;
    std::function<void(std::string_view env)> loadSkySetting;
    // The template pool: a copy of the template (null for an unknown one),
    // and giving a copy back. Unset: a plain copy, and destroying it.
    std::function<Engine::GameObject*(std::string_view templateName)> spawnTemplate;
    std::function<void(Engine::GameObject& copy)> recycleObject;

    // ---- front end and analytics ----
    // The popup registry's animated missions card; `onClose` runs when it
    // closes. Unset: there is no such popup and play starts at once.
    std::function<void(const AnimatedMissionsCard& card, std::function<void()> onClose)> showAnimatedMissions;
    // Activates the story panel and starts the intro story.
    std::function<void()> startStory;
    // One screen view per state change, titled with the state's name.
    std::function<void(std::string_view title)> logScreenView;

    static RunServices& Get();
    // Back to "nothing wired" (tests, tools).
    static void Reset();
};
