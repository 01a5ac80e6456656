/*
 * Turns settings records into day objects and works out what each day offers from the profile's
 * claim state. Nothing is cached, so an answer can change as the clock runs. CanClaim is the base
 * rule that CanClaimWithVideo, CanSelect and DayDisplayLabel build on. Although const, it may
 * reset the profile's claim count, so NumClaims should be read after it.
 */
#include "missions/events/DailyCalendarReward.h"

#include "profile/GameElement.h"
#include "profile/GameElementManager.h"
#include "profile/GameSettingsManager.h"
#include "profile/PlayerProfile.h"

namespace Orvel::QuormKodran::Missions {

namespace {

// A stored -1 is the profile's mark of a calendar switched off for it.
constexpr std::int64_t kDisabled = -1;

std::int64_t SinceLastClaim() { return PlayerProfile::AdjustedTime() - PlayerProfile::LastClaimedTimeStamp(); }

}  // namespace

std::vector<std::shared_ptr<DailyCalendarReward>> DailyCalendarReward::All()
{
    std::vector<std::shared_ptr<DailyCalendarReward>> days;
    for (const GameSettingsConfig::Record& record : GameSettingsManager::CalendarRewards()) {
        // Null records are skipped, so a position in the result need not match one in the
        // settings.
        if (record) {
            days.push_back(std::make_shared<DailyCalendarReward>(record->GetRaw()));
        }
    }
    return days;
}

std::int32_t DailyCalendarReward::Day() const { return GetInt("d"); }
std::string DailyCalendarReward::MybType() const { return GetString("r").value_or(""); }
std::string DailyCalendarReward::ItemId() const { return GetString("it").value_or(""); }

std::shared_ptr<GameElement> DailyCalendarReward::ItemGameElement() const
{
    const std::string id = ItemId();
    return id.empty() ? nullptr : GameElementManager::GetGameElementById(id);
}

bool DailyCalendarReward::IsItem() const { return ItemGameElement() != nullptr; }

std::int32_t DailyCalendarReward::Quantity() const
{
    const std::int32_t qty = GetInt("qty");
    const std::shared_ptr<GameElement> element = ItemGameElement();
    // For example, a qty of 5 of an element worth 100 gives 500.
    return element ? qty * element->Value() : qty;
}

std::string DailyCalendarReward::MysteryboxImage() const
{
    const std::string type = MybType();
    if (type == "epic" || type == "rare" || type == "legendary") {
        return type;
    }
    // An empty or unlisted type gets the common picture.
    return "common";
}

std::string DailyCalendarReward::ItemImage() const
{
    // An id that names no element is paid out as a box, so it shows as one.
    const std::shared_ptr<GameElement> element = ItemGameElement();
    return element ? element->ElementImage() : MysteryboxImage();
}

bool DailyCalendarReward::HasClaimed() const
{
    const std::int32_t last = PlayerProfile::LastClaimedDay();
    // Claims run in day order, so one number is enough: a last day of 3 marks days 1 to 3 as
    // claimed.
    return PlayerProfile::LastClaimedTimeStamp() != kDisabled && last >= 1 && Day() <= last;
}

bool DailyCalendarReward::CanClaim() const
{
    const std::int64_t stamp = PlayerProfile::LastClaimedTimeStamp();
    if (stamp == kDisabled) {
        return false;
    }
    // A claim stamped 1,000,000 opens the next day at 1,086,400, and not a second sooner.
    const bool newDay = SinceLastClaim() >= kDayLength;
    if (newDay) {
        PlayerProfile::SetNumClaims(0);
    }
    const std::int32_t last = PlayerProfile::LastClaimedDay();
    // A stamp of 0 does not pass here; that case is left to the first-day rule below.
    if (stamp >= 1 && newDay && Day() == last + 1) {
        return true;
    }
    // Before any claim the first day is always open.
    return last == 0 && Day() == 1;
}

bool DailyCalendarReward::CanClaimWithVideo() const
{
    if (PlayerProfile::LastClaimedTimeStamp() == kDisabled) {
        return false;
    }
    // A due item day offers the video as well. A due box day falls through and is turned down by
    // the window check below.
    if (CanClaim() && IsItem()) {
        return true;
    }
    const std::int32_t last = PlayerProfile::LastClaimedDay();
    if (SinceLastClaim() >= kDayLength || last <= 0) {
        return false;
    }
    // With day 3 claimed an hour ago, day 4 is open while fewer than two claims are used.
    return Day() == last + 1 && PlayerProfile::NumClaims() < kClaimsPerWindow;
}

bool DailyCalendarReward::CanSelect() const
{
    return !HasClaimed() && PlayerProfile::LastClaimedTimeStamp() != kDisabled && CanClaimWithVideo();
}

std::string DailyCalendarReward::DayDisplayLabel() const
{
    if (HasClaimed()) {
        return "Claimed";
    }
    const std::int32_t last = PlayerProfile::LastClaimedDay();
    // Tested before the video rule, which also accepts a due item day and would call it the next
    // day.
    if ((last == 0 && Day() == 1) || CanClaim()) {
        return "Today";
    }
    if (CanClaimWithVideo() && Day() == last + 1) {
        return "Next day";
    }
    return "Day " + std::to_string(Day());
}

}  // namespace Orvel::QuormKodran::Missions
