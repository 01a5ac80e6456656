#pragma once
// The player's persistent state: a static facade in which every property
// reads and writes one key of the save store (LocalStorage::Instance), so a
// setter is durable when it returns. The facade keeps no copy of its own
// except five cached flags, the dirty marker and the completed-missions
// record, which reaches the store only through PersistMissionCompletion.
// Stocks change only through their signed-delta update routines; a negative
// delta is booked on the stock's spent counter. Services of higher
// subsystems are reached through ProfileServices and skipped while unset.
// Thread: main (the dirty marker alone has a lock). Failure: missing keys
// read as the store's defaults (0, false, empty text or nothing); look-ups
// of unknown ids give false or nothing; nothing throws.

#include "framework/util/DateTime.h"
#include "platform/json/Json.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel::Core {
class BaseModel;
}
class GameElement;

class PlayerProfile {
public:
    PlayerProfile() = delete;

    // ---- value cache and dirty marker ----
    // A cache holding a value above 0 is a hit; a cached 0 is read again.
    static std::int32_t GenericGet(std::string_view key, std::int32_t& cache);
    static float GenericGet(std::string_view key, float& cache);
    template <class T>
    static T GenericGet(std::string_view key, std::optional<T>& cache, const std::function<T(std::string_view)>& getter)
    {
        if (!cache) {
            cache = getter(key);
        }
        return *cache;
    }
    static void GenericSet(std::string_view key, std::int32_t newValue, std::int32_t& cache);
    template <class T>
    static void GenericSet(std::string_view key, T newValue, std::optional<T>& cache,
                           const std::function<void(std::string_view, const T&)>& setter)
    {
        cache = newValue;
        setter(key, *cache);
        MarkAsDirty();
    }
    static void MarkAsDirty();
    // Clears the marker only when nothing changed since `timestamp` was read.
    static void MarkAsClean(Orvel::DateTime timestamp);
    static bool IsDirty();
    static Orvel::DateTime LastChangeTimestamp();

    // ---- cached flags (stored as integers, some inverted) ----
    static bool IsFirstTime();
    static void SetIsFirstTime(bool value);
    static bool IsAddFriendsFirstTime();
    static void SetIsAddFriendsFirstTime(bool value);
    static bool IsFriendsFirstTime();
    static void SetIsFriendsFirstTime(bool value);
    static bool IsAppRated();
    static void SetIsAppRated(bool value);
    static bool ShowNotificationPopup();
    static void SetShowNotificationPopup(bool value);

    // ---- language ----
    // English when true, Hinglish when false (also on an empty store).
    static bool IsLanguageEnglish();
    static void SetIsLanguageEnglish(bool value);

    // ---- identity ----
    static std::string FullName();
    static void SetFullName(std::string_view value);
    static std::string Username() { return PlayerName(); }
    // Drawn once from 0..9 on the first read, then the stored value.
    static std::int32_t GroupId();
    static void SetGroupId(std::int32_t value);
    static bool IsRegistered() { return true; }
    static float LastAppVersion();
    static void SetLastAppVersion(float value);
    static Orvel::DateTime InstalledDate();
    static void SetInstalledDate(Orvel::DateTime value);
    static std::int32_t DaysSinceInstall();
    static bool SetUserDetails(std::string_view username);

    // ---- life cycle ----
    // The first-run profile, written as one save.
    static void Initialize();
    // The start-up check of the save: the first-run profile on a first run;
    // otherwise a save that fails its integrity check is wiped and started
    // afresh, and a good one gets its missing starting keys.
    enum class SavedState { FirstRun, Reset, Loaded };
    static SavedState PrepareSavedState();
    // On a later launch: gives each key of the starting profile that the save
    // lacks its starting value (logged); the keys it filled.
    static std::vector<std::string> RepairMissingKeys();
    static void Save();
    static void Save(const std::function<void()>& callback);
    static void LogoutAndClearAll();
    static void Refresh();
    static void ApplicationOnSuspending() {}
    // Forgets every cache, the marker and the completed-missions record, as
    // a new process would (tests, tools).
    static void ResetStaticState();

    // ---- wallet and grants ----
    static bool CanPlayOn() { return Mirsels() > 0; }
    static bool CanUseFrisbee() { return Frisbees() > 0; }
    static void UpdateCoins(std::int32_t delta);
    static void UpdateMirsels(std::int32_t delta);
    static void UpdateBoards(std::int32_t delta);
    static void UpdateHeadStarts(std::int32_t delta);
    static void UpdateScoreBoosts(std::int32_t delta);
    static void UpdateJetPacks(std::int32_t delta);
    static void UpdateMagnets(std::int32_t delta);
    static void UpdateMysteryBoxes(std::int32_t delta);
    static void UpdateChallengeMysteryBoxes(std::int32_t delta);
    static void UpdateCollectible(std::string_view collectibleId, std::int32_t delta);
    static bool AllowPlayOn(std::int32_t numMirselsNeeded);
    // Hands the player any catalogue element by its type.
    static bool UpdatePlayerDetails(const GameElement* ge, std::int32_t value);
    static bool UpdatePlayerDetails(const std::shared_ptr<GameElement>& ge, std::int32_t value)
    {
        return UpdatePlayerDetails(ge.get(), value);
    }

    // ---- inventory ----
    static std::vector<std::string> UnlockedItems();
    static std::vector<std::string> CharactersOwned();
    static std::vector<std::string> BoardsOwned();
    static bool IsPurchased(std::string_view id);
    static bool AddToUnlockedItems(std::string_view id);
    static bool AddFeatureToInventory(std::string_view id);
    static bool UnlockCharacter(std::string_view id);
    static void UnlockAllCharacters();
    static void UnlockAllFrisbees();
    static std::int32_t UnlockedItemCount(std::string_view type);
    static std::int32_t TotalOutfitssOwned();
    // The economy's outfit and board records, or nothing.
    static std::shared_ptr<Orvel::Core::BaseModel> CurrentOutfit();
    static std::shared_ptr<Orvel::Core::BaseModel> CurrentBoard();
    static bool IsCoinsDoublerEnabled();
    static bool IsAdsDisabled();
    static std::int32_t GetAdWatchCount(std::string_view id);
    static void SetAdWatchCount(std::string_view id, std::int32_t value);
    static void UpdateAdWatchCount(std::string_view id, std::int32_t delta);

    // ---- missions and lifetime counters ----
    // Mission id -> "c" (completed) or "s" (skipped); loaded on first use.
    static const Engine::Json& CompletedMissions();
    static bool AddMissionToCompletedList(std::string_view missionId, std::string_view value, std::string_view desc);
    static bool AddMissionToCompletedList(std::string_view id, std::string_view desc);
    static bool AddToCompletedMissions(std::string_view id, std::string_view desc);
    static bool AddToSkippedMissions(std::string_view id, std::string_view desc);
    static bool SkippMission(std::string_view id, std::string_view desc);
    static bool IsMissionCompleted(std::string_view id);
    static bool IsMissionSkipped(std::string_view id);
    static std::int32_t CompletedMissionCount();
    static bool IsAllMissionsDone();
    static void PersistMissionCompletion();
    static void ClearMissionsSkipped();
    static bool AddChallengeMission(std::string_view id);
    static bool AddToChallengeMission(std::string_view id);
    static bool CanClaimChallenge(std::string_view id);
    static std::optional<std::vector<std::string>> ChallengeMissionDone();
    static void RemoveChallengeMission(std::string_view id);
    static std::int32_t ScoreMultiplier();
    static std::int32_t CurrentAiLevel();
    static void SetCurrentAiLevel(std::int32_t value);
    static void UpdateScoreMultiplier(std::int32_t value);
    static void UpdateLevel(std::int32_t level);
    static void UpdateDistance(std::int32_t distance);
    static void UpdateSessionDistance(std::int32_t distance);
    static void UpdateSessionCoin(std::int32_t coins);
    static void UpdateCoinsEarnedInGame(std::int32_t coins);
    static void UpdateBikeDistance(std::int32_t dist);
    static void UpdateRuns(std::int32_t value);
    static void UpdateChallenges(std::int32_t count);

    // ---- time, daily timers and event multipliers ----
    static std::int64_t ServerTime();
    // Also notes the device time of the reading, which AdjustedTime runs on from.
    static void SetServerTime(std::int64_t value);
    // Device UTC time until the server's time is known in this process; then
    // the server's time advanced by the device time elapsed since it was read,
    // when the two clocks differ by more than 300 seconds.
    static std::int64_t AdjustedTime();
    static void Claim(const std::function<void(bool)>& callback, std::int32_t day);
    static std::int32_t EventMultiplier();
    static void SetEventMultiplier(std::int32_t value);
    static std::int32_t RewardMultiplier();
    static void SetRewardMultiplier(std::int32_t value);

    // ---- counters and one-shot flags ----
    static bool DidShowStory() { return true; }
    static void SetDidShowStory(bool value);
    static void UpdateMirselSaves(std::int32_t n);
    static void UpdateVideoSaves(std::int32_t n);
    static void UpdateVideoSaveFails(std::int32_t n);
    static void UpdateMybOpenInStore(std::int32_t n);
    static void UpdateMybOpenInGame(std::int32_t n);
    static void UpdateFBGiftShownCount(std::int32_t n);

    // ---- identity (plain keys) ----
    static std::string PlayerId();
    static void SetPlayerId(std::string_view value);
    static std::string PlayerName();
    static void SetPlayerName(std::string_view value);
    static std::string FacebookId();
    static void SetFacebookId(std::string_view value);
    static std::string GooglePlayId();
    static void SetGooglePlayId(std::string_view value);
    static std::string GameCenterId();
    static void SetGameCenterId(std::string_view value);
    static std::string GameCircleUserId();
    static void SetGameCircleUserId(std::string_view value);
    static bool StartSessionConflictCheck();
    static void SetStartSessionConflictCheck(bool value);
    static bool IsGameHubConnected();
    static void SetIsGameHubConnected(bool value);
    static bool IsFacebookMismatchAvailable();
    static void SetIsFacebookMismatchAvailable(bool value);
    static bool IsGameCenterMismatchAvailable();
    static void SetIsGameCenterMismatchAvailable(bool value);
    static std::string MismatchName();
    static void SetMismatchName(std::string_view value);
    static std::string LeagueNotificationId();
    static void SetLeagueNotificationId(std::string_view value);
    // ---- wallet (plain keys) ----
    static std::int32_t Coins();
    static void SetCoins(std::int32_t value);
    static std::int32_t CoinsSpent();
    static void SetCoinsSpent(std::int32_t value);
    static std::int32_t Mirsels();
    static void SetMirsels(std::int32_t value);
    static std::int32_t MirselsSpent();
    static void SetMirselsSpent(std::int32_t value);
    static std::int32_t Frisbees();
    static void SetFrisbees(std::int32_t value);
    static std::int32_t FrisbeesSpent();
    static void SetFrisbeesSpent(std::int32_t value);
    static std::int32_t MysteryBox();
    static void SetMysteryBox(std::int32_t value);
    static std::int32_t ChallengeMysteryBoxes();
    static void SetChallengeMysteryBoxes(std::int32_t value);
    static std::int32_t MysteryBoxesOpened();
    static void SetMysteryBoxesOpened(std::int32_t value);
    static std::int32_t HeadStarts();
    static void SetHeadStarts(std::int32_t value);
    static std::int32_t HeadStartsSpent();
    static void SetHeadStartsSpent(std::int32_t value);
    static std::int32_t ScoreBoosters();
    static void SetScoreBoosters(std::int32_t value);
    static std::int32_t ScoreBoostersSpent();
    static void SetScoreBoostersSpent(std::int32_t value);
    static std::int32_t JetPacks();
    static void SetJetPacks(std::int32_t value);
    static std::int32_t JetPacksSpent();
    static void SetJetPacksSpent(std::int32_t value);
    static std::int32_t Magnets();
    static void SetMagnets(std::int32_t value);
    static std::int32_t MagnetsSpent();
    static void SetMagnetsSpent(std::int32_t value);
    static std::int32_t Hats();
    static void SetHats(std::int32_t value);
    static std::int32_t Bats();
    static void SetBats(std::int32_t value);
    static std::int32_t Binoculars();
    static void SetBinoculars(std::int32_t value);
    static std::int32_t Smileys();
    static void SetSmileys(std::int32_t value);
    static std::int32_t Balls();
    static void SetBalls(std::int32_t value);
    static std::int32_t Notes();
    static void SetNotes(std::int32_t value);
    // ---- inventory (plain keys) ----
    static std::optional<std::string> CurrentOutfitId();
    // Wears the outfit, but only one the player may wear (MayWearOutfit):
    // a refusal is logged and keeps the worn outfit; nothing clears it.
    static bool SetCurrentOutfitId(std::optional<std::string_view> value);
    // Owned, or the tried-out outfit while its rent lasts, or one lent.
    static bool MayWearOutfit(std::string_view id);
    // The outfits a mission's team may wear without being owned, replacing
    // the last team's; kept for the process, not saved.
    static void LendOutfits(std::vector<std::string> ids);
    static std::optional<std::string> CurrentBoardId();
    // Rides the board, but only one the player may ride (MayRideBoard): a
    // refusal is logged and keeps the board; no value clears it.
    static bool SetCurrentBoardId(std::optional<std::string_view> value);
    // Owned, or the tried-out board while its rent lasts.
    static bool MayRideBoard(std::string_view id);
    static bool GotAllOutfits();
    static void SetGotAllOutfits(bool value);
    static bool GotEverything();
    static void SetGotEverything(bool value);
    static std::string TrialItem();
    static void SetTrialItem(std::string_view value);
    static std::int32_t Tryouts();
    static void SetTryouts(std::int32_t value);
    // ---- progress (plain keys) ----
    static std::int32_t CurrentMissionSetNum();
    static void SetCurrentMissionSetNum(std::int32_t value);
    static std::optional<std::string> CurrentMissionId();
    static void SetCurrentMissionId(std::optional<std::string_view> value);
    static std::int32_t LevelComplete();
    static void SetLevelComplete(std::int32_t value);
    static std::int32_t MissionsCompleted();
    static void SetMissionsCompleted(std::int32_t value);
    static std::int32_t FirstMissionCompleted();
    static void SetFirstMissionCompleted(std::int32_t value);
    static std::int32_t RacesPlayedForCurrentMission();
    static void SetRacesPlayedForCurrentMission(std::int32_t value);
    static std::int32_t ChallengesCompleted();
    static void SetChallengesCompleted(std::int32_t value);
    static std::int32_t Distance();
    static void SetDistance(std::int32_t value);
    static std::int32_t MaxDistance();
    static void SetMaxDistance(std::int32_t value);
    static std::int32_t SessionDistance();
    static void SetSessionDistance(std::int32_t value);
    static std::int32_t SessionCoins();
    static void SetSessionCoins(std::int32_t value);
    static std::int32_t CoinsEarnedInGame();
    static void SetCoinsEarnedInGame(std::int32_t value);
    static std::int32_t BikeDistance();
    static void SetBikeDistance(std::int32_t value);
    static std::int32_t RunsTotal();
    static void SetRunsTotal(std::int32_t value);
    static std::int32_t DeathsTotal();
    static void SetDeathsTotal(std::int32_t value);
    static std::int32_t HitsTotal();
    static void SetHitsTotal(std::int32_t value);
    static std::int32_t WinStreak();
    static void SetWinStreak(std::int32_t value);
    static std::int32_t LooseStreak();
    static void SetLooseStreak(std::int32_t value);
    static std::int32_t FirstRaceWon();
    static void SetFirstRaceWon(std::int32_t value);
    static std::int32_t RacesWon();
    static void SetRacesWon(std::int32_t value);
    static std::int32_t XP();
    static void SetXP(std::int32_t value);
    static std::int32_t Trophies();
    static void SetTrophies(std::int32_t value);
    static std::int32_t TotalFriends();
    static void SetTotalFriends(std::int32_t value);
    static std::int32_t TotalSpins();
    static void SetTotalSpins(std::int32_t value);
    // ---- time (plain keys) ----
    static std::int32_t LastClaimedDay();
    static void SetLastClaimedDay(std::int32_t value);
    static std::int64_t LastClaimedTimeStamp();
    static void SetLastClaimedTimeStamp(std::int64_t value);
    static std::int32_t NumClaims();
    static void SetNumClaims(std::int32_t value);
    static bool IsDailyRewardCollected();
    static void SetIsDailyRewardCollected(bool value);
    static std::int32_t DailyRewardTime();
    static void SetDailyRewardTime(std::int32_t value);
    static std::int32_t DailyRewardCount();
    static void SetDailyRewardCount(std::int32_t value);
    static std::int32_t DailyChallengeTime();
    static void SetDailyChallengeTime(std::int32_t value);
    static bool IsVideoRewardCollected();
    static void SetIsVideoRewardCollected(bool value);
    static std::int32_t VideoRewardTime();
    static void SetVideoRewardTime(std::int32_t value);
    static bool DidShowFreeRevive();
    static void SetDidShowFreeRevive(bool value);
    static std::int32_t FreeReviveTime();
    static void SetFreeReviveTime(std::int32_t value);
    static std::int32_t MultiplierEvtCount();
    static void SetMultiplierEvtCount(std::int32_t value);
    static std::int32_t RewMulEvtCount();
    static void SetRewMulEvtCount(std::int32_t value);
    // ---- counters (plain keys) ----
    static bool ShouldShowTutorial();
    static void SetShouldShowTutorial(bool value);
    static bool HasDoneTutorial();
    static void SetHasDoneTutorial(bool value);
    static bool IsNotificationShown();
    static void SetIsNotificationShown(bool value);
    static bool DidShowVelvo();
    static void SetDidShowVelvo(bool value);
    static bool DidShowVelvoCPI();
    static void SetDidShowVelvoCPI(bool value);
    static bool ShowRateUs();
    static void SetShowRateUs(bool value);
    static bool HasRatedTheApp();
    static void SetHasRatedTheApp(bool value);
    static bool ShowMultiplayerUnlocked();
    static void SetShowMultiplayerUnlocked(bool value);
    static bool ShowLeagueFirstRaceMessage();
    static void SetShowLeagueFirstRaceMessage(bool value);
    static bool LeagueFirstRaceTutorialShown();
    static void SetLeagueFirstRaceTutorialShown(bool value);
    static std::int32_t MissionViews();
    static void SetMissionViews(std::int32_t value);
    static std::int32_t InterCheck();
    static void SetInterCheck(std::int32_t value);
    static std::int32_t InterShowCheck();
    static void SetInterShowCheck(std::int32_t value);
    static std::int32_t FBGiftShownCount();
    static void SetFBGiftShownCount(std::int32_t value);
    static std::int32_t VelvoViews();
    static void SetVelvoViews(std::int32_t value);
    static std::int32_t OfferSequence();
    static void SetOfferSequence(std::int32_t value);
    static std::int32_t PodiumLeaguePopupShownCount();
    static void SetPodiumLeaguePopupShownCount(std::int32_t value);
    static std::int32_t FriendsCenterOpened();
    static void SetFriendsCenterOpened(std::int32_t value);
    static std::int32_t LeagueJadeCount();
    static std::int32_t LeagueCoinCount();
    static std::int32_t VideoCoinCount();
    static void SetVideoCoinCount(std::int32_t value);
    static std::int32_t VideoAdsShownCount();
    static void SetVideoAdsShownCount(std::int32_t value);
    static std::int32_t MirselSaves();
    static void SetMirselSaves(std::int32_t value);
    static std::int32_t VideoSaves();
    static void SetVideoSaves(std::int32_t value);
    static std::int32_t VideoSaveFails();
    static void SetVideoSaveFails(std::int32_t value);
    static std::int32_t MysteryboxOpenInStore();
    static void SetMysteryboxOpenInStore(std::int32_t value);
    static std::int32_t MysteryboxOpenInGame();
    static void SetMysteryboxOpenInGame(std::int32_t value);
    static std::int32_t VideoStarted();
    static void SetVideoStarted(std::int32_t value);
    static std::int32_t VideoCompleted();
    static void SetVideoCompleted(std::int32_t value);
    static std::int32_t InterStarted();
    static void SetInterStarted(std::int32_t value);
    static std::int32_t InterCompleted();
    static void SetInterCompleted(std::int32_t value);
    static std::int32_t ZaprStarted();
    static void SetZaprStarted(std::int32_t value);
    static std::int32_t ZaprCompleted();
    static void SetZaprCompleted(std::int32_t value);
    static std::int32_t IronSourceStarted();
    static void SetIronSourceStarted(std::int32_t value);
    static std::int32_t IronSourceCompleted();
    static void SetIronSourceCompleted(std::int32_t value);
    static std::int32_t PokktStarted();
    static void SetPokktStarted(std::int32_t value);
    static std::int32_t PokktCompleted();
    static void SetPokktCompleted(std::int32_t value);
    static std::int32_t AppNextStarted();
    static void SetAppNextStarted(std::int32_t value);
    static std::int32_t AppNextCompleted();
    static void SetAppNextCompleted(std::int32_t value);
    static std::int32_t AdColonyStarted();
    static void SetAdColonyStarted(std::int32_t value);
    static std::int32_t AdColonyCompleted();
    static void SetAdColonyCompleted(std::int32_t value);
    static std::int32_t VungleStarted();
    static void SetVungleStarted(std::int32_t value);
    static std::int32_t VungleCompleted();
    static void SetVungleCompleted(std::int32_t value);
    static std::int32_t OmbrelStarted();
    static void SetOmbrelStarted(std::int32_t value);
    static std::int32_t OmbrelCompleted();
    static void SetOmbrelCompleted(std::int32_t value);
    static std::int32_t Interstial();
    static void SetInterstial(std::int32_t value);
    static std::int32_t ZaprInterstitial();
    static void SetZaprInterstitial(std::int32_t value);
    static std::int32_t AppnextInterstitial();
    static void SetAppnextInterstitial(std::int32_t value);
    static std::int32_t DFPTPInterstitial();
    static void SetDFPTPInterstitial(std::int32_t value);
    static std::int32_t DFPInterstitial();
    static void SetDFPInterstitial(std::int32_t value);

private:
    static void BookSpent(std::string_view spentKey, std::int32_t delta);
    static void CompletionCheck();
    static std::vector<std::string> OwnedNames(std::string_view listKey, std::string_view idMark, bool boards);
    static Engine::Json& MissionRecord();
};
