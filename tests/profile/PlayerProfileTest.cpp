/*
 * Checks PlayerProfile against the store behind it: many tests write through one and read through
 * the other, so key names and stored forms are tested along with the values. The inherited fixture
 * supplies the clock in now, the achievements asked for, and the messages published while a Record
 * subscription is held. The profile also keeps some state in static memory. A value changed
 * directly in the store may therefore stay unseen until Refresh or ResetStaticState, and table
 * tests reset before each case.
 */
#include "profile/PlayerProfile.h"

#include "framework/storage/LocalStorageKeys.h"
#include "profile/GameConfig.h"
#include "profile/SaveData.h"

#include "profile/support/ProfileFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include <algorithm>

using Engine::Json;

namespace {

class PlayerProfileTest : public TestSupport::ProfileTest {
protected:
    // The save as a plain document, without the store's own digest.
    static Json SavedKeys()
    {
        Json saved = Store().GetSerializedData();
        saved.erase("hash_key");
        return saved;
    }
};

TEST_F(PlayerProfileTest, EmptyStoreReadsAsAFirstRun)
{
    EXPECT_TRUE(PlayerProfile::IsFirstTime());
    EXPECT_TRUE(PlayerProfile::IsAddFriendsFirstTime());
    EXPECT_TRUE(PlayerProfile::IsFriendsFirstTime());
    EXPECT_TRUE(PlayerProfile::ShowNotificationPopup());
    EXPECT_FALSE(PlayerProfile::IsAppRated());
    EXPECT_FALSE(PlayerProfile::ShouldShowTutorial());
    EXPECT_TRUE(PlayerProfile::DidShowStory());
    PlayerProfile::SetDidShowStory(false);
    EXPECT_TRUE(PlayerProfile::DidShowStory());
    // A missing outfit id reads as nullopt but a missing player id as an empty string, so callers
    // have to test the two differently.
    EXPECT_EQ(PlayerProfile::CurrentOutfitId(), std::nullopt);
    EXPECT_EQ(PlayerProfile::PlayerId(), "");
    EXPECT_TRUE(PlayerProfile::UnlockedItems().empty());
}

TEST_F(PlayerProfileTest, InitializeWritesExactlyTheFirstRunProfile)
{
    PlayerProfile::Initialize();

    // Flags are stored as 0 or 1. The value of is_first_time runs against its name: 1 means the
    // first run is over. Mirsels start as the text "5", although a later grant stores them as a
    // number, so the getter has to read both forms.
    const Json expected = {
        {"is_first_time", 1},
        {"is_rated_app", 0},
        {"player_name", "Kodran"},
        {"full_name", "Kodran"},
        {"detailed_stats", 0},
        {"ad_frequency", 1},
        {"installed_date", now},
        {"total_races_won", 0},
        {"mirsels", "5"},
        {"current_outfit", "IGC-001"},
        {"current_board", "IGF-009"},
        {"frisbee", 10},
        {"coins", 500},
        {"is_english", 1},
        {"version_key", 1},
        {"multiplier", 1},
        {"set_num", 1},
        {"offer_sequence", 0},
        {"unlocked_items", "IGC-001,IGC-010,IGC-011,IGU-006-0,IGU-012-0,IGU-018-0,IGF-009"},
        {"shw_tutorial", 1},
        {"has_done_tutorial", 0},
        {"IS_BG_MUSIC_ON", 1},
        {"IS_SOUND_FX_ON", 1},
        {"ai_level", 1},
    };
    const Json saved = SavedKeys();
    // The size check catches extra keys and the loop catches missing or wrong ones; together they
    // make the match exact.
    EXPECT_EQ(saved.size(), expected.size()) << saved.dump();
    for (const auto& [key, value] : expected.items()) {
        ASSERT_TRUE(saved.contains(key)) << key;
        EXPECT_EQ(saved[key], value) << key;
    }
    EXPECT_EQ(PlayerProfile::Mirsels(), 5);
    EXPECT_FALSE(PlayerProfile::IsFirstTime());
    EXPECT_TRUE(PlayerProfile::IsDirty());
    EXPECT_EQ(PlayerProfile::DaysSinceInstall(), 0);
}

TEST_F(PlayerProfileTest, AStoredZeroIsReadAgainWhileACachedOneIsKept)
{
    // A cached 0 looks the same as "not read yet", so the next read goes back to the store and
    // finds the 1 written behind the profile's back.
    PlayerProfile::SetIsAppRated(false);  // caches 0
    Store().SetInt("is_rated_app", 1);
    EXPECT_TRUE(PlayerProfile::IsAppRated());

    // A cached 1 is trusted, so even deleting the key changes nothing until Refresh drops the
    // cache.
    PlayerProfile::SetIsFirstTime(false);  // caches 1
    Store().DeleteKey("is_first_time");
    EXPECT_FALSE(PlayerProfile::IsFirstTime());
    PlayerProfile::Refresh();
    EXPECT_TRUE(PlayerProfile::IsFirstTime());
}

TEST_F(PlayerProfileTest, MarkAsCleanWithAnOlderTimestampLeavesTheProfileDirty)
{
    PlayerProfile::MarkAsDirty();
    const auto snapshot = PlayerProfile::LastChangeTimestamp();
    PlayerProfile::MarkAsDirty();
    // Two changes inside one clock tick carry the same timestamp, and then the older mark cannot
    // be told from the newer one.
    if (PlayerProfile::LastChangeTimestamp() == snapshot) {
        GTEST_SKIP() << "clock did not move between two changes";
    }
    // The snapshot stands for the state before the second change. Accepting it would mark that
    // change as clean although it came later.
    PlayerProfile::MarkAsClean(snapshot);
    EXPECT_TRUE(PlayerProfile::IsDirty());
    PlayerProfile::MarkAsClean(PlayerProfile::LastChangeTimestamp());
    EXPECT_FALSE(PlayerProfile::IsDirty());
}

TEST_F(PlayerProfileTest, IdentityFallbacks)
{
    PlayerProfile::SetPlayerName("Runner");
    EXPECT_EQ(PlayerProfile::FullName(), "Runner");
    // An empty full name counts as missing, so the player name is used again.
    PlayerProfile::SetFullName("");
    EXPECT_EQ(PlayerProfile::FullName(), "Runner");
    PlayerProfile::SetFullName("Runner Long");
    EXPECT_EQ(PlayerProfile::FullName(), "Runner Long");
    EXPECT_EQ(PlayerProfile::Username(), "Runner");

    // The first read picks a group from 0 to 9, and later reads must repeat it.
    const int group = PlayerProfile::GroupId();
    EXPECT_GE(group, 0);
    EXPECT_LE(group, 9);
    EXPECT_EQ(PlayerProfile::GroupId(), group);
    // The stored number is returned as it is: 42 lies outside the range of the first pick, and it
    // is seen at once because the id is read from the store.
    Store().SetInt("group_id", 42);
    EXPECT_EQ(PlayerProfile::GroupId(), 42);
}

TEST_F(PlayerProfileTest, DaysSinceInstallRoundsHalfDaysToEven)
{
    // Half days go to the even neighbour: 216,000 seconds are 2.5 days and give 2, while 302,400
    // seconds are 3.5 days and give 4.
    Store().SetLong("installed_date", now - 86400 * 2 - 43200);  // 2.5 days
    EXPECT_EQ(PlayerProfile::DaysSinceInstall(), 2);
    Store().SetLong("installed_date", now - 86400 * 3 - 43200);  // 3.5 days
    EXPECT_EQ(PlayerProfile::DaysSinceInstall(), 4);
}

TEST_F(PlayerProfileTest, SetUserDetailsRegistersPushOnlyForAName)
{
    int registrations = 0;
    ProfileServices::Get().registerPush = [&] { ++registrations; };
    // An empty name is refused before the push hook is reached, so the single registration belongs
    // to the second call.
    EXPECT_FALSE(PlayerProfile::SetUserDetails(""));
    EXPECT_TRUE(PlayerProfile::SetUserDetails("hub player"));
    EXPECT_EQ(registrations, 1);
}

TEST_F(PlayerProfileTest, LogoutKeepsOnlyTheStoreBadgeAndTheInAppFlag)
{
    PlayerProfile::Initialize();
    Store().SetBool("dont_show_store_badge", true);
    PlayerProfile::LogoutAndClearAll();
    const Json saved = SavedKeys();
    // The badge setting is carried over from before the logout. The has_shown_inapp flag was not
    // set by this test, so it comes from the logout itself.
    EXPECT_EQ(saved, (Json{{"has_shown_inapp", 1}, {"dont_show_store_badge", 1}})) << saved.dump();
}

// ---- wallet ---------------------------------------------------------------

TEST_F(PlayerProfileTest, SpendingCoinsBooksTheSpendAndPublishesOnce)
{
    PlayerProfile::SetCoins(500);
    int booked = 0;
    ProfileServices::Get().onCoinsSpentInMission = [&](int coins) { booked += coins; };
    // Recording starts after SetCoins, so the message list holds nothing from setting the opening
    // balance.
    auto recording = Record("//app");

    // A negative delta is booked as a positive spend: 500 - 100 leaves 400, and both the spent
    // counter and the mission hook get 100.
    PlayerProfile::UpdateCoins(-100);

    EXPECT_EQ(PlayerProfile::Coins(), 400);
    EXPECT_EQ(PlayerProfile::CoinsSpent(), 100);
    EXPECT_EQ(booked, 100);
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0].topic, "//app/coins_hud_refresh");
    EXPECT_EQ(published[0].parameters, (Json{{"amount", 400}, {"oldamount", 500}}));

    // A gain still publishes the new and old balance, but neither the spent counter nor the hook
    // moves.
    PlayerProfile::UpdateCoins(50);
    EXPECT_EQ(PlayerProfile::CoinsSpent(), 100);
    EXPECT_EQ(booked, 100);
    ASSERT_EQ(published.size(), 2u);
    EXPECT_EQ(published[1].parameters, (Json{{"amount", 450}, {"oldamount", 400}}));
}

TEST_F(PlayerProfileTest, StocksStopAtTheEndsOfTheirRangeInsteadOfWrapping)
{
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    PlayerProfile::SetCoins(kMax - 10);
    // Ten below the maximum plus 1000 would wrap to a negative balance in 32 bits; the sum stops
    // at the maximum instead.
    PlayerProfile::UpdateCoins(1000);
    EXPECT_EQ(PlayerProfile::Coins(), kMax);
    PlayerProfile::UpdateCoins(kMax);
    EXPECT_EQ(PlayerProfile::Coins(), kMax);
    PlayerProfile::SetMagnets(kMax);
    PlayerProfile::UpdateMagnets(5);
    EXPECT_EQ(PlayerProfile::Magnets(), kMax);
    // The smallest 32-bit number has no positive counterpart: the spend would be 2,147,483,648,
    // one more than the counter can hold, so it stops at the maximum.
    PlayerProfile::UpdateCoins(std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(PlayerProfile::CoinsSpent(), kMax);
}

TEST_F(PlayerProfileTest, SpendingWorksBeforeAnyRunExists)
{
    PlayerProfile::SetCoins(10);
    PlayerProfile::SetFrisbees(2);
    // This test installs neither the coin nor the board hook, so both updates have to cope with an
    // empty one.
    PlayerProfile::UpdateCoins(-5);
    PlayerProfile::UpdateBoards(-1);
    EXPECT_EQ(PlayerProfile::Coins(), 5);
    EXPECT_EQ(PlayerProfile::FrisbeesSpent(), 1);
}

TEST_F(PlayerProfileTest, ABoardSpendCountsAsOneRide)
{
    PlayerProfile::SetFrisbees(10);
    int rides = 0;
    ProfileServices::Get().onFrisbeesUsed = [&](int n) { rides += n; };
    PlayerProfile::UpdateBoards(-3);
    EXPECT_EQ(PlayerProfile::Frisbees(), 7);
    EXPECT_EQ(PlayerProfile::FrisbeesSpent(), 3);
    // The stock and the spent counter move by 3, but the hook is told of one ride for the whole
    // call.
    EXPECT_EQ(rides, 1);
}

TEST_F(PlayerProfileTest, EachStockBooksANegativeDeltaOnItsSpentCounter)
{
    struct Case {
        void (*update)(std::int32_t);
        std::string_view stock;
        std::string_view spent;
    };
    // Both kinds of mystery box book on the same opened counter, while their stocks are kept under
    // separate keys.
    const Case cases[] = {
        {&PlayerProfile::UpdateMirsels, "mirsels", "mirsels_spent"},
        {&PlayerProfile::UpdateHeadStarts, "headstart", "headstart_spent"},
        {&PlayerProfile::UpdateScoreBoosts, "scoreboost", "scoreboost_spent"},
        {&PlayerProfile::UpdateJetPacks, "jetpack", "jetpacks_spent"},
        {&PlayerProfile::UpdateMagnets, "magnet", "magnets_spent"},
        {&PlayerProfile::UpdateMysteryBoxes, "mysterybox", "mysterybox_opened"},
        {&PlayerProfile::UpdateChallengeMysteryBoxes, "challenge_mysterybox", "mysterybox_opened"},
    };
    for (const auto& c : cases) {
        // The shared box counter makes this reset necessary: without it the second box case would
        // read 2 instead of 1.
        Store().DeleteAll();
        // The gain comes first, to show that only the negative delta is booked: 4 - 1 leaves 3 in
        // stock and 1 spent.
        c.update(4);
        c.update(-1);
        EXPECT_EQ(Store().GetInt(c.stock), 3) << c.stock;
        EXPECT_EQ(Store().GetInt(c.spent), 1) << c.stock;
    }
    // Stocks are not clamped: callers check the balance first.
    Store().DeleteAll();
    PlayerProfile::UpdateHeadStarts(-2);
    EXPECT_EQ(PlayerProfile::HeadStarts(), -2);
}

TEST_F(PlayerProfileTest, AllowPlayOnChecksTheMirselBalance)
{
    PlayerProfile::SetMirsels(2);
    auto recording = Record("//app/mirsels_hud_refresh");
    // A refusal must leave no trace: no message is sent and the balance stays at 2.
    EXPECT_FALSE(PlayerProfile::AllowPlayOn(3));
    EXPECT_TRUE(published.empty());
    EXPECT_EQ(PlayerProfile::Mirsels(), 2);

    PlayerProfile::SetMirsels(3);
    // A balance equal to the price is enough, and the call itself takes the payment: 3 - 3 leaves
    // 0.
    EXPECT_TRUE(PlayerProfile::AllowPlayOn(3));
    EXPECT_EQ(PlayerProfile::Mirsels(), 0);
    EXPECT_EQ(PlayerProfile::MirselsSpent(), 3);
    // One message in all also means that SetMirsels does not publish on this topic.
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0].parameters, (Json{{"amount", 0}}));
}

TEST_F(PlayerProfileTest, WealthAchievementsAreAskedOnEveryUpdateAboveTheLine)
{
    PlayerProfile::SetCoins(999'999);
    // The line is 1,000,000 coins. The balance goes 999,999, then 1,000,000, back to 999,999, then
    // 1,000,004, and the second and fourth steps ask. The profile does not remember having asked,
    // so the same id comes twice.
    PlayerProfile::UpdateCoins(0);
    EXPECT_TRUE(achievements.empty());
    PlayerProfile::UpdateCoins(1);
    PlayerProfile::UpdateCoins(-1);  // back to 999,999: not asked
    PlayerProfile::UpdateCoins(5);
    EXPECT_EQ(achievements, (std::vector<std::string>{std::string(GameConfig::AchievementsMillionaireUnlockId),
                                                      std::string(GameConfig::AchievementsMillionaireUnlockId)}));
}

// ---- grants ------------------------------------------------------------------

TEST_F(PlayerProfileTest, TheGrantRoutineHandsOverEachElementType)
{
    struct Case {
        std::string_view id;
        int value;
        bool result;
        std::string_view key;  // the key that must change, empty for none
        Json expected;
    };
    // Outfits and features are stored as an id and ignore the amount: IGC-004 granted with 7 is
    // still one entry. Currencies and stocks add the amount to their own key. IGU-018-1 and
    // IGU-005 are accepted without writing anything, whereas IAP-001 is refused, so the return
    // value alone does not tell whether the save changed.
    const Case cases[] = {
        {"IGC-004", 7, true, "unlocked_items", "IGC-004"},
        {"IAD-001", 1, true, "unlocked_items", "IAD-001"},
        {"IAC-005", 500, true, "coins", 500},
        {"IAM-002", 55, true, "mirsels", 55},
        {"IGU-008", 3, true, "frisbee", 3},
        {"IGU-007", 2, true, "mysterybox", 2},
        {"IGU-004", 1, true, "headstart", 1},
        {"IGU-003", 4, true, "scoreboost", 4},
        {"IRP-002", 3, true, "bat", 3},
        {"IGU-012-2", 2, true, "magnet", 2},
        {"IGU-006-1", 1, true, "jetpack", 1},
        {"IGU-018-1", 1, true, "", nullptr},
        {"IGU-005", 1, true, "", nullptr},
        {"IAP-001", 1, false, "", nullptr},
    };
    for (const auto& c : cases) {
        // Starting from an empty store lets a case without a key demand that nothing at all was
        // written.
        Store().DeleteAll();
        const auto element = Element(c.id);
        ASSERT_NE(element, nullptr) << c.id;
        EXPECT_EQ(PlayerProfile::UpdatePlayerDetails(element, c.value), c.result) << c.id;
        Json saved = SavedKeys();
        if (c.key.empty()) {
            EXPECT_TRUE(saved.empty()) << c.id << " " << saved.dump();
        } else {
            // On this local copy, indexing a missing key gives null, so a grant that wrote nothing
            // fails the comparison.
            EXPECT_EQ(saved[std::string(c.key)], c.expected) << c.id;
        }
    }

    // A colour has no grant of its own. It is refused like a null element or one without a type,
    // and the caller gets false in each case.
    const auto color = GameElement::GetElementBy("IGR-001", "color", 1, "coins", 10);
    EXPECT_FALSE(PlayerProfile::UpdatePlayerDetails(color, 1));
    EXPECT_FALSE(PlayerProfile::UpdatePlayerDetails(nullptr, 1));
    const auto untyped = std::make_shared<GameElement>(Orvel::Core::DocRef::Make(Json{{"_id", "X"}}));
    EXPECT_FALSE(PlayerProfile::UpdatePlayerDetails(untyped, 1));
}

TEST_F(PlayerProfileTest, AnOutfitIsGrantedOnce)
{
    PlayerProfile::UpdatePlayerDetails(Element("IGC-002"), 1);
    // An id already in the list is not added again, so the outfit stays a single entry.
    PlayerProfile::UpdatePlayerDetails(Element("IGC-002"), 1);
    EXPECT_EQ(PlayerProfile::UnlockedItems(), (std::vector<std::string>{"IGC-002"}));
}

TEST_F(PlayerProfileTest, ACollectibleUnlocksOnlyOnTheExactPrice)
{
    // IGC-007 costs 10 hats, IGF-007 costs 12 binoculars.
    PlayerProfile::SetHats(9);
    PlayerProfile::SetBinoculars(9);
    // This brings the binoculars to 10, which would buy the hat outfit but not the board at 12.
    // Each price has to be compared with its own counter.
    PlayerProfile::UpdateCollectible("IRP-003", 1);
    EXPECT_FALSE(PlayerProfile::IsPurchased("IGF-007"));
    // 9 + 1 meets the price of 10 hats exactly, and that unlocks the outfit.
    PlayerProfile::UpdateCollectible("IRP-001", 1);
    EXPECT_EQ(PlayerProfile::Hats(), 10);
    EXPECT_TRUE(PlayerProfile::IsPurchased("IGC-007"));
    EXPECT_FALSE(PlayerProfile::IsPurchased("IGF-007"));

    Store().DeleteAll();
    PlayerProfile::SetHats(10);
    // The price is compared for equality after the update. Going from 10 to 11 passes over it, so
    // nothing is unlocked.
    PlayerProfile::UpdateCollectible("IRP-001", 1);
    EXPECT_FALSE(PlayerProfile::IsPurchased("IGC-007"));

    // Unknown and empty ids are ignored, and the hats stay at 11.
    PlayerProfile::UpdateCollectible("IRP-999", 5);
    PlayerProfile::UpdateCollectible("", 5);
    EXPECT_EQ(PlayerProfile::Hats(), 11);
}

// ---- inventory -----------------------------------------------------------------

TEST_F(PlayerProfileTest, TheCompletionCheckFiresOncePerSave)
{
    auto recording = Record("//app/got_everything");
    PlayerProfile::AddToUnlockedItems("IGC-002");
    EXPECT_TRUE(published.empty());

    PlayerProfile::SetGotAllOutfits(true);
    PlayerProfile::AddToUnlockedItems("IGC-002");  // already owned: the check still runs
    // The call before this one has already set the got-everything flag, so the new outfit joins
    // the list without a second message or achievement.
    PlayerProfile::AddToUnlockedItems("IGC-003");
    EXPECT_EQ(PlayerProfile::UnlockedItems(), (std::vector<std::string>{"IGC-002", "IGC-003"}));
    EXPECT_TRUE(PlayerProfile::GotEverything());
    EXPECT_EQ(published.size(), 1u);
    EXPECT_EQ(achievements, (std::vector<std::string>{std::string(GameConfig::CollectorUnlockId)}));
}

TEST_F(PlayerProfileTest, CountsAndNamesOfOwnedItems)
{
    PlayerProfile::Initialize();
    // This id is owned but unknown to the catalogue, so the count stays at the three outfits of
    // the first run.
    PlayerProfile::AddToUnlockedItems("IGC-999");
    EXPECT_EQ(PlayerProfile::TotalOutfitssOwned(), 3);
    EXPECT_EQ(PlayerProfile::UnlockedItemCount("frisbee"), 1);

    ProfileServices::Get().outfitById = [](std::string_view id) -> ProfileServices::Record {
        // The null record stands for an owned id without an outfit behind it; the list of names
        // has to pass over it.
        if (id == "IGC-999") {
            return nullptr;
        }
        return std::make_shared<Orvel::Core::BaseModel>(
            Orvel::Core::DocRef::Make(Json{{"Id", std::string(id)}, {"Name", "Outfit " + std::string(id)}}));
    };
    const std::vector<std::string> names = {"Outfit IGC-001", "Outfit IGC-010", "Outfit IGC-011"};
    EXPECT_EQ(PlayerProfile::CharactersOwned(), names);
    // Asking for the names also saves them, joined by commas.
    EXPECT_EQ(Store().GetString("owned_avatars"), "Outfit IGC-001,Outfit IGC-010,Outfit IGC-011");
    ASSERT_NE(PlayerProfile::CurrentOutfit(), nullptr);
    EXPECT_EQ(PlayerProfile::CurrentOutfit()->GetString("Id"), "IGC-001");
    // A board id is set by the first run, but this test supplies records for outfits alone, so no
    // board comes back.
    EXPECT_EQ(PlayerProfile::CurrentBoard(), nullptr);

    PlayerProfile::UpdateAdWatchCount("IGC-010", 1);
    // The watch counter has a key of its own for each item, built from the item id.
    EXPECT_EQ(Store().GetInt("IGC-010_AD_CNT"), 1);
    EXPECT_FALSE(PlayerProfile::IsAdsDisabled());
    PlayerProfile::AddFeatureToInventory("IAD-002");
    EXPECT_TRUE(PlayerProfile::IsAdsDisabled());
}

// ---- missions and counters -----------------------------------------------------------

TEST_F(PlayerProfileTest, RecordingAMissionTwicePublishesCompleteThenEnd)
{
    auto recording = Record("//mission");
    // The mission is skipped first and completed afterwards. Completing it takes it off the
    // skipped list, so it is never reported as both.
    PlayerProfile::AddToSkippedMissions("MIS1", "s");
    EXPECT_TRUE(PlayerProfile::IsMissionSkipped("MIS1"));
    PlayerProfile::AddMissionToCompletedList("MIS1", "run");
    EXPECT_TRUE(PlayerProfile::IsMissionCompleted("MIS1"));
    EXPECT_FALSE(PlayerProfile::IsMissionSkipped("MIS1"));
    ASSERT_EQ(published.size(), 2u);
    EXPECT_EQ(published[0].topic, "//mission/complete");
    // The message carries the description "s" from the skip and not the later "run".
    EXPECT_EQ(published[0].parameters, (Json{{"mid", "MIS1"}, {"desc", "s"}}));
    EXPECT_EQ(published[1].topic, "//mission/end");
    // Memory only until persisted.
    EXPECT_FALSE(Store().HasKey("completed_missions"));
}

TEST_F(PlayerProfileTest, MissionCountAchievementsComeWithNewMissionsOnly)
{
    for (int i = 1; i <= 49; ++i) {
        PlayerProfile::AddToCompletedMissions("M" + std::to_string(i), "c");
    }
    // Awards asked for by the first 49 missions are dropped here, so the list below belongs to the
    // fiftieth alone.
    achievements.clear();
    PlayerProfile::AddToCompletedMissions("M50", "c");
    EXPECT_EQ(achievements, (std::vector<std::string>{std::string(GameConfig::RookieUnlockId),
                                                      std::string(GameConfig::MasterUnlockId)}));
    achievements.clear();
    // A mission already on record leaves the count at 50 and asks for nothing, although the count
    // still stands on the line.
    PlayerProfile::AddToCompletedMissions("M50", "c");
    EXPECT_TRUE(achievements.empty());
    EXPECT_EQ(PlayerProfile::CompletedMissionCount(), 50);
}

TEST_F(PlayerProfileTest, ClearingTheStoredRecordKeepsTheOneInMemory)
{
    PlayerProfile::AddToCompletedMissions("MIS2", "c");
    // Completed missions reach the store only through this call, as one JSON object that maps each
    // id to its description.
    PlayerProfile::PersistMissionCompletion();
    EXPECT_EQ(Store().GetString("completed_missions"), R"({"MIS2":"c"})");
    // Going by what it does, this deletes the stored completed_missions key. The record in memory
    // is untouched, so the mission still counts as completed until the static state is reset.
    PlayerProfile::ClearMissionsSkipped();
    EXPECT_FALSE(Store().HasKey("completed_missions"));
    EXPECT_TRUE(PlayerProfile::IsMissionCompleted("MIS2"));
}

TEST_F(PlayerProfileTest, ADamagedMissionRecordStartsEmpty)
{
    // The text is cut off and is not an object either. It must read as an empty record and must
    // not throw.
    Store().SetString("completed_missions", "[1,2");
    EXPECT_EQ(PlayerProfile::CompletedMissionCount(), 0);
    EXPECT_FALSE(PlayerProfile::IsMissionCompleted("MIS1"));
}

TEST_F(PlayerProfileTest, SkippingClaimsTheSetOnlyInEndlessRuns)
{
    int claims = 0;
    bool endless = false;
    auto& services = ProfileServices::Get();
    // Counts its calls and reports success each time, so claims shows how often the hook was
    // reached.
    services.claimActiveMission = [&] { return ++claims > 0; };
    // The hook that allows endless runs is not set yet. The skip succeeds, but no claim is made.
    EXPECT_TRUE(PlayerProfile::SkippMission("MIS3", "s"));
    services.allowsInfiniteRun = [&] { return endless; };
    PlayerProfile::SkippMission("MIS3", "s");
    endless = true;
    PlayerProfile::SkippMission("MIS3", "s");
    // Of the three skips, only the last found the hook present and answering true.
    EXPECT_EQ(claims, 1);
}

TEST_F(PlayerProfileTest, ChallengeClaimsKeepOrderWithoutRepeats)
{
    EXPECT_EQ(PlayerProfile::ChallengeMissionDone(), std::nullopt);
    EXPECT_FALSE(PlayerProfile::CanClaimChallenge("D1"));
    // Removing from a list that does not exist yet must do nothing.
    PlayerProfile::RemoveChallengeMission("D1");
    PlayerProfile::AddChallengeMission("D1");
    PlayerProfile::AddToChallengeMission("D2");
    // Both add functions feed the same list. Adding D1 again neither repeats it nor moves it
    // behind D2.
    PlayerProfile::AddChallengeMission("D1");
    EXPECT_EQ(PlayerProfile::ChallengeMissionDone(), (std::vector<std::string>{"D1", "D2"}));
    PlayerProfile::RemoveChallengeMission("D1");
    EXPECT_FALSE(PlayerProfile::CanClaimChallenge("D1"));
    EXPECT_TRUE(PlayerProfile::CanClaimChallenge("D2"));
}

TEST_F(PlayerProfileTest, ProgressCountersAddOrRaise)
{
    // The multiplier is replaced, not raised: 31 is cut to the cap of 30, and a later 7 takes it
    // down again.
    PlayerProfile::UpdateScoreMultiplier(31);
    EXPECT_EQ(PlayerProfile::ScoreMultiplier(), 30);
    PlayerProfile::UpdateScoreMultiplier(7);
    EXPECT_EQ(PlayerProfile::ScoreMultiplier(), 7);

    PlayerProfile::UpdateLevel(5);
    // Levels only rise, so a replay of level 3 leaves 5 in place.
    PlayerProfile::UpdateLevel(3);
    EXPECT_EQ(PlayerProfile::LevelComplete(), 5);

    PlayerProfile::UpdateDistance(800);
    PlayerProfile::UpdateDistance(500);
    // The total adds up, 800 + 500 = 1300, while the maximum keeps the longest single run, 800.
    EXPECT_EQ(PlayerProfile::Distance(), 1300);
    EXPECT_EQ(PlayerProfile::MaxDistance(), 800);
    EXPECT_TRUE(achievements.empty());
    // The award looks at the total: this run brings it to 42,300, and the 1300 before it was not
    // enough.
    PlayerProfile::UpdateDistance(41'000);
    EXPECT_EQ(achievements, (std::vector<std::string>{std::string(GameConfig::MarathonUnlockId)}));

    PlayerProfile::UpdateSessionDistance(300);
    PlayerProfile::UpdateSessionDistance(200);
    PlayerProfile::UpdateSessionCoin(40);
    PlayerProfile::UpdateSessionCoin(10);
    PlayerProfile::UpdateCoinsEarnedInGame(40);
    PlayerProfile::UpdateCoinsEarnedInGame(10);
    // Session distance and session coins keep the best value seen, while coins earned in game add
    // up: 40 + 10 = 50.
    EXPECT_EQ(PlayerProfile::SessionDistance(), 300);
    EXPECT_EQ(PlayerProfile::SessionCoins(), 40);
    EXPECT_EQ(PlayerProfile::CoinsEarnedInGame(), 50);

    EXPECT_EQ(PlayerProfile::CurrentAiLevel(), 1);
    PlayerProfile::SetCurrentAiLevel(9);
    // The level is held to a maximum of 5, so 9 is cut back.
    EXPECT_EQ(PlayerProfile::CurrentAiLevel(), 5);

    PlayerProfile::UpdateMirselSaves(2);
    PlayerProfile::UpdateMirselSaves(1);
    EXPECT_EQ(Store().GetInt("m1_mirsel_save"), 3);
}

// ---- time ---------------------------------------------------------------------------

TEST_F(PlayerProfileTest, AdjustedTimeFollowsTheServerOnlyWhenTheClocksDisagree)
{
    now = 1'000'000;
    EXPECT_EQ(PlayerProfile::AdjustedTime(), 1'000'000);  // no server answer yet

    // A gap of 200 seconds is tolerated and the device clock stays in use.
    PlayerProfile::SetServerTime(999'800);  // 200 s apart
    EXPECT_EQ(PlayerProfile::AdjustedTime(), 1'000'000);

    // A gap of 400 seconds is too wide, so the server time takes over.
    PlayerProfile::SetServerTime(999'600);  // 400 s apart
    EXPECT_EQ(PlayerProfile::AdjustedTime(), 999'600);
    // The server time is carried forward by the device clock: 999,600 plus 90 elapsed seconds
    // gives 999,690.
    now += 90;  // it never stands still
    EXPECT_EQ(PlayerProfile::AdjustedTime(), 999'690);
}

TEST_F(PlayerProfileTest, AServerTimeFromAnEarlierLaunchIsNotTrustedUntilTheServerAnswers)
{
    now = 2'000'000;
    // Written straight to the store, as if left by an earlier launch. The gap of 1,000,000 seconds
    // would otherwise switch to the server time, but no SetServerTime call has been made in this
    // one.
    Store().SetLong("server_utc_time", 1'000'000);
    EXPECT_EQ(PlayerProfile::AdjustedTime(), 2'000'000);
}

TEST_F(PlayerProfileTest, ServerTimeStaysSixtyFourBits)
{
    now = 5'000'000'000;
    // Both times lie above 4,294,967,295, the 32-bit limit, so any narrowing on the way would
    // show. They are 100,000 seconds apart, which makes the server time the one returned.
    PlayerProfile::SetServerTime(5'000'100'000);
    EXPECT_EQ(PlayerProfile::ServerTime(), 5'000'100'000);
    EXPECT_EQ(PlayerProfile::AdjustedTime(), 5'000'100'000);
}

TEST_F(PlayerProfileTest, ClaimRecordsTheDayAtTheAdjustedTime)
{
    now = 1'000'000;
    PlayerProfile::SetServerTime(999'000);
    PlayerProfile::SetNumClaims(2);
    // The callback may be null. The server is 1000 seconds behind, so the claim is stamped 999,000
    // and not with the device time.
    PlayerProfile::Claim(nullptr, 3);
    EXPECT_EQ(PlayerProfile::NumClaims(), 3);
    EXPECT_EQ(PlayerProfile::LastClaimedDay(), 3);
    EXPECT_EQ(PlayerProfile::LastClaimedTimeStamp(), 999'000);
    bool called = false;
    PlayerProfile::Claim([&](bool ok) { called = ok; }, 4);
    EXPECT_TRUE(called);
}

TEST_F(PlayerProfileTest, EventMultipliersStoreOneOnTheirFirstRead)
{
    EXPECT_FALSE(Store().HasKey("event_multiplier"));
    EXPECT_EQ(PlayerProfile::EventMultiplier(), 1);
    // The read itself wrote the 1, so a getter call changes the save here.
    EXPECT_EQ(Store().GetInt("event_multiplier"), 1);
    // The default is for a missing key only; a stored 0 stays 0.
    PlayerProfile::SetEventMultiplier(0);
    EXPECT_EQ(PlayerProfile::EventMultiplier(), 0);
    EXPECT_EQ(PlayerProfile::RewardMultiplier(), 1);
}

// ---- constants and the integer save component ---------------------------------------

TEST_F(PlayerProfileTest, SaveDataAddsToAMissingKey)
{
    SaveData data;
    // A missing key counts as 0, so the first update stores the amount itself.
    data.UpdateIntDataByAmount("some_counter", 5);
    EXPECT_EQ(data.GetIntData("some_counter"), 5);
    EXPECT_FLOAT_EQ(GameConfig::BikeSpeed, 1.29999995f);
    // The two literals name the same float. Comparing them as doubles demands the exact bits,
    // where the check above allows a small tolerance.
    EXPECT_EQ(static_cast<double>(GameConfig::BikeSpeed), static_cast<double>(1.3f));
}

}  // namespace

namespace {

TEST_F(PlayerProfileTest, TheTopMissionAwardIsAskedAgainOnceEarned)
{
    for (int i = 1; i <= 99; ++i) {
        PlayerProfile::AddToCompletedMissions("M" + std::to_string(i), "c");
    }
    achievements.clear();
    // Missions M1 to M99 are already on record, so the count stays at 99 and nothing is asked.
    PlayerProfile::AddToCompletedMissions("M99", "c");
    EXPECT_TRUE(achievements.empty());
    PlayerProfile::AddToCompletedMissions("M100", "c");
    const std::string legendary(GameConfig::LegendaryUnlockId);
    // Reaching 100 with a new mission asks for this award twice in one call. Adding the same
    // mission again asks once more, unlike the lower awards, which a repeat does not ask for.
    // Whoever receives these requests must expect repeats.
    EXPECT_EQ(std::count(achievements.begin(), achievements.end(), legendary), 2);
    achievements.clear();
    PlayerProfile::AddToCompletedMissions("M100", "c");
    EXPECT_EQ(achievements, (std::vector<std::string>{legendary}));
}

// Outfits to wear arrive from screens, the run and topics; whichever it is,
// the player wears only what is his, on trial or lent for the mission.
TEST_F(PlayerProfileTest, OnlyAnOwnedTriedOutOrLentOutfitIsWorn)
{
    using Keys = LocalStorageKeys;
    struct Case {
        const char* what;
        std::function<void()> given;
        bool worn;
    };
    // Each entry sets up one reason to wear IGC-020, or a near miss. An expiry of -1 means a rent
    // without end, and otherwise the expiry is compared with now.
    const Case cases[] = {
        {"owned", [] { PlayerProfile::AddToUnlockedItems("IGC-020"); }, true},
        {"not owned", [] {}, false},
        {"tried out, rent running",
         [this] {
             Store().SetString(Keys::RENTED_CHARACTER_ID, "IGC-020");
             Store().SetLong(Keys::RENTED_CHARACTER_EXPIRY, now + 60);
         },
         true},
        {"tried out, rent without end",
         [] {
             Store().SetString(Keys::RENTED_CHARACTER_ID, "IGC-020");
             Store().SetLong(Keys::RENTED_CHARACTER_EXPIRY, -1);
         },
         true},
        {"tried out, rent over",
         [this] {
             Store().SetString(Keys::RENTED_CHARACTER_ID, "IGC-020");
             Store().SetLong(Keys::RENTED_CHARACTER_EXPIRY, now - 1);
         },
         false},
        {"another outfit tried out",
         [this] {
             Store().SetString(Keys::RENTED_CHARACTER_ID, "IGC-021");
             Store().SetLong(Keys::RENTED_CHARACTER_EXPIRY, now + 60);
         },
         false},
        {"lent to the mission's team", [] { PlayerProfile::LendOutfits({"IGC-001", "IGC-020"}); }, true},
        {"the team's loan replaced",
         [] {
             PlayerProfile::LendOutfits({"IGC-020"});
             // A new loan replaces the earlier one and does not add to it, so IGC-020 is no longer
             // lent.
             PlayerProfile::LendOutfits({"IGC-002"});
         },
         false},
    };
    for (const Case& c : cases) {
        // Rents live in the store and the profile keeps state in memory, so both are wiped;
        // otherwise a rent or loan from one case could decide the next.
        Store().DeleteAll();
        PlayerProfile::ResetStaticState();
        // Each case starts with an owned outfit already worn, so that a refusal can be seen to
        // leave it on.
        PlayerProfile::AddToUnlockedItems("IGC-001");
        ASSERT_TRUE(PlayerProfile::SetCurrentOutfitId("IGC-001"));
        c.given();
        EXPECT_EQ(PlayerProfile::SetCurrentOutfitId("IGC-020"), c.worn) << c.what;
        EXPECT_EQ(PlayerProfile::CurrentOutfitId(), c.worn ? "IGC-020" : "IGC-001") << c.what;
    }
    // Nothing, or an empty id, never takes the worn outfit off.
    EXPECT_FALSE(PlayerProfile::SetCurrentOutfitId(std::nullopt));
    EXPECT_FALSE(PlayerProfile::SetCurrentOutfitId(""));
    EXPECT_EQ(PlayerProfile::CurrentOutfitId(), "IGC-001");
}

// The same for boards: a topic, a server copy or a screen may name any id,
// and the player rides only a board he owns or is trying out.
TEST_F(PlayerProfileTest, OnlyAnOwnedOrTriedOutBoardIsRidden)
{
    using Keys = LocalStorageKeys;
    // A rent is a pair of keys, the id and its expiry, and both must be there for the check to
    // mean anything.
    const auto rent = [this](const char* id, std::int64_t expiry) {
        Store().SetString(Keys::RENTED_BOARD_ID, id);
        Store().SetLong(Keys::RENTED_BOARD_EXPIRY, expiry);
    };
    struct Case {
        const char* what;
        std::function<void()> given;
        bool ridden;
    };
    const Case cases[] = {
        {"owned", [] { PlayerProfile::AddToUnlockedItems("IGF-002"); }, true},
        {"not owned", [] {}, false},
        {"tried out, rent running", [&] { rent("IGF-002", now + 60); }, true},
        {"tried out, rent without end", [&] { rent("IGF-002", -1); }, true},
        {"tried out, rent over", [&] { rent("IGF-002", now - 1); }, false},
        {"another board tried out", [&] { rent("IGF-003", now + 60); }, false},
        {"an outfit of that id tried out",
         [this] {
             // A rent counts only for its own kind: a board id under the outfit keys does not let
             // the player ride that board.
             Store().SetString(Keys::RENTED_CHARACTER_ID, "IGF-002");
             Store().SetLong(Keys::RENTED_CHARACTER_EXPIRY, now + 60);
         },
         false},
    };
    for (const Case& c : cases) {
        Store().DeleteAll();
        PlayerProfile::ResetStaticState();
        PlayerProfile::AddToUnlockedItems("IGF-009");
        ASSERT_TRUE(PlayerProfile::SetCurrentBoardId("IGF-009"));
        c.given();
        EXPECT_EQ(PlayerProfile::SetCurrentBoardId("IGF-002"), c.ridden) << c.what;
        EXPECT_EQ(PlayerProfile::CurrentBoardId(), c.ridden ? "IGF-002" : "IGF-009") << c.what;
    }
    // The last case was a refusal, so IGF-009 is still the current board, and an empty id must not
    // clear it.
    EXPECT_FALSE(PlayerProfile::SetCurrentBoardId(""));
    EXPECT_EQ(PlayerProfile::CurrentBoardId(), "IGF-009");
}

}  // namespace
