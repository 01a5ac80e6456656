/*
 * Estimates the current time on the server's clock, stamps reward claims with it and keeps two
 * stored multipliers. SetServerTime puts the reading in storage but its offset from the device
 * clock only in memory, and AdjustedTime uses that offset, so a reading has to arrive in this
 * process before any correction applies.
 */
#include "profile/PlayerProfile.h"

#include "profile/PlayerProfileState.h"
#include "profile/ProfileServices.h"

#include <cstdlib>

using ProfileDetail::S;

namespace {

// In the unit of ProfileServices::Now(). An offset of exactly 300 in either direction is still
// ignored; 301 is applied.
constexpr std::int64_t kClockTolerance = 300;

// Only a missing key gets the default, which is written back; a stored 0 is returned as 0.
std::int32_t StoredOrOne(std::string_view key)
{
    if (!S().HasKey(key)) {
        S().SetInt(key, 1);
    }
    return S().GetInt(key);
}

}  // namespace

std::int64_t PlayerProfile::ServerTime() { return S().GetLongOrDefault("server_utc_time"); }

void PlayerProfile::SetServerTime(std::int64_t value)
{
    S().SetLong("server_utc_time", value);
    auto& offset = ProfileDetail::Get().serverClockOffset;
    // Zero or a negative value drops the offset, which puts AdjustedTime back on the plain device
    // clock.
    if (value > 0) {
        offset = value - ProfileServices::Now();
    } else {
        offset.reset();
    }
}

// A server reading of 1500 at device time 1000 leaves an offset of 500, so at device time 1100 the
// result is 1600.
std::int64_t PlayerProfile::AdjustedTime()
{
    const std::int64_t device = ProfileServices::Now();
    const auto& offset = ProfileDetail::Get().serverClockOffset;
    // A stored server time from an earlier launch says nothing about now.
    if (!offset || std::llabs(*offset) <= kClockTolerance) {
        return device;
    }
    return device + *offset;
}

void PlayerProfile::Claim(const std::function<void(bool)>& callback, std::int32_t day)
{
    // All three values are set before the callback runs, so the callback already sees the new
    // claim.
    SetNumClaims(NumClaims() + 1);
    SetLastClaimedDay(day);
    SetLastClaimedTimeStamp(AdjustedTime());
    if (callback) {
        callback(true);
    }
}

std::int32_t PlayerProfile::EventMultiplier() { return StoredOrOne("event_multiplier"); }
void PlayerProfile::SetEventMultiplier(std::int32_t value) { S().SetInt("event_multiplier", value); }
std::int32_t PlayerProfile::RewardMultiplier() { return StoredOrOne("reward_multiplier"); }
void PlayerProfile::SetRewardMultiplier(std::int32_t value) { S().SetInt("reward_multiplier", value); }
