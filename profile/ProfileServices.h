#pragma once
// The profile's seams into the subsystems built on top of it. The profile
// may not link upward, so each service it needs from the economy, missions,
// server, analytics, the run or the live events is a callback here that the
// higher subsystem fills at start-up (the game wires them). An empty
// callback means "that service does not exist yet": the profile then skips
// the call and uses the stated fallback, so every routine also works from
// the splash screen on and in tests.
// Thread: main. Failure: none; absent services give their fallbacks.

#include "framework/core/BaseModel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The playable live event as the profile needs it.
struct ProfileLiveEvent {
    std::string type;       // "tp"
    std::string dataId;     // "dt" / "id": the game element the event offers
    int value = 0;          // "dt" / "vl"
    std::int64_t endTime = 0;  // "et", Unix seconds
};

struct ProfileServices {
    using Record = std::shared_ptr<Orvel::Core::BaseModel>;

    // Game-service hub: forwards an achievement id (repeats are the hub's business).
    std::function<void(std::string_view achievementId)> unlockAchievement;
    // Push notifications: registers the device.
    std::function<void()> registerPush;

    // The run's statistics record, when a run controller exists: a spend
    // is booked there too. Unset before the run controller comes up.
    std::function<void(int coins)> onCoinsSpentInMission;
    std::function<void(int uses)> onFrisbeesUsed;

    // Live events: the playable event now, or nothing.
    std::function<std::optional<ProfileLiveEvent>()> currentEvent;

    // Economy catalogues. Outfits and boards are records with "Id", "Name"
    // and (outfits) "Image"; nothing for an unknown id.
    std::function<Record(std::string_view id)> outfitById;
    std::function<Record(std::string_view id)> boardById;
    std::function<std::vector<Record>()> allOutfits;  // the whole catalogue, not a team
    std::function<std::vector<Record>()> allBoards;
    std::function<Record(std::string_view id)> storeItemById;
    // The upgrade configuration entry of a level or booster id ("use_duration", ...).
    std::function<Record(std::string_view id)> upgradeConfigById;

    // Server: adds an id to the held player document's unlocked game
    // features (isGameFeature) or unlocked content; false without a document.
    std::function<bool(std::string_view id, bool isGameFeature)> addUnlockedContent;

    // Missions and the run controller.
    std::function<int()> missionCount;
    std::function<bool()> claimActiveMission;
    // True when a run controller exists and its endless-run switch is on.
    std::function<bool()> allowsInfiniteRun;

    // The device's UTC clock in Unix seconds; tests set it.
    std::function<std::int64_t()> deviceUtcNow;

    // The one set the game fills.
    static ProfileServices& Get();
    // Back to "nothing wired" (tests, tools).
    static void Reset();

    // The device clock, or the real one when none is set.
    static std::int64_t Now();
    static void UnlockAchievement(std::string_view achievementId);
};
