/*
 * Gives named, typed access to the members of one JSON object. Getters and setters go through
 * BaseModel to the document, and the class declares no fields of its own, so there is no second
 * copy to keep in step. A setter replaces the value rather than adding to it and leaves related
 * counters alone, so totals and their parts are the caller's to update together. Saving the
 * document is also left to the caller. GetDefaultObject() needs no record and supplies the object
 * that a record can then be made over.
 */
#pragma once
// The game-data sub-document ("gd"): the player's lifetime counters as the
// server keeps them. The same object is a leaderboard row's and a challenger
// row's "gd" and one day of the day-statistics store. A record over the
// object inside its document; over no object it reads 0 and ignores writes.
// Main thread. Failure: a counter of the wrong form reads 0 (logged).

#include "framework/core/BaseModel.h"
#include "server/PlayerSchema.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Orvel::Api {

class GameData : public Core::BaseModel {
public:
    using Fields = Schema::Player::GameDataFields;
    GameData() = default;
    // Explicit, so that a document reference is not turned into a record unasked.
    explicit GameData(Core::DocRef doc) : BaseModel(std::move(doc)) {}

    // What registration sends and each new day of the statistics store starts
    // from: seventeen members, "group_id" 0 (not the profile's group).
    static Core::Json GetDefaultObject();

    // In the day statistics this is a best score, not a sum: Leaderboard::UpdateRaceData replaces
    // it only with a higher one. The setter makes no such test, so writing 80 over 120 leaves 80.
    std::int32_t TotalScore() const { return GetInt(Fields::TotalScore); }
    void SetTotalScore(std::int32_t v) { Set(Fields::TotalScore, v); }
    // GetDefaultObject() leaves this member out, so over a fresh object it reads 0 until the first
    // write.
    std::int32_t TotalDeaths() const { return GetInt(Fields::TotalDeaths); }
    void SetTotalDeaths(std::int32_t v) { Set(Fields::TotalDeaths, v); }
    std::int32_t Group() const { return GetInt(Fields::Group); }
    void SetGroup(std::int32_t v) { Set(Fields::Group, v); }
    std::int32_t TotalRuns() const { return GetInt(Fields::TotalRuns); }
    // Stores the number as given. To count one more run, read and write back: with 4 stored,
    // SetTotalRuns(TotalRuns() + 1) stores 5.
    void SetTotalRuns(std::int32_t v) { Set(Fields::TotalRuns, v); }
    std::int32_t TotalMissions() const { return GetInt(Fields::TotalMissions); }
    void SetTotalMissions(std::int32_t v) { Set(Fields::TotalMissions, v); }
    std::int32_t TotalChallenges() const { return GetInt(Fields::TotalChallenges); }
    void SetTotalChallenges(std::int32_t v) { Set(Fields::TotalChallenges, v); }
    // A fresh object lacks this member, so it reads 0, not 1, until one is set; code that
    // multiplies by it has to allow for that.
    std::int32_t CurrentMultiplier() const { return GetInt(Fields::Multiplier); }
    void SetCurrentMultiplier(std::int32_t v) { Set(Fields::Multiplier, v); }
    // Kept apart from CoinsEarnedInGame(): the two are separate members, and setting one does not
    // change the other.
    std::int32_t CoinsInSession() const { return GetInt(Fields::CoinsInSession); }
    void SetCoinsInSession(std::int32_t v) { Set(Fields::CoinsInSession, v); }
    std::int32_t CoinsEarnedInGame() const { return GetInt(Fields::CoinsInGame); }
    void SetCoinsEarnedInGame(std::int32_t v) { Set(Fields::CoinsInGame, v); }

    // Rewarded videos started and completed, in all and per network.
    std::int32_t VideosStarted() const { return GetInt(Fields::VideoStarted); }
    // The total is not derived from the per-network counters. With 5 starts in all and 2 on
    // Vungle, recording one more there takes both SetVideosStarted(6) and SetVungleStarted(3).
    void SetVideosStarted(std::int32_t v) { Set(Fields::VideoStarted, v); }
    std::int32_t VideosCompleted() const { return GetInt(Fields::VideoCompleted); }
    // Not compared with VideosStarted(); a completed count above the started one is stored as it
    // comes.
    void SetVideosCompleted(std::int32_t v) { Set(Fields::VideoCompleted, v); }
    std::int32_t ZaprStarted() const { return GetInt(Fields::ZaprStarted); }
    void SetZaprStarted(std::int32_t v) { Set(Fields::ZaprStarted, v); }
    std::int32_t ZaprCompleted() const { return GetInt(Fields::ZaprCompleted); }
    void SetZaprCompleted(std::int32_t v) { Set(Fields::ZaprCompleted, v); }
    std::int32_t IronSourceStarted() const { return GetInt(Fields::IronSourceStarted); }
    void SetIronSourceStarted(std::int32_t v) { Set(Fields::IronSourceStarted, v); }
    std::int32_t IronSourceCompleted() const { return GetInt(Fields::IronSourceCompleted); }
    void SetIronSourceCompleted(std::int32_t v) { Set(Fields::IronSourceCompleted, v); }
    std::int32_t PokktStarted() const { return GetInt(Fields::PokktStarted); }
    void SetPokktStarted(std::int32_t v) { Set(Fields::PokktStarted, v); }
    std::int32_t PokktCompleted() const { return GetInt(Fields::PokktCompleted); }
    void SetPokktCompleted(std::int32_t v) { Set(Fields::PokktCompleted, v); }
    std::int32_t AppNextStarted() const { return GetInt(Fields::AppNextStarted); }
    void SetAppNextStarted(std::int32_t v) { Set(Fields::AppNextStarted, v); }
    std::int32_t AppNextCompleted() const { return GetInt(Fields::AppNextCompleted); }
    void SetAppNextCompleted(std::int32_t v) { Set(Fields::AppNextCompleted, v); }
    std::int32_t OmbrelStarted() const { return GetInt(Fields::OmbrelStarted); }
    void SetOmbrelStarted(std::int32_t v) { Set(Fields::OmbrelStarted, v); }
    std::int32_t OmbrelCompleted() const { return GetInt(Fields::OmbrelCompleted); }
    void SetOmbrelCompleted(std::int32_t v) { Set(Fields::OmbrelCompleted, v); }
    std::int32_t VungleStarted() const { return GetInt(Fields::VungleStarted); }
    void SetVungleStarted(std::int32_t v) { Set(Fields::VungleStarted, v); }
    std::int32_t VungleCompleted() const { return GetInt(Fields::VungleCompleted); }
    void SetVungleCompleted(std::int32_t v) { Set(Fields::VungleCompleted, v); }
    // Unlike the networks above, this pair is not in GetDefaultObject(), so a fresh object gains
    // each member only when it is written.
    std::int32_t AdcolonyStarted() const { return GetInt(Fields::AdcolonyStarted); }
    void SetAdcolonyStarted(std::int32_t v) { Set(Fields::AdcolonyStarted, v); }
    std::int32_t AdcolonyCompleted() const { return GetInt(Fields::AdcolonyCompleted); }
    void SetAdcolonyCompleted(std::int32_t v) { Set(Fields::AdcolonyCompleted, v); }

    // None of the counters from here through InterCompleted() is in GetDefaultObject(); over a
    // fresh object they read 0.
    std::int32_t Tryouts() const { return GetInt(Fields::Tryouts); }
    void SetTryouts(std::int32_t v) { Set(Fields::Tryouts, v); }
    // A separate member from MulEvtCount(); neither setter updates the other.
    std::int32_t RewMulEvtCount() const { return GetInt(Fields::RewMulEvtCount); }
    void SetRewMulEvtCount(std::int32_t v) { Set(Fields::RewMulEvtCount, v); }
    std::int32_t MulEvtCount() const { return GetInt(Fields::MulEvtCount); }
    void SetMulEvtCount(std::int32_t v) { Set(Fields::MulEvtCount, v); }
    std::int32_t DailyRewardCount() const { return GetInt(Fields::DailyRewards); }
    void SetDailyRewardCount(std::int32_t v) { Set(Fields::DailyRewards, v); }

    // Interstitials shown, in all and per network, started and completed.
    std::int32_t InterstitialCount() const { return GetInt(Fields::InterstialShow); }
    // The key constants of this group spell it "Interstial" and the accessors "Interstitial", so a
    // search for uses needs both spellings. As with the videos, the per-network setters do not
    // raise this total.
    void SetInterstitialCount(std::int32_t v) { Set(Fields::InterstialShow, v); }
    std::int32_t ZaprInterstitialCount() const { return GetInt(Fields::ZaprInterstialShow); }
    void SetZaprInterstitialCount(std::int32_t v) { Set(Fields::ZaprInterstialShow, v); }
    std::int32_t AppnextInterstitialCount() const { return GetInt(Fields::AppNextInterstialShow); }
    void SetAppnextInterstitialCount(std::int32_t v) { Set(Fields::AppNextInterstialShow, v); }
    // Held in a different member from DFPInterstitialCount(), so a change to one leaves the other
    // as it was.
    std::int32_t DFPTPInterstitialCount() const { return GetInt(Fields::DFPTPInterstialShow); }
    void SetDFPTPInterstitialCount(std::int32_t v) { Set(Fields::DFPTPInterstialShow, v); }
    std::int32_t DFPInterstitialCount() const { return GetInt(Fields::DFPInterstialShow); }
    void SetDFPInterstitialCount(std::int32_t v) { Set(Fields::DFPInterstialShow, v); }
    std::int32_t InterStarted() const { return GetInt(Fields::InterStarted); }
    void SetInterStarted(std::int32_t v) { Set(Fields::InterStarted, v); }
    std::int32_t InterCompleted() const { return GetInt(Fields::InterCompleted); }
    void SetInterCompleted(std::int32_t v) { Set(Fields::InterCompleted, v); }

    // Members the client never writes; updates send back what the server gave.
    std::optional<std::string> Referer() const { return GetString(Fields::Referer); }
    // Copies the view into a string of its own, so the caller's buffer need not outlive the call.
    void SetReferer(std::string_view v) { Set(Fields::Referer, std::string(v)); }
    // A missing member gives nothing rather than an empty text, and a fresh object has no such
    // member.
    std::optional<std::string> TrialItem() const { return GetString(Fields::TrialItem); }
    void SetTrialItem(std::string_view v) { Set(Fields::TrialItem, std::string(v)); }
    // Paired by their key names; nothing in the game reads them.
    std::int32_t LastClaimedDay() const { return GetInt(Fields::LastClaimedDay); }
    void SetLastClaimedDay(std::int32_t v) { Set(Fields::LastClaimedDay, v); }
    // Goes through GetLong, not GetInt, and so can hold values above 2147483647, where the 32-bit
    // counters end.
    std::int64_t LastClaimedTimeStamp() const { return GetLong(Fields::LastClaimedTimeStamp); }
    void SetLastClaimedTimeStamp(std::int64_t v) { Set(Fields::LastClaimedTimeStamp, v); }
    // Independent of the day and time stamp above: recording all three takes three setter calls.
    std::int32_t NumClaims() const { return GetInt(Fields::NumClaims); }
    void SetNumClaims(std::int32_t v) { Set(Fields::NumClaims, v); }
};

}  // namespace Orvel::Api
