#pragma once
// The mission services the store's mission skip needs. The economy may not
// link the missions library, so the game fills these at start-up. An unset
// service means "no missions": the active set counts as not complete, there
// is no current mission, and the mission count is 0. Main thread.

#include <functional>
#include <optional>
#include <string>

struct StoreServices {
    // The active mission set is complete.
    std::function<bool()> activeMissionSetComplete;
    // The id of the current level mission, or nothing.
    std::function<std::optional<std::string>()> currentMissionId;
    // How many level missions there are.
    std::function<int()> missionCount;

    static StoreServices& Get();
    // Back to "nothing wired" (tests).
    static void Reset();

    static bool ActiveMissionSetComplete();
    static std::optional<std::string> CurrentMissionId();
    static int MissionCount();
};
