/*
 * Exposes the player profile to scripts with its setters and state-changing updates refused.
 * RegisterPlayerProfile describes one script type whose getters forward to PlayerProfile's static
 * methods, while assignments and updates go to the two Refused helpers, which log the attempt and
 * leave the profile alone. Refresh, ApplicationOnSuspending, PersistMissionCompletion and Save do
 * reach the profile, and none of them accepts a profile value from the script. Registrations
 * returns the entry points as a list, in which the profile also carries a step that places it in a
 * Lua state as a global.
 */
#include "profile/ProfileScripting.h"

#include "framework/scripting/ScriptConversions.h"
#include "framework/scripting/ScriptLocalStorage.h"
#include "profile/GameStats.h"
#include "profile/PlayerProfile.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace ProfileScripting {

namespace {

// Scripts come with configuration documents the server can replace: they read
// the profile, but a write from one would let a document grant coins, unlock
// items or reset the first-run flag. The names stay registered, so a script
// that tries meets a logged refusal (false) instead of a missing member.
auto RefusedSet(std::string name)
{
    // The lambda owns its name, since it is stored in the registered type and outlives this call;
    // a reference to the parameter would dangle. The LuaValue parameter is there to give it the
    // shape of a setter and is left unnamed because it is never read, so the refusal is the same
    // whatever the script tries to assign.
    return [name = std::move(name)](const Engine::Lua::LuaValue&) {
        // RefusedSet("Coins") passes on the text "may not set the profile's Coins". Nothing is
        // returned here, as an assignment in Lua has no result: the script learns of the refusal
        // only by reading the property again, which still goes through the real getter.
        ScriptLocalStorage::LogRefusal("may not set the profile's " + name);
    };
}

// Stands in for methods that change the profile, whatever their signature. The lambda declares no
// parameters, so an amount passed to UpdateCoins or a callback passed to Claim has no way into the
// body. In particular, a script that hands Claim a callback must not wait for it, because the
// refusal never runs it.
auto RefusedCall(std::string name)
{
    // Moving the string into the capture gives each registered member its own name, so one refusal
    // cannot report under the name of another. The closure holds nothing else, neither a profile
    // reference nor a script state, and can therefore be kept for as long as the registered type
    // needs it.
    return [name = std::move(name)] {
        // The name is typed separately from the member name at each registration, and nothing ties
        // the two together. When a member is renamed, both strings have to change, or the log will
        // blame a member that the script did not call.
        ScriptLocalStorage::LogRefusal("may not call the profile's " + name);
        // The false reads as an ordinary no to a script that tests the result.
        // PlayerProfile::AllowPlayOn itself answers false when the balance is too low, so a script
        // calling it takes the same branch as for a player who cannot pay, and no mirsels are
        // spent. For methods without a result of their own, such as UpdateCoins, it is the one
        // sign of refusal the script receives.
        return false;
    };
}

}  // namespace

// Reading is not entirely free of writes: EventMultiplier and RewardMultiplier store a 1 when
// their key is missing. That default is fixed, so the script cannot choose what is stored.
// Refusing ServerTime matters beyond the value itself, because SetServerTime also sets the offset
// behind AdjustedTime, and Claim stamps rewards with that time. The multipliers, counters and
// tutorial flags are refused in the same way as the balances, so a new property of that sort
// should not be left with a working setter.
void RegisterPlayerProfile()
{
    using P = PlayerProfile;
    // Members come in three shapes. A property with a getter alone, such as IsDirty or
    // CharactersOwned, has no setter registered. A property with RefusedSet can be read, while
    // assigning to it is logged. A Static entry is a call, either forwarded or replaced by
    // RefusedCall. The getters are lambdas, so each read asks PlayerProfile anew instead of
    // returning a value fixed at registration. The quoted names are what scripts write, so
    // spellings such as LooseStreak, SkippMission and Interstial have to stay even if the C++ side
    // is renamed.
    GameScriptManager::RegisterType<PlayerProfile>("PlayerProfile")
        .StaticProperty("IsDirty", [] { return P::IsDirty(); })
        .StaticProperty("LastChangeTimestamp", [] { return P::LastChangeTimestamp(); })
        .StaticProperty("IsFirstTime", [] { return P::IsFirstTime(); }, RefusedSet("IsFirstTime"))
        .StaticProperty("IsAddFriendsFirstTime", [] { return P::IsAddFriendsFirstTime(); }, RefusedSet("IsAddFriendsFirstTime"))
        .StaticProperty("IsFriendsFirstTime", [] { return P::IsFriendsFirstTime(); }, RefusedSet("IsFriendsFirstTime"))
        .StaticProperty("IsAppRated", [] { return P::IsAppRated(); }, RefusedSet("IsAppRated"))
        .StaticProperty("ShowNotificationPopup", [] { return P::ShowNotificationPopup(); }, RefusedSet("ShowNotificationPopup"))
        .StaticProperty("FullName", [] { return P::FullName(); }, RefusedSet("FullName"))
        .StaticProperty("Username", [] { return P::Username(); })
        .StaticProperty("GroupId", [] { return P::GroupId(); }, RefusedSet("GroupId"))
        .StaticProperty("IsRegistered", [] { return P::IsRegistered(); })
        .StaticProperty("LastAppVersion", [] { return P::LastAppVersion(); }, RefusedSet("LastAppVersion"))
        .StaticProperty("InstalledDate", [] { return P::InstalledDate(); }, RefusedSet("InstalledDate"))
        .StaticProperty("DaysSinceInstall", [] { return P::DaysSinceInstall(); })
        .StaticProperty("CanPlayOn", [] { return P::CanPlayOn(); })
        .StaticProperty("CanUseFrisbee", [] { return P::CanUseFrisbee(); })
        .StaticProperty("UnlockedItems", [] { return P::UnlockedItems(); })
        .StaticProperty("CharactersOwned", [] { return P::CharactersOwned(); })
        .StaticProperty("BoardsOwned", [] { return P::BoardsOwned(); })
        .StaticProperty("TotalOutfitssOwned", [] { return P::TotalOutfitssOwned(); })
        .StaticProperty("IsCoinsDoublerEnabled", [] { return P::IsCoinsDoublerEnabled(); })
        .StaticProperty("IsAdsDisabled", [] { return P::IsAdsDisabled(); })
        .StaticProperty("CompletedMissions", [] { return P::CompletedMissions(); })
        .StaticProperty("CompletedMissionCount", [] { return P::CompletedMissionCount(); })
        .StaticProperty("IsAllMissionsDone", [] { return P::IsAllMissionsDone(); })
        .StaticProperty("ChallengeMissionDone", [] { return P::ChallengeMissionDone(); })
        .StaticProperty("ScoreMultiplier", [] { return P::ScoreMultiplier(); })
        .StaticProperty("CurrentAiLevel", [] { return P::CurrentAiLevel(); }, RefusedSet("CurrentAiLevel"))
        .StaticProperty("ServerTime", [] { return P::ServerTime(); }, RefusedSet("ServerTime"))
        .StaticProperty("AdjustedTime", [] { return P::AdjustedTime(); })
        .StaticProperty("EventMultiplier", [] { return P::EventMultiplier(); }, RefusedSet("EventMultiplier"))
        .StaticProperty("RewardMultiplier", [] { return P::RewardMultiplier(); }, RefusedSet("RewardMultiplier"))
        .StaticProperty("DidShowStory", [] { return P::DidShowStory(); }, RefusedSet("DidShowStory"))
        .StaticProperty("PlayerId", [] { return P::PlayerId(); }, RefusedSet("PlayerId"))
        .StaticProperty("PlayerName", [] { return P::PlayerName(); }, RefusedSet("PlayerName"))
        .StaticProperty("FacebookId", [] { return P::FacebookId(); }, RefusedSet("FacebookId"))
        .StaticProperty("GooglePlayId", [] { return P::GooglePlayId(); }, RefusedSet("GooglePlayId"))
        .StaticProperty("GameCenterId", [] { return P::GameCenterId(); }, RefusedSet("GameCenterId"))
        .StaticProperty("GameCircleUserId", [] { return P::GameCircleUserId(); }, RefusedSet("GameCircleUserId"))
        .StaticProperty("StartSessionConflictCheck", [] { return P::StartSessionConflictCheck(); }, RefusedSet("StartSessionConflictCheck"))
        .StaticProperty("IsGameHubConnected", [] { return P::IsGameHubConnected(); }, RefusedSet("IsGameHubConnected"))
        .StaticProperty("IsFacebookMismatchAvailable", [] { return P::IsFacebookMismatchAvailable(); }, RefusedSet("IsFacebookMismatchAvailable"))
        .StaticProperty("IsGameCenterMismatchAvailable", [] { return P::IsGameCenterMismatchAvailable(); }, RefusedSet("IsGameCenterMismatchAvailable"))
        .StaticProperty("MismatchName", [] { return P::MismatchName(); }, RefusedSet("MismatchName"))
        .StaticProperty("LeagueNotificationId", [] { return P::LeagueNotificationId(); }, RefusedSet("LeagueNotificationId"))
        .StaticProperty("Coins", [] { return P::Coins(); }, RefusedSet("Coins"))
        .StaticProperty("CoinsSpent", [] { return P::CoinsSpent(); }, RefusedSet("CoinsSpent"))
        .StaticProperty("Mirsels", [] { return P::Mirsels(); }, RefusedSet("Mirsels"))
        .StaticProperty("MirselsSpent", [] { return P::MirselsSpent(); }, RefusedSet("MirselsSpent"))
        .StaticProperty("Frisbees", [] { return P::Frisbees(); }, RefusedSet("Frisbees"))
        .StaticProperty("FrisbeesSpent", [] { return P::FrisbeesSpent(); }, RefusedSet("FrisbeesSpent"))
        .StaticProperty("MysteryBox", [] { return P::MysteryBox(); }, RefusedSet("MysteryBox"))
        .StaticProperty("ChallengeMysteryBoxes", [] { return P::ChallengeMysteryBoxes(); }, RefusedSet("ChallengeMysteryBoxes"))
        .StaticProperty("MysteryBoxesOpened", [] { return P::MysteryBoxesOpened(); }, RefusedSet("MysteryBoxesOpened"))
        .StaticProperty("HeadStarts", [] { return P::HeadStarts(); }, RefusedSet("HeadStarts"))
        .StaticProperty("HeadStartsSpent", [] { return P::HeadStartsSpent(); }, RefusedSet("HeadStartsSpent"))
        .StaticProperty("ScoreBoosters", [] { return P::ScoreBoosters(); }, RefusedSet("ScoreBoosters"))
        .StaticProperty("ScoreBoostersSpent", [] { return P::ScoreBoostersSpent(); }, RefusedSet("ScoreBoostersSpent"))
        .StaticProperty("JetPacks", [] { return P::JetPacks(); }, RefusedSet("JetPacks"))
        .StaticProperty("JetPacksSpent", [] { return P::JetPacksSpent(); }, RefusedSet("JetPacksSpent"))
        .StaticProperty("Magnets", [] { return P::Magnets(); }, RefusedSet("Magnets"))
        .StaticProperty("MagnetsSpent", [] { return P::MagnetsSpent(); }, RefusedSet("MagnetsSpent"))
        .StaticProperty("Hats", [] { return P::Hats(); }, RefusedSet("Hats"))
        .StaticProperty("Bats", [] { return P::Bats(); }, RefusedSet("Bats"))
        .StaticProperty("Binoculars", [] { return P::Binoculars(); }, RefusedSet("Binoculars"))
        .StaticProperty("Smileys", [] { return P::Smileys(); }, RefusedSet("Smileys"))
        .StaticProperty("Balls", [] { return P::Balls(); }, RefusedSet("Balls"))
        .StaticProperty("Notes", [] { return P::Notes(); }, RefusedSet("Notes"))
        .StaticProperty("CurrentOutfitId", [] { return P::CurrentOutfitId(); }, RefusedSet("CurrentOutfitId"))
        .StaticProperty("CurrentBoardId", [] { return P::CurrentBoardId(); }, RefusedSet("CurrentBoardId"))
        .StaticProperty("GotAllOutfits", [] { return P::GotAllOutfits(); }, RefusedSet("GotAllOutfits"))
        .StaticProperty("GotEverything", [] { return P::GotEverything(); }, RefusedSet("GotEverything"))
        .StaticProperty("TrialItem", [] { return P::TrialItem(); }, RefusedSet("TrialItem"))
        .StaticProperty("Tryouts", [] { return P::Tryouts(); }, RefusedSet("Tryouts"))
        .StaticProperty("CurrentMissionSetNum", [] { return P::CurrentMissionSetNum(); }, RefusedSet("CurrentMissionSetNum"))
        .StaticProperty("CurrentMissionId", [] { return P::CurrentMissionId(); }, RefusedSet("CurrentMissionId"))
        .StaticProperty("LevelComplete", [] { return P::LevelComplete(); }, RefusedSet("LevelComplete"))
        .StaticProperty("MissionsCompleted", [] { return P::MissionsCompleted(); }, RefusedSet("MissionsCompleted"))
        .StaticProperty("FirstMissionCompleted", [] { return P::FirstMissionCompleted(); }, RefusedSet("FirstMissionCompleted"))
        .StaticProperty("RacesPlayedForCurrentMission", [] { return P::RacesPlayedForCurrentMission(); }, RefusedSet("RacesPlayedForCurrentMission"))
        .StaticProperty("ChallengesCompleted", [] { return P::ChallengesCompleted(); }, RefusedSet("ChallengesCompleted"))
        .StaticProperty("Distance", [] { return P::Distance(); }, RefusedSet("Distance"))
        .StaticProperty("MaxDistance", [] { return P::MaxDistance(); }, RefusedSet("MaxDistance"))
        .StaticProperty("SessionDistance", [] { return P::SessionDistance(); }, RefusedSet("SessionDistance"))
        .StaticProperty("SessionCoins", [] { return P::SessionCoins(); }, RefusedSet("SessionCoins"))
        .StaticProperty("CoinsEarnedInGame", [] { return P::CoinsEarnedInGame(); }, RefusedSet("CoinsEarnedInGame"))
        .StaticProperty("BikeDistance", [] { return P::BikeDistance(); }, RefusedSet("BikeDistance"))
        .StaticProperty("RunsTotal", [] { return P::RunsTotal(); }, RefusedSet("RunsTotal"))
        .StaticProperty("DeathsTotal", [] { return P::DeathsTotal(); }, RefusedSet("DeathsTotal"))
        .StaticProperty("HitsTotal", [] { return P::HitsTotal(); }, RefusedSet("HitsTotal"))
        .StaticProperty("WinStreak", [] { return P::WinStreak(); }, RefusedSet("WinStreak"))
        .StaticProperty("LooseStreak", [] { return P::LooseStreak(); }, RefusedSet("LooseStreak"))
        .StaticProperty("FirstRaceWon", [] { return P::FirstRaceWon(); }, RefusedSet("FirstRaceWon"))
        .StaticProperty("RacesWon", [] { return P::RacesWon(); }, RefusedSet("RacesWon"))
        .StaticProperty("XP", [] { return P::XP(); }, RefusedSet("XP"))
        .StaticProperty("Trophies", [] { return P::Trophies(); }, RefusedSet("Trophies"))
        .StaticProperty("TotalFriends", [] { return P::TotalFriends(); }, RefusedSet("TotalFriends"))
        .StaticProperty("TotalSpins", [] { return P::TotalSpins(); }, RefusedSet("TotalSpins"))
        .StaticProperty("LastClaimedDay", [] { return P::LastClaimedDay(); }, RefusedSet("LastClaimedDay"))
        .StaticProperty("LastClaimedTimeStamp", [] { return P::LastClaimedTimeStamp(); }, RefusedSet("LastClaimedTimeStamp"))
        .StaticProperty("NumClaims", [] { return P::NumClaims(); }, RefusedSet("NumClaims"))
        .StaticProperty("IsDailyRewardCollected", [] { return P::IsDailyRewardCollected(); }, RefusedSet("IsDailyRewardCollected"))
        .StaticProperty("DailyRewardTime", [] { return P::DailyRewardTime(); }, RefusedSet("DailyRewardTime"))
        .StaticProperty("DailyRewardCount", [] { return P::DailyRewardCount(); }, RefusedSet("DailyRewardCount"))
        .StaticProperty("DailyChallengeTime", [] { return P::DailyChallengeTime(); }, RefusedSet("DailyChallengeTime"))
        .StaticProperty("IsVideoRewardCollected", [] { return P::IsVideoRewardCollected(); }, RefusedSet("IsVideoRewardCollected"))
        .StaticProperty("VideoRewardTime", [] { return P::VideoRewardTime(); }, RefusedSet("VideoRewardTime"))
        .StaticProperty("DidShowFreeRevive", [] { return P::DidShowFreeRevive(); }, RefusedSet("DidShowFreeRevive"))
        .StaticProperty("FreeReviveTime", [] { return P::FreeReviveTime(); }, RefusedSet("FreeReviveTime"))
        .StaticProperty("MultiplierEvtCount", [] { return P::MultiplierEvtCount(); }, RefusedSet("MultiplierEvtCount"))
        .StaticProperty("RewMulEvtCount", [] { return P::RewMulEvtCount(); }, RefusedSet("RewMulEvtCount"))
        .StaticProperty("ShouldShowTutorial", [] { return P::ShouldShowTutorial(); }, RefusedSet("ShouldShowTutorial"))
        .StaticProperty("HasDoneTutorial", [] { return P::HasDoneTutorial(); }, RefusedSet("HasDoneTutorial"))
        .StaticProperty("IsNotificationShown", [] { return P::IsNotificationShown(); }, RefusedSet("IsNotificationShown"))
        .StaticProperty("DidShowVelvo", [] { return P::DidShowVelvo(); }, RefusedSet("DidShowVelvo"))
        .StaticProperty("DidShowVelvoCPI", [] { return P::DidShowVelvoCPI(); }, RefusedSet("DidShowVelvoCPI"))
        .StaticProperty("ShowRateUs", [] { return P::ShowRateUs(); }, RefusedSet("ShowRateUs"))
        .StaticProperty("HasRatedTheApp", [] { return P::HasRatedTheApp(); }, RefusedSet("HasRatedTheApp"))
        .StaticProperty("ShowMultiplayerUnlocked", [] { return P::ShowMultiplayerUnlocked(); }, RefusedSet("ShowMultiplayerUnlocked"))
        .StaticProperty("ShowLeagueFirstRaceMessage", [] { return P::ShowLeagueFirstRaceMessage(); }, RefusedSet("ShowLeagueFirstRaceMessage"))
        .StaticProperty("LeagueFirstRaceTutorialShown", [] { return P::LeagueFirstRaceTutorialShown(); }, RefusedSet("LeagueFirstRaceTutorialShown"))
        .StaticProperty("MissionViews", [] { return P::MissionViews(); }, RefusedSet("MissionViews"))
        .StaticProperty("InterCheck", [] { return P::InterCheck(); }, RefusedSet("InterCheck"))
        .StaticProperty("InterShowCheck", [] { return P::InterShowCheck(); }, RefusedSet("InterShowCheck"))
        .StaticProperty("FBGiftShownCount", [] { return P::FBGiftShownCount(); }, RefusedSet("FBGiftShownCount"))
        .StaticProperty("VelvoViews", [] { return P::VelvoViews(); }, RefusedSet("VelvoViews"))
        .StaticProperty("OfferSequence", [] { return P::OfferSequence(); }, RefusedSet("OfferSequence"))
        .StaticProperty("PodiumLeaguePopupShownCount", [] { return P::PodiumLeaguePopupShownCount(); }, RefusedSet("PodiumLeaguePopupShownCount"))
        .StaticProperty("FriendsCenterOpened", [] { return P::FriendsCenterOpened(); }, RefusedSet("FriendsCenterOpened"))
        .StaticProperty("LeagueJadeCount", [] { return P::LeagueJadeCount(); })
        .StaticProperty("LeagueCoinCount", [] { return P::LeagueCoinCount(); })
        .StaticProperty("VideoCoinCount", [] { return P::VideoCoinCount(); }, RefusedSet("VideoCoinCount"))
        .StaticProperty("VideoAdsShownCount", [] { return P::VideoAdsShownCount(); }, RefusedSet("VideoAdsShownCount"))
        .StaticProperty("MirselSaves", [] { return P::MirselSaves(); }, RefusedSet("MirselSaves"))
        .StaticProperty("VideoSaves", [] { return P::VideoSaves(); }, RefusedSet("VideoSaves"))
        .StaticProperty("VideoSaveFails", [] { return P::VideoSaveFails(); }, RefusedSet("VideoSaveFails"))
        .StaticProperty("MysteryboxOpenInStore", [] { return P::MysteryboxOpenInStore(); }, RefusedSet("MysteryboxOpenInStore"))
        .StaticProperty("MysteryboxOpenInGame", [] { return P::MysteryboxOpenInGame(); }, RefusedSet("MysteryboxOpenInGame"))
        .StaticProperty("VideoStarted", [] { return P::VideoStarted(); }, RefusedSet("VideoStarted"))
        .StaticProperty("VideoCompleted", [] { return P::VideoCompleted(); }, RefusedSet("VideoCompleted"))
        .StaticProperty("InterStarted", [] { return P::InterStarted(); }, RefusedSet("InterStarted"))
        .StaticProperty("InterCompleted", [] { return P::InterCompleted(); }, RefusedSet("InterCompleted"))
        .StaticProperty("ZaprStarted", [] { return P::ZaprStarted(); }, RefusedSet("ZaprStarted"))
        .StaticProperty("ZaprCompleted", [] { return P::ZaprCompleted(); }, RefusedSet("ZaprCompleted"))
        .StaticProperty("IronSourceStarted", [] { return P::IronSourceStarted(); }, RefusedSet("IronSourceStarted"))
        .StaticProperty("IronSourceCompleted", [] { return P::IronSourceCompleted(); }, RefusedSet("IronSourceCompleted"))
        .StaticProperty("PokktStarted", [] { return P::PokktStarted(); }, RefusedSet("PokktStarted"))
        .StaticProperty("PokktCompleted", [] { return P::PokktCompleted(); }, RefusedSet("PokktCompleted"))
        .StaticProperty("AppNextStarted", [] { return P::AppNextStarted(); }, RefusedSet("AppNextStarted"))
        .StaticProperty("AppNextCompleted", [] { return P::AppNextCompleted(); }, RefusedSet("AppNextCompleted"))
        .StaticProperty("AdColonyStarted", [] { return P::AdColonyStarted(); }, RefusedSet("AdColonyStarted"))
        .StaticProperty("AdColonyCompleted", [] { return P::AdColonyCompleted(); }, RefusedSet("AdColonyCompleted"))
        .StaticProperty("VungleStarted", [] { return P::VungleStarted(); }, RefusedSet("VungleStarted"))
        .StaticProperty("VungleCompleted", [] { return P::VungleCompleted(); }, RefusedSet("VungleCompleted"))
        .StaticProperty("OmbrelStarted", [] { return P::OmbrelStarted(); }, RefusedSet("OmbrelStarted"))
        .StaticProperty("OmbrelCompleted", [] { return P::OmbrelCompleted(); }, RefusedSet("OmbrelCompleted"))
        .StaticProperty("Interstial", [] { return P::Interstial(); }, RefusedSet("Interstial"))
        .StaticProperty("ZaprInterstitial", [] { return P::ZaprInterstitial(); }, RefusedSet("ZaprInterstitial"))
        .StaticProperty("AppnextInterstitial", [] { return P::AppnextInterstitial(); }, RefusedSet("AppnextInterstitial"))
        .StaticProperty("DFPTPInterstitial", [] { return P::DFPTPInterstitial(); }, RefusedSet("DFPTPInterstitial"))
        .StaticProperty("DFPInterstitial", [] { return P::DFPInterstitial(); }, RefusedSet("DFPInterstitial"))
        .Static("MarkAsDirty", RefusedCall("MarkAsDirty"))
        .Static("MarkAsClean", RefusedCall("MarkAsClean"))
        .Static("SetUserDetails", RefusedCall("SetUserDetails"))
        .Static("Refresh", [] { P::Refresh(); })
        .Static("ApplicationOnSuspending", [] { P::ApplicationOnSuspending(); })
        .Static("UpdateCoins", RefusedCall("UpdateCoins"))
        .Static("UpdateMirsels", RefusedCall("UpdateMirsels"))
        .Static("UpdateBoards", RefusedCall("UpdateBoards"))
        .Static("UpdateHeadStarts", RefusedCall("UpdateHeadStarts"))
        .Static("UpdateScoreBoosts", RefusedCall("UpdateScoreBoosts"))
        .Static("UpdateJetPacks", RefusedCall("UpdateJetPacks"))
        .Static("UpdateMagnets", RefusedCall("UpdateMagnets"))
        .Static("UpdateMysteryBoxes", RefusedCall("UpdateMysteryBoxes"))
        .Static("UpdateChallengeMysteryBoxes", RefusedCall("UpdateChallengeMysteryBoxes"))
        .Static("UpdateCollectible", RefusedCall("UpdateCollectible"))
        .Static("AllowPlayOn", RefusedCall("AllowPlayOn"))
        .Static("IsPurchased", [](const std::string& id) { return P::IsPurchased(id); })
        .Static("AddToUnlockedItems", RefusedCall("AddToUnlockedItems"))
        .Static("AddFeatureToInventory", RefusedCall("AddFeatureToInventory"))
        .Static("UnlockCharacter", RefusedCall("UnlockCharacter"))
        .Static("UnlockAllCharacters", RefusedCall("UnlockAllCharacters"))
        .Static("UnlockAllFrisbees", RefusedCall("UnlockAllFrisbees"))
        .Static("UnlockedItemCount", [](const std::string& type) { return P::UnlockedItemCount(type); })
        .Static("GetAdWatchCount", [](const std::string& id) { return P::GetAdWatchCount(id); })
        .Static("SetAdWatchCount", RefusedCall("SetAdWatchCount"))
        .Static("UpdateAdWatchCount", RefusedCall("UpdateAdWatchCount"))
        .Static("AddToCompletedMissions", RefusedCall("AddToCompletedMissions"))
        .Static("AddToSkippedMissions", RefusedCall("AddToSkippedMissions"))
        .Static("SkippMission", RefusedCall("SkippMission"))
        .Static("IsMissionCompleted", [](const std::string& id) { return P::IsMissionCompleted(id); })
        .Static("IsMissionSkipped", [](const std::string& id) { return P::IsMissionSkipped(id); })
        .Static("PersistMissionCompletion", [] { P::PersistMissionCompletion(); })
        .Static("ClearMissionsSkipped", RefusedCall("ClearMissionsSkipped"))
        .Static("AddChallengeMission", RefusedCall("AddChallengeMission"))
        .Static("AddToChallengeMission", RefusedCall("AddToChallengeMission"))
        .Static("CanClaimChallenge", [](const std::string& id) { return P::CanClaimChallenge(id); })
        .Static("RemoveChallengeMission", RefusedCall("RemoveChallengeMission"))
        .Static("UpdateScoreMultiplier", RefusedCall("UpdateScoreMultiplier"))
        .Static("UpdateLevel", RefusedCall("UpdateLevel"))
        .Static("UpdateDistance", RefusedCall("UpdateDistance"))
        .Static("UpdateSessionDistance", RefusedCall("UpdateSessionDistance"))
        .Static("UpdateSessionCoin", RefusedCall("UpdateSessionCoin"))
        .Static("UpdateCoinsEarnedInGame", RefusedCall("UpdateCoinsEarnedInGame"))
        .Static("UpdateBikeDistance", RefusedCall("UpdateBikeDistance"))
        .Static("UpdateRuns", RefusedCall("UpdateRuns"))
        .Static("UpdateChallenges", RefusedCall("UpdateChallenges"))
        .Static("UpdateMirselSaves", RefusedCall("UpdateMirselSaves"))
        .Static("UpdateVideoSaves", RefusedCall("UpdateVideoSaves"))
        .Static("UpdateVideoSaveFails", RefusedCall("UpdateVideoSaveFails"))
        .Static("UpdateMybOpenInStore", RefusedCall("UpdateMybOpenInStore"))
        .Static("UpdateMybOpenInGame", RefusedCall("UpdateMybOpenInGame"))
        .Static("UpdateFBGiftShownCount", RefusedCall("UpdateFBGiftShownCount"))
        .Static("Save",
                [](const std::function<void()>& callback) {
                    // An empty std::function tests false, and calling one throws
                    // std::bad_function_call. The test keeps an empty callback away from the form
                    // of Save that takes one. Save can be open to scripts because the callback is
                    // all they contribute: it asks for the profile to be saved as it stands and
                    // carries no balance, item or flag.
                    if (callback) {
                        // The script's function is handed on and not called here. When it runs is
                        // decided by PlayerProfile::Save, so code added after this line must not
                        // assume that it has already run.
                        P::Save(callback);
                    } else {
                        // The save is still requested when there is no callback; the script just
                        // gets no notice through this wrapper. Neither branch returns a value, so
                        // a script that needs to know when saving is done has to pass a function.
                        P::Save();
                    }
                })
        .Static("Claim", RefusedCall("Claim"))
        .Static("AddMissionToCompletedList", RefusedCall("AddMissionToCompletedList"));
}

// Only describes what can be registered: calling it runs neither RegisterPlayerProfile nor the
// GameStats counterpart, it just lists their addresses for the receiver to call. The list is built
// anew and returned by value, so the caller owns its copy and may change it without affecting a
// later call. A further script type from the profile's side is offered by adding a row here;
// defining its register function alone does not put it in the list.
std::vector<GameScriptManager::HostRegistration> Registrations()
{
    // Each row holds a name, a function that registers the type, and a step that works on a given
    // Lua state. The name "PlayerProfile" is the one also passed to RegisterType, so the two
    // should change together. The step makes the type reachable as playerProfile, with a small p,
    // so a script reads playerProfile.Coins. It captures nothing and touches only the state passed
    // to it, which lets it serve more than one state. GameStats leaves its step empty, so this row
    // sets no global for it.
    return {
        {"PlayerProfile", &RegisterPlayerProfile,
         [](Engine::Lua::LuaState& state) { state.SetStaticGlobal<PlayerProfile>("playerProfile"); }},
        {"GameStats", &GameStats::RegisterScriptType, {}},
    };
}

}  // namespace ProfileScripting
