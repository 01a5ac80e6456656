/*
 * Gives typed access to the player's saved values, with most setters writing one key as given and
 * checking no range, so limits and sums are left to callers such as the update methods. The worn
 * outfit and the board are guarded: their setters first ask whether the player owns or rents the
 * item, or for outfits has it on loan, and on refusal return false and keep the stored choice.
 * Loans are held in shared memory and not in the save. The board and the mission id may also be
 * cleared, by passing no value.
 */
#include "profile/PlayerProfile.h"

#include "platform/engine/Debug.h"
#include "profile/GameElement.h"
#include "profile/PlayerProfileState.h"
#include "profile/ProfileServices.h"

#include <algorithm>

// One property per save key; the keys are the save file's own names.

using ProfileDetail::S;

// Returns a plain string, so a missing id cannot be told apart here from a stored default. Values
// where absence matters, such as CurrentMissionId, return an optional instead.
std::string PlayerProfile::PlayerId() { return S().GetStringOrDefault("player_id"); }
void PlayerProfile::SetPlayerId(std::string_view value) { S().SetString("player_id", value); }
std::string PlayerProfile::PlayerName() { return S().GetStringOrDefault("player_name"); }
void PlayerProfile::SetPlayerName(std::string_view value) { S().SetString("player_name", value); }
// Each account service has its own key, so linking a second one leaves the first id and the player
// id as they were.
std::string PlayerProfile::FacebookId() { return S().GetStringOrDefault("facebook_user_id"); }
void PlayerProfile::SetFacebookId(std::string_view value) { S().SetString("facebook_user_id", value); }
std::string PlayerProfile::GooglePlayId() { return S().GetStringOrDefault("google_play_id"); }
void PlayerProfile::SetGooglePlayId(std::string_view value) { S().SetString("google_play_id", value); }
std::string PlayerProfile::GameCenterId() { return S().GetStringOrDefault("game_center_id"); }
void PlayerProfile::SetGameCenterId(std::string_view value) { S().SetString("game_center_id", value); }
// The key does not follow the method's name. Changing it to match would leave the ids in existing
// saves unread.
std::string PlayerProfile::GameCircleUserId() { return S().GetStringOrDefault("Amazon_userId"); }
void PlayerProfile::SetGameCircleUserId(std::string_view value) { S().SetString("Amazon_userId", value); }
bool PlayerProfile::StartSessionConflictCheck() { return S().GetBool("start_session_conflict_check"); }
// Stores the request alone; no check is started from here.
void PlayerProfile::SetStartSessionConflictCheck(bool value) { S().SetBool("start_session_conflict_check", value); }
bool PlayerProfile::IsGameHubConnected() { return S().GetBool("is_gamehub_connected"); }
void PlayerProfile::SetIsGameHubConnected(bool value) { S().SetBool("is_gamehub_connected", value); }
bool PlayerProfile::IsFacebookMismatchAvailable() { return S().GetBool("is_fb_mismatch"); }
void PlayerProfile::SetIsFacebookMismatchAvailable(bool value) { S().SetBool("is_fb_mismatch", value); }
bool PlayerProfile::IsGameCenterMismatchAvailable() { return S().GetBool("is_gc_mismatch"); }
void PlayerProfile::SetIsGameCenterMismatchAvailable(bool value) { S().SetBool("is_gc_mismatch", value); }
// The two mismatch flags share this one name, so storing the name for a second mismatch replaces
// the first.
std::string PlayerProfile::MismatchName() { return S().GetStringOrDefault("mismatch_name"); }
void PlayerProfile::SetMismatchName(std::string_view value) { S().SetString("mismatch_name", value); }
std::string PlayerProfile::LeagueNotificationId() { return S().GetStringOrDefault("league_notif"); }
void PlayerProfile::SetLeagueNotificationId(std::string_view value) { S().SetString("league_notif", value); }
std::int32_t PlayerProfile::Coins() { return S().GetInt("coins"); }
// Replaces the balance and leaves the spent total alone. To spend 300 of 1000, a caller stores 700
// here and adds the 300 to CoinsSpent itself; the other balances with a spent counter work the
// same way.
void PlayerProfile::SetCoins(std::int32_t value) { S().SetInt("coins", value); }
std::int32_t PlayerProfile::CoinsSpent() { return S().GetInt("coins_spent"); }
void PlayerProfile::SetCoinsSpent(std::int32_t value) { S().SetInt("coins_spent", value); }
std::int32_t PlayerProfile::Mirsels() { return S().GetInt("mirsels"); }
void PlayerProfile::SetMirsels(std::int32_t value) { S().SetInt("mirsels", value); }
std::int32_t PlayerProfile::MirselsSpent() { return S().GetInt("mirsels_spent"); }
void PlayerProfile::SetMirselsSpent(std::int32_t value) { S().SetInt("mirsels_spent", value); }
std::int32_t PlayerProfile::Frisbees() { return S().GetInt("frisbee"); }
void PlayerProfile::SetFrisbees(std::int32_t value) { S().SetInt("frisbee", value); }
// Saved under "boards_spent" although the balance uses "frisbee"; both words refer to the same
// item in this class.
std::int32_t PlayerProfile::FrisbeesSpent() { return S().GetInt("boards_spent"); }
void PlayerProfile::SetFrisbeesSpent(std::int32_t value) { S().SetInt("boards_spent", value); }
std::int32_t PlayerProfile::MysteryBox() { return S().GetInt("mysterybox"); }
void PlayerProfile::SetMysteryBox(std::int32_t value) { S().SetInt("mysterybox", value); }
// Counted apart from MysteryBox, so a total of boxes held has to add the two.
std::int32_t PlayerProfile::ChallengeMysteryBoxes() { return S().GetInt("challenge_mysterybox"); }
void PlayerProfile::SetChallengeMysteryBoxes(std::int32_t value) { S().SetInt("challenge_mysterybox", value); }
// Independent of the store and in-game opening counters further down: raising either of those does
// not change this one.
std::int32_t PlayerProfile::MysteryBoxesOpened() { return S().GetInt("mysterybox_opened"); }
void PlayerProfile::SetMysteryBoxesOpened(std::int32_t value) { S().SetInt("mysterybox_opened", value); }
std::int32_t PlayerProfile::HeadStarts() { return S().GetInt("headstart"); }
void PlayerProfile::SetHeadStarts(std::int32_t value) { S().SetInt("headstart", value); }
std::int32_t PlayerProfile::HeadStartsSpent() { return S().GetInt("headstart_spent"); }
void PlayerProfile::SetHeadStartsSpent(std::int32_t value) { S().SetInt("headstart_spent", value); }
std::int32_t PlayerProfile::ScoreBoosters() { return S().GetInt("scoreboost"); }
void PlayerProfile::SetScoreBoosters(std::int32_t value) { S().SetInt("scoreboost", value); }
std::int32_t PlayerProfile::ScoreBoostersSpent() { return S().GetInt("scoreboost_spent"); }
void PlayerProfile::SetScoreBoostersSpent(std::int32_t value) { S().SetInt("scoreboost_spent", value); }
std::int32_t PlayerProfile::JetPacks() { return S().GetInt("jetpack"); }
void PlayerProfile::SetJetPacks(std::int32_t value) { S().SetInt("jetpack", value); }
// The spent key uses the plural, "jetpacks_spent", beside the singular "jetpack". Magnets do the
// same, while "headstart" and "scoreboost" stay singular, so a spent key cannot be formed by
// adding a suffix.
std::int32_t PlayerProfile::JetPacksSpent() { return S().GetInt("jetpacks_spent"); }
void PlayerProfile::SetJetPacksSpent(std::int32_t value) { S().SetInt("jetpacks_spent", value); }
std::int32_t PlayerProfile::Magnets() { return S().GetInt("magnet"); }
void PlayerProfile::SetMagnets(std::int32_t value) { S().SetInt("magnet", value); }
std::int32_t PlayerProfile::MagnetsSpent() { return S().GetInt("magnets_spent"); }
void PlayerProfile::SetMagnetsSpent(std::int32_t value) { S().SetInt("magnets_spent", value); }
// From here to Notes the items have a balance without a spent counter, so lowering one leaves no
// trace of how many were used.
std::int32_t PlayerProfile::Hats() { return S().GetInt("hat"); }
void PlayerProfile::SetHats(std::int32_t value) { S().SetInt("hat", value); }
std::int32_t PlayerProfile::Bats() { return S().GetInt("bat"); }
void PlayerProfile::SetBats(std::int32_t value) { S().SetInt("bat", value); }
std::int32_t PlayerProfile::Binoculars() { return S().GetInt("binocular"); }
void PlayerProfile::SetBinoculars(std::int32_t value) { S().SetInt("binocular", value); }
std::int32_t PlayerProfile::Smileys() { return S().GetInt("smiley"); }
void PlayerProfile::SetSmileys(std::int32_t value) { S().SetInt("smiley", value); }
std::int32_t PlayerProfile::Balls() { return S().GetInt("ball"); }
void PlayerProfile::SetBalls(std::int32_t value) { S().SetInt("ball", value); }
std::int32_t PlayerProfile::Notes() { return S().GetInt("note"); }
void PlayerProfile::SetNotes(std::int32_t value) { S().SetInt("note", value); }
// Read as stored, without asking again whether it may be worn. A rent that ends after the outfit
// was put on does not change this result by itself.
std::optional<std::string> PlayerProfile::CurrentOutfitId() { return S().GetString("current_outfit"); }
// Returns whether the outfit was accepted, so a screen can tell a refusal from a change. No value
// is refused as well: unlike the board, the outfit can be replaced here but not taken off.
bool PlayerProfile::SetCurrentOutfitId(std::optional<std::string_view> value)
{
    // Outfits to wear arrive from screens, the run and topics that data
    // scripts could once send: the check sits here so none of them skips it.
    if (!value || !MayWearOutfit(*value)) {
        // A missing value is logged as empty text. The id comes from callers and may be long, so
        // at most 64 characters reach the log; a shorter one is printed whole.
        Engine::Debug::LogWarning("[PlayerProfile] the outfit '" + std::string(value.value_or("")).substr(0, 64) +
                                  "' is neither owned, tried out nor lent; the worn one stays");
        return false;
    }
    // Reached only after the check has passed, which is why a refused id leaves the earlier outfit
    // in the save.
    S().SetString("current_outfit", *value);
    return true;
}

// Tries ownership, then the rented character, then the lent list; one match is enough.
bool PlayerProfile::MayWearOutfit(std::string_view id)
{
    // Turned away before the comparisons, where an empty id would match an empty entry in a list.
    if (id.empty()) {
        return false;
    }
    if (IsPurchased(id)) {
        return true;
    }
    if (GameElement::RentedCharacterId() == id) {
        // -1 is a rent without an end; an ended one is cleared at the next rent check.
        const std::int64_t expiry = GameElement::RentedCharacterExpiry();
        // The last second still counts: with the clock at 1000, an expiry of 1000 passes and 999
        // does not. The -1 needs its own test, since as a time it would read as long past.
        return expiry == -1 || expiry >= ProfileServices::Now();
    }
    // Held in memory, so a loan has to be given again after a restart, and ownership is not
    // touched by it.
    const auto& lent = ProfileDetail::Get().lentOutfits;
    return std::find(lent.begin(), lent.end(), id) != lent.end();
}

// Replaces the whole list rather than adding to it, so an empty vector ends the loans. The outfit
// being worn is not rechecked; the list matters the next time one is chosen.
void PlayerProfile::LendOutfits(std::vector<std::string> ids) { ProfileDetail::Get().lentOutfits = std::move(ids); }
std::optional<std::string> PlayerProfile::CurrentBoardId() { return S().GetString("current_board"); }
// No value means riding without a board and counts as success, so it skips the ownership check.
bool PlayerProfile::SetCurrentBoardId(std::optional<std::string_view> value)
{
    if (!value) {
        // Removes the key instead of storing empty text, so that CurrentBoardId has no value and
        // CurrentBoard gives null.
        S().DeleteKey("current_board");
        return true;
    }
    // Screens, the run, topics and server copies all come through here.
    if (!MayRideBoard(*value)) {
        // Cut to 64 characters for the same reason as the outfit warning. The value is known to be
        // present by now, so it needs no fallback.
        Engine::Debug::LogWarning("[PlayerProfile] the board '" + std::string(*value).substr(0, 64) +
                                  "' is neither owned nor tried out; the board stays");
        return false;
    }
    S().SetString("current_board", *value);
    return true;
}

// Accepts an owned board or the one being rented. There is no lent list for boards, so LendOutfits
// has no effect here.
bool PlayerProfile::MayRideBoard(std::string_view id)
{
    if (id.empty()) {
        return false;
    }
    if (IsPurchased(id)) {
        return true;
    }
    // -1 is a rent without an end; an ended one is cleared at the next rent check.
    const std::int64_t expiry = GameElement::RentedBoardExpiry();
    // The parentheses matter: && binds tighter than ||, so without them a running rent of one
    // board would let through the id of another.
    return GameElement::RentedBoardId() == id && (expiry == -1 || expiry >= ProfileServices::Now());
}
// A stored flag, not worked out from the owned items. Setting it does not run CompletionCheck, so
// the collector award waits until that check next runs.
bool PlayerProfile::GotAllOutfits() { return S().GetBool("got_all_outfits"); }
void PlayerProfile::SetGotAllOutfits(bool value) { S().SetBool("got_all_outfits", value); }
// Closes CompletionCheck once the award has gone out. Clearing it while all outfits are still
// marked as owned makes the next unlock announce the award again.
bool PlayerProfile::GotEverything() { return S().GetBool("got_everything"); }
void PlayerProfile::SetGotEverything(bool value) { S().SetBool("got_everything", value); }
// Remembers an item id and grants nothing: the wear and ride checks look at rents, not at this
// key.
std::string PlayerProfile::TrialItem() { return S().GetStringOrDefault("trial_item"); }
void PlayerProfile::SetTrialItem(std::string_view value) { S().SetString("trial_item", value); }
std::int32_t PlayerProfile::Tryouts() { return S().GetInt("tryout_cnt"); }
void PlayerProfile::SetTryouts(std::int32_t value) { S().SetInt("tryout_cnt", value); }
std::int32_t PlayerProfile::CurrentMissionSetNum() { return S().GetInt("set_num"); }
// Changes the set number alone; the current mission id stays until it is set separately.
void PlayerProfile::SetCurrentMissionSetNum(std::int32_t value) { S().SetInt("set_num", value); }
std::optional<std::string> PlayerProfile::CurrentMissionId() { return S().GetString("miss_id"); }
// Without a value the key is deleted, so a reader can tell no mission from a mission with an odd
// id.
void PlayerProfile::SetCurrentMissionId(std::optional<std::string_view> value)
{
    if (value) {
        S().SetString("miss_id", *value);
    } else {
        S().DeleteKey("miss_id");
    }
}
std::int32_t PlayerProfile::LevelComplete() { return S().GetInt("LEVEL"); }
// Stores lower levels too. UpdateLevel is the way in when a replay must not reduce progress.
void PlayerProfile::SetLevelComplete(std::int32_t value) { S().SetInt("LEVEL", value); }
// A counter of its own, not the size of the mission record. AddMissionToCompletedList does not
// raise it, so it can differ from CompletedMissionCount.
std::int32_t PlayerProfile::MissionsCompleted() { return S().GetInt("missions_completed_count"); }
void PlayerProfile::SetMissionsCompleted(std::int32_t value) { S().SetInt("missions_completed_count", value); }
// Kept as an integer although the name reads like a yes or no; FirstRaceWon is stored the same
// way. Switching either to a bool would change how the saved value is read.
std::int32_t PlayerProfile::FirstMissionCompleted() { return S().GetInt("first_mission_completed"); }
void PlayerProfile::SetFirstMissionCompleted(std::int32_t value) { S().SetInt("first_mission_completed", value); }
std::int32_t PlayerProfile::RacesPlayedForCurrentMission() { return S().GetInt("races_played_current_mission"); }
// Choosing another mission through SetCurrentMissionId does not reset this count, so the caller
// has to.
void PlayerProfile::SetRacesPlayedForCurrentMission(std::int32_t value) { S().SetInt("races_played_current_mission", value); }
std::int32_t PlayerProfile::ChallengesCompleted() { return S().GetInt("challenges_completed_count"); }
void PlayerProfile::SetChallengesCompleted(std::int32_t value) { S().SetInt("challenges_completed_count", value); }
std::int32_t PlayerProfile::Distance() { return S().GetInt("dist_overall"); }
// Overwrites the lifetime total and asks for no awards. Normal play should add through
// UpdateDistance, which also keeps MaxDistance up to date.
void PlayerProfile::SetDistance(std::int32_t value) { S().SetInt("dist_overall", value); }
std::int32_t PlayerProfile::MaxDistance() { return S().GetInt("maxdist"); }
void PlayerProfile::SetMaxDistance(std::int32_t value) { S().SetInt("maxdist", value); }
std::int32_t PlayerProfile::SessionDistance() { return S().GetInt("dist_sess"); }
// The update method can only raise the session values, so a new session has to bring them down
// through this setter and SetSessionCoins.
void PlayerProfile::SetSessionDistance(std::int32_t value) { S().SetInt("dist_sess", value); }
std::int32_t PlayerProfile::SessionCoins() { return S().GetInt("coin_sess"); }
void PlayerProfile::SetSessionCoins(std::int32_t value) { S().SetInt("coin_sess", value); }
// A running total of earnings, separate from the balance: adding to it does not pay out coins, and
// spending coins does not lower it.
std::int32_t PlayerProfile::CoinsEarnedInGame() { return S().GetInt("coin_in_game"); }
void PlayerProfile::SetCoinsEarnedInGame(std::int32_t value) { S().SetInt("coin_in_game", value); }
std::int32_t PlayerProfile::BikeDistance() { return S().GetInt("bikedist"); }
void PlayerProfile::SetBikeDistance(std::int32_t value) { S().SetInt("bikedist", value); }
std::int32_t PlayerProfile::RunsTotal() { return S().GetInt("total_runs"); }
void PlayerProfile::SetRunsTotal(std::int32_t value) { S().SetInt("total_runs", value); }
std::int32_t PlayerProfile::DeathsTotal() { return S().GetInt("total_deaths"); }
void PlayerProfile::SetDeathsTotal(std::int32_t value) { S().SetInt("total_deaths", value); }
std::int32_t PlayerProfile::HitsTotal() { return S().GetInt("total_hits"); }
void PlayerProfile::SetHitsTotal(std::int32_t value) { S().SetInt("total_hits", value); }
// Wins and losses have separate keys, and storing one streak does not end the other. After a win
// the caller has to reset LooseStreak as well.
std::int32_t PlayerProfile::WinStreak() { return S().GetInt("win_streak"); }
void PlayerProfile::SetWinStreak(std::int32_t value) { S().SetInt("win_streak", value); }
std::int32_t PlayerProfile::LooseStreak() { return S().GetInt("loose_streak"); }
void PlayerProfile::SetLooseStreak(std::int32_t value) { S().SetInt("loose_streak", value); }
std::int32_t PlayerProfile::FirstRaceWon() { return S().GetInt("first_win"); }
void PlayerProfile::SetFirstRaceWon(std::int32_t value) { S().SetInt("first_win", value); }
std::int32_t PlayerProfile::RacesWon() { return S().GetInt("total_races_won"); }
void PlayerProfile::SetRacesWon(std::int32_t value) { S().SetInt("total_races_won", value); }
std::int32_t PlayerProfile::XP() { return S().GetInt("current_xp"); }
void PlayerProfile::SetXP(std::int32_t value) { S().SetInt("current_xp", value); }
std::int32_t PlayerProfile::Trophies() { return S().GetInt("current_trophies"); }
void PlayerProfile::SetTrophies(std::int32_t value) { S().SetInt("current_trophies", value); }
// This key and the one for spins are in capitals, unlike their neighbours, and must stay so to
// find the stored counts.
std::int32_t PlayerProfile::TotalFriends() { return S().GetInt("TOTAL_FRIEND_COUNT"); }
void PlayerProfile::SetTotalFriends(std::int32_t value) { S().SetInt("TOTAL_FRIEND_COUNT", value); }
std::int32_t PlayerProfile::TotalSpins() { return S().GetInt("TOTAL_SPIN_COUNT"); }
void PlayerProfile::SetTotalSpins(std::int32_t value) { S().SetInt("TOTAL_SPIN_COUNT", value); }
// Three short keys sit close together here: "lc" for the day, "lcts" for the time and "lcd" for
// the number of claims. Swapping two of them would still compile and mix up the saved values.
std::int32_t PlayerProfile::LastClaimedDay() { return S().GetInt("lc"); }
void PlayerProfile::SetLastClaimedDay(std::int32_t value) { S().SetInt("lc", value); }
// Read and written as 64 bits, unlike the reward times below, so it must not be moved to the
// integer calls.
std::int64_t PlayerProfile::LastClaimedTimeStamp() { return S().GetLongOrDefault("lcts"); }
void PlayerProfile::SetLastClaimedTimeStamp(std::int64_t value) { S().SetLong("lcts", value); }
std::int32_t PlayerProfile::NumClaims() { return S().GetInt("lcd"); }
void PlayerProfile::SetNumClaims(std::int32_t value) { S().SetInt("lcd", value); }
bool PlayerProfile::IsDailyRewardCollected() { return S().GetBool("is_dailyrew_collected"); }
// The flag and the reward time are stored separately. Writing a new time does not reopen the
// reward; the flag has to be cleared too. The video reward and the free revive are built the same
// way.
void PlayerProfile::SetIsDailyRewardCollected(bool value) { S().SetBool("is_dailyrew_collected", value); }
std::int32_t PlayerProfile::DailyRewardTime() { return S().GetInt("dailyreward_timestamp"); }
// Held in 32 bits, up to 2,147,483,647. A present-day Unix time in seconds fits, one in
// milliseconds does not.
void PlayerProfile::SetDailyRewardTime(std::int32_t value) { S().SetInt("dailyreward_timestamp", value); }
std::int32_t PlayerProfile::DailyRewardCount() { return S().GetInt("daily_reward"); }
void PlayerProfile::SetDailyRewardCount(std::int32_t value) { S().SetInt("daily_reward", value); }
// Has no collected flag beside it, unlike the daily and video rewards; claims for challenges are
// kept in a list of their own.
std::int32_t PlayerProfile::DailyChallengeTime() { return S().GetInt("dailychall_timestamp"); }
void PlayerProfile::SetDailyChallengeTime(std::int32_t value) { S().SetInt("dailychall_timestamp", value); }
bool PlayerProfile::IsVideoRewardCollected() { return S().GetBool("is_vidrew_collected"); }
void PlayerProfile::SetIsVideoRewardCollected(bool value) { S().SetBool("is_vidrew_collected", value); }
std::int32_t PlayerProfile::VideoRewardTime() { return S().GetInt("vidreward_timestamp"); }
void PlayerProfile::SetVideoRewardTime(std::int32_t value) { S().SetInt("vidreward_timestamp", value); }
bool PlayerProfile::DidShowFreeRevive() { return S().GetBool("did_free_revive"); }
void PlayerProfile::SetDidShowFreeRevive(bool value) { S().SetBool("did_free_revive", value); }
std::int32_t PlayerProfile::FreeReviveTime() { return S().GetInt("freerevive_timestamp"); }
void PlayerProfile::SetFreeReviveTime(std::int32_t value) { S().SetInt("freerevive_timestamp", value); }
std::int32_t PlayerProfile::MultiplierEvtCount() { return S().GetInt("mulevt_cnt"); }
void PlayerProfile::SetMultiplierEvtCount(std::int32_t value) { S().SetInt("mulevt_cnt", value); }
// The key differs from the one above by the leading "rew" alone, and the two counts do not affect
// each other.
std::int32_t PlayerProfile::RewMulEvtCount() { return S().GetInt("rewmulevt_cnt"); }
void PlayerProfile::SetRewMulEvtCount(std::int32_t value) { S().SetInt("rewmulevt_cnt", value); }
bool PlayerProfile::ShouldShowTutorial() { return S().GetBool("shw_tutorial"); }
// Independent of HasDoneTutorial: marking the tutorial as done does not switch this off, so code
// that finishes it has to set both.
void PlayerProfile::SetShouldShowTutorial(bool value) { S().SetBool("shw_tutorial", value); }
bool PlayerProfile::HasDoneTutorial() { return S().GetBool("has_done_tutorial"); }
void PlayerProfile::SetHasDoneTutorial(bool value) { S().SetBool("has_done_tutorial", value); }
bool PlayerProfile::IsNotificationShown() { return S().GetBool("is_notif_shown"); }
void PlayerProfile::SetIsNotificationShown(bool value) { S().SetBool("is_notif_shown", value); }
bool PlayerProfile::DidShowVelvo() { return S().GetBool("did_show_velvo"); }
void PlayerProfile::SetDidShowVelvo(bool value) { S().SetBool("did_show_velvo", value); }
bool PlayerProfile::DidShowVelvoCPI() { return S().GetBool("did_show_velvo_cpi"); }
void PlayerProfile::SetDidShowVelvoCPI(bool value) { S().SetBool("did_show_velvo_cpi", value); }
bool PlayerProfile::ShowRateUs() { return S().GetBool("show_rate_us_popup"); }
void PlayerProfile::SetShowRateUs(bool value) { S().SetBool("show_rate_us_popup", value); }
bool PlayerProfile::HasRatedTheApp() { return S().GetBool("has_rated_app"); }
// Does not clear ShowRateUs, so a prompt that should stop after a rating needs both flags looked
// at.
void PlayerProfile::SetHasRatedTheApp(bool value) { S().SetBool("has_rated_app", value); }
// The key speaks of the unlock having been shown, while the method's name reads like an order to
// show it. The value passes through without being inverted, so callers have to agree on one
// meaning.
bool PlayerProfile::ShowMultiplayerUnlocked() { return S().GetBool("is_multiplayer_unlock_shown"); }
void PlayerProfile::SetShowMultiplayerUnlocked(bool value) { S().SetBool("is_multiplayer_unlock_shown", value); }
bool PlayerProfile::ShowLeagueFirstRaceMessage() { return S().GetBool("show_league_first_race_message"); }
void PlayerProfile::SetShowLeagueFirstRaceMessage(bool value) { S().SetBool("show_league_first_race_message", value); }
// A separate flag from the first-race message above; showing one does not mark the other.
bool PlayerProfile::LeagueFirstRaceTutorialShown() { return S().GetBool("first_time_league_tutorial_shown"); }
void PlayerProfile::SetLeagueFirstRaceTutorialShown(bool value) { S().SetBool("first_time_league_tutorial_shown", value); }
std::int32_t PlayerProfile::MissionViews() { return S().GetInt("mission_view_cnt"); }
void PlayerProfile::SetMissionViews(std::int32_t value) { S().SetInt("mission_view_cnt", value); }
std::int32_t PlayerProfile::InterCheck() { return S().GetInt("inter_chck"); }
void PlayerProfile::SetInterCheck(std::int32_t value) { S().SetInt("inter_chck", value); }
// Differs from the key of InterCheck by "shw" alone, so take care when copying either line.
std::int32_t PlayerProfile::InterShowCheck() { return S().GetInt("inter_shw_chck"); }
void PlayerProfile::SetInterShowCheck(std::int32_t value) { S().SetInt("inter_shw_chck", value); }
// UpdateFBGiftShownCount reads and writes through this pair, so a change of key here carries over
// to it.
std::int32_t PlayerProfile::FBGiftShownCount() { return S().GetInt("fb_gift_shw_cnt"); }
void PlayerProfile::SetFBGiftShownCount(std::int32_t value) { S().SetInt("fb_gift_shw_cnt", value); }
std::int32_t PlayerProfile::VelvoViews() { return S().GetInt("velvo_view_cnt"); }
void PlayerProfile::SetVelvoViews(std::int32_t value) { S().SetInt("velvo_view_cnt", value); }
std::int32_t PlayerProfile::OfferSequence() { return S().GetInt("offer_sequence"); }
void PlayerProfile::SetOfferSequence(std::int32_t value) { S().SetInt("offer_sequence", value); }
std::int32_t PlayerProfile::PodiumLeaguePopupShownCount() { return S().GetInt("podium_league_popup_shown_count"); }
void PlayerProfile::SetPodiumLeaguePopupShownCount(std::int32_t value) { S().SetInt("podium_league_popup_shown_count", value); }
std::int32_t PlayerProfile::FriendsCenterOpened() { return S().GetInt("friends_center_opened"); }
void PlayerProfile::SetFriendsCenterOpened(std::int32_t value) { S().SetInt("friends_center_opened", value); }
// This count and the next have no setter beside them, unlike VideoCoinCount, so they cannot be
// changed through a matching property.
std::int32_t PlayerProfile::LeagueJadeCount() { return S().GetInt("LJ"); }
std::int32_t PlayerProfile::LeagueCoinCount() { return S().GetInt("LC"); }
std::int32_t PlayerProfile::VideoCoinCount() { return S().GetInt("VC"); }
void PlayerProfile::SetVideoCoinCount(std::int32_t value) { S().SetInt("VC", value); }
std::int32_t PlayerProfile::VideoAdsShownCount() { return S().GetInt("video_shown_count"); }
void PlayerProfile::SetVideoAdsShownCount(std::int32_t value) { S().SetInt("video_shown_count", value); }
// The five keys numbered m1 to m5 belong to the counters raised by the update methods, which add
// to the stored value. The setters here overwrite it, so they suit a reset or a restore.
std::int32_t PlayerProfile::MirselSaves() { return S().GetInt("m1_mirsel_save"); }
void PlayerProfile::SetMirselSaves(std::int32_t value) { S().SetInt("m1_mirsel_save", value); }
std::int32_t PlayerProfile::VideoSaves() { return S().GetInt("m2_video_save"); }
void PlayerProfile::SetVideoSaves(std::int32_t value) { S().SetInt("m2_video_save", value); }
std::int32_t PlayerProfile::VideoSaveFails() { return S().GetInt("m3_video_save_fail"); }
void PlayerProfile::SetVideoSaveFails(std::int32_t value) { S().SetInt("m3_video_save_fail", value); }
std::int32_t PlayerProfile::MysteryboxOpenInStore() { return S().GetInt("m4_myb_open_store"); }
void PlayerProfile::SetMysteryboxOpenInStore(std::int32_t value) { S().SetInt("m4_myb_open_store", value); }
std::int32_t PlayerProfile::MysteryboxOpenInGame() { return S().GetInt("m5_myb_open_game"); }
void PlayerProfile::SetMysteryboxOpenInGame(std::int32_t value) { S().SetInt("m5_myb_open_game", value); }
// Starts and completions are counted apart, and nothing here keeps the second from passing the
// first. A completion rate has to allow for that and for a start count of 0.
std::int32_t PlayerProfile::VideoStarted() { return S().GetInt("v_start"); }
void PlayerProfile::SetVideoStarted(std::int32_t value) { S().SetInt("v_start", value); }
std::int32_t PlayerProfile::VideoCompleted() { return S().GetInt("v_finish"); }
void PlayerProfile::SetVideoCompleted(std::int32_t value) { S().SetInt("v_finish", value); }
std::int32_t PlayerProfile::InterStarted() { return S().GetInt("i_start"); }
void PlayerProfile::SetInterStarted(std::int32_t value) { S().SetInt("i_start", value); }
std::int32_t PlayerProfile::InterCompleted() { return S().GetInt("i_finish"); }
void PlayerProfile::SetInterCompleted(std::int32_t value) { S().SetInt("i_finish", value); }
// From here on, providers have their own pair of counters. Raising one does not raise the general
// "v_start" or "v_finish", so the caller has to update both levels.
std::int32_t PlayerProfile::ZaprStarted() { return S().GetInt("v_zapr_start"); }
void PlayerProfile::SetZaprStarted(std::int32_t value) { S().SetInt("v_zapr_start", value); }
std::int32_t PlayerProfile::ZaprCompleted() { return S().GetInt("v_zapr_complete"); }
void PlayerProfile::SetZaprCompleted(std::int32_t value) { S().SetInt("v_zapr_complete", value); }
std::int32_t PlayerProfile::IronSourceStarted() { return S().GetInt("v_iron_start"); }
void PlayerProfile::SetIronSourceStarted(std::int32_t value) { S().SetInt("v_iron_start", value); }
std::int32_t PlayerProfile::IronSourceCompleted() { return S().GetInt("v_iron_complete"); }
void PlayerProfile::SetIronSourceCompleted(std::int32_t value) { S().SetInt("v_iron_complete", value); }
std::int32_t PlayerProfile::PokktStarted() { return S().GetInt("v_pokkt_start"); }
void PlayerProfile::SetPokktStarted(std::int32_t value) { S().SetInt("v_pokkt_start", value); }
std::int32_t PlayerProfile::PokktCompleted() { return S().GetInt("v_pokkt_complete"); }
void PlayerProfile::SetPokktCompleted(std::int32_t value) { S().SetInt("v_pokkt_complete", value); }
std::int32_t PlayerProfile::AppNextStarted() { return S().GetInt("v_appnext_start"); }
void PlayerProfile::SetAppNextStarted(std::int32_t value) { S().SetInt("v_appnext_start", value); }
std::int32_t PlayerProfile::AppNextCompleted() { return S().GetInt("v_appnext_complete"); }
void PlayerProfile::SetAppNextCompleted(std::int32_t value) { S().SetInt("v_appnext_complete", value); }
// The key shortens the provider's name to "adc", so it cannot be derived from the method's name.
std::int32_t PlayerProfile::AdColonyStarted() { return S().GetInt("v_adc_start"); }
void PlayerProfile::SetAdColonyStarted(std::int32_t value) { S().SetInt("v_adc_start", value); }
std::int32_t PlayerProfile::AdColonyCompleted() { return S().GetInt("v_adc_complete"); }
void PlayerProfile::SetAdColonyCompleted(std::int32_t value) { S().SetInt("v_adc_complete", value); }
std::int32_t PlayerProfile::VungleStarted() { return S().GetInt("v_vungle_start"); }
void PlayerProfile::SetVungleStarted(std::int32_t value) { S().SetInt("v_vungle_start", value); }
std::int32_t PlayerProfile::VungleCompleted() { return S().GetInt("v_vungle_complete"); }
void PlayerProfile::SetVungleCompleted(std::int32_t value) { S().SetInt("v_vungle_complete", value); }
std::int32_t PlayerProfile::OmbrelStarted() { return S().GetInt("v_ombrel_start"); }
void PlayerProfile::SetOmbrelStarted(std::int32_t value) { S().SetInt("v_ombrel_start", value); }
std::int32_t PlayerProfile::OmbrelCompleted() { return S().GetInt("v_ombrel_complete"); }
void PlayerProfile::SetOmbrelCompleted(std::int32_t value) { S().SetInt("v_ombrel_complete", value); }
// The general count of interstitials shown. It is not the sum of the provider counts below, which
// are stored and raised on their own.
std::int32_t PlayerProfile::Interstial() { return S().GetInt("i_show"); }
void PlayerProfile::SetInterstial(std::int32_t value) { S().SetInt("i_show", value); }
std::int32_t PlayerProfile::ZaprInterstitial() { return S().GetInt("i_zapr_show"); }
void PlayerProfile::SetZaprInterstitial(std::int32_t value) { S().SetInt("i_zapr_show", value); }
std::int32_t PlayerProfile::AppnextInterstitial() { return S().GetInt("i_appnext_show"); }
void PlayerProfile::SetAppnextInterstitial(std::int32_t value) { S().SetInt("i_appnext_show", value); }
std::int32_t PlayerProfile::DFPTPInterstitial() { return S().GetInt("i_dfptp_show"); }
void PlayerProfile::SetDFPTPInterstitial(std::int32_t value) { S().SetInt("i_dfptp_show", value); }
// The key lacks the "tp" of the pair above. The two are separate counts, and mixing them up would
// go unnoticed by the compiler.
std::int32_t PlayerProfile::DFPInterstitial() { return S().GetInt("i_dfp_show"); }
void PlayerProfile::SetDFPInterstitial(std::int32_t value) { S().SetInt("i_dfp_show", value); }
