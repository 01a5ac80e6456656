#pragma once
// The facade's own state, shared by the profile's source files only.

#include "framework/storage/LocalStorage.h"
#include "framework/util/DateTime.h"
#include "platform/json/Json.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ProfileDetail {

struct State {
    // Guards `isDirty` and `lastChangeTimestamp` only.
    std::mutex isDirtyLock;
    bool isDirty = false;
    Orvel::DateTime lastChangeTimestamp = Orvel::DateTime::UtcNow();
    std::string name;
    std::int32_t isFirstTime = 0;
    std::int32_t isAddFriendsFirstTime = 0;
    std::int32_t isFriendsFirstTime = 0;
    std::int32_t isAppRated = 0;
    std::int32_t notifShow = 0;
    // Absent until first use; an object of mission id -> marker afterwards.
    std::optional<Engine::Json> completedMissions;
    // Server time minus device time at the last server reading of this
    // process; absent until the server has answered.
    std::optional<std::int64_t> serverClockOffset;
    // Outfits of the mission team in play, wearable without being owned.
    std::vector<std::string> lentOutfits;
};

State& Get();

inline LocalStorage& S() { return LocalStorage::Instance(); }

}  // namespace ProfileDetail
