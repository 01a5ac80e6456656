#pragma once
// One day of the login calendar: a record of the game settings' "dr" list
// (an amount of a game element, or one mystery box of a type) with the rules
// that say whether it is claimed, claimable today, or claimable early with a
// video. The claim state is the profile's "lc", "lcts" and "lcd", read afresh
// by every rule on the profile's adjusted clock. Main thread. Failure: none;
// an "it" naming no element makes the day a box reward of its "r" type.

#include "framework/core/BaseModel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameElement;

namespace Orvel::QuormKodran::Missions {

class DailyCalendarReward : public Orvel::Core::BaseModel {
public:
    // A day window: the next day falls due this long after the last claim.
    static constexpr std::int64_t kDayLength = 86'400;
    static constexpr float dDur = 86'400.0f;
    // Claims allowed in one window: the plain one and one early with a video.
    static constexpr std::int32_t kClaimsPerWindow = 2;

    explicit DailyCalendarReward(Orvel::Core::DocRef document) : BaseModel(std::move(document)) {}

    // The calendar's days in the settings' order; empty without settings.
    static std::vector<std::shared_ptr<DailyCalendarReward>> All();

    std::int32_t Day() const;
    std::string MybType() const;
    std::string ItemId() const;
    std::shared_ptr<GameElement> ItemGameElement() const;
    bool IsItem() const;
    // "qty" times the element's value for an item, "qty" for a box.
    std::int32_t Quantity() const;
    std::string MysteryboxImage() const;
    std::string ItemImage() const;

    bool HasClaimed() const;
    // Also starts a new window (clears "lcd") once a full day has passed.
    bool CanClaim() const;
    bool CanClaimWithVideo() const;
    bool CanSelect() const;
    // "Claimed", "Today", "Next day" or "Day {0}".
    std::string DayDisplayLabel() const;
};

}  // namespace Orvel::QuormKodran::Missions
