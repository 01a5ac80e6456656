#pragma once
// The home screen's free daily gift: a mystery box of the type "free" each
// time the countdown of the game settings' "drwd" seconds has run out, or at
// once after a watched video. The countdown starts at the profile's
// "dailyreward_timestamp" (device UTC seconds) and shows in `rewardTimer`;
// a gift restarts it. The box goes into the player's stock before the popup
// opens it. `Instance` is the last manager to wake; the home calls through it.
// Main thread. Failure: none; no ad or no connection only refreshes the ads.

#include "ui/frontend/home/TimerDisplay.h"

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Orvel::QuormKodran::Missions {

class DailyRewardManager : public Engine::Component {
public:
    static constexpr std::string_view kVideoPlacement = "DailyReward";
    static constexpr std::string_view kBoxType = "free";

    static inline DailyRewardManager* Instance = nullptr;

    Engine::ObjectRef<TimerDisplay> rewardTimer;
    // The watch-ad prompt; unset: the popup registry's.
    std::function<void(std::string_view via, std::function<void(bool)> watched)> showWatchAd;

    void CheckDailyRewardTime();
    // The home's daily reward button.
    void ShowDailyReward();
    void ShowGift();
    static bool canWatchAd();
    // When the current countdown ends: stored start + "drwd".
    static std::int64_t GiftDueAt();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "DailyRewardManager"; }

private:
    static std::int64_t Now();
    void ShowCountdown();
};

}  // namespace Orvel::QuormKodran::Missions
