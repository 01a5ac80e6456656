// The player document's records (server/Player.h and its sub-records): what
// they read and write in the document they wrap, and what an update copies
// from the profile.

#include "server/GameData.h"
#include "server/ItemOwned.h"
#include "server/Player.h"

#include "framework/storage/LocalStorage.h"
#include "framework/util/Util.h"
#include "profile/PlayerProfile.h"
#include "profile/ProfileServices.h"

#include "profile/support/ProfileFixture.h"

#include <gtest/gtest.h>

namespace {

using Engine::Json;
using Orvel::Api::GameData;
using Orvel::Api::ItemOwned;
using Orvel::Api::Player;
using Orvel::Core::DocRef;
namespace Schema = Orvel::Api::Schema;

// Checks the player record as a live view of its JSON document. Over wraps a text in a Player,
// whose wallet, game data and equipment records write straight into that document when their part
// of it exists. CopyFromProfile then fills those parts from PlayerProfile and returns the owned
// items as a separate list, so the update tests set the profile first, copy, and compare the
// document and the list. Default game data, item expiry and picture addresses are checked on their
// own.
Player Over(const char* text) { return Player(DocRef::Make(Json::parse(text))); }

// For the tests that go through PlayerProfile; the plain TEST cases work on a document alone and
// need no profile set up.
class PlayerDocumentTest : public TestSupport::ProfileTest {};

}  // namespace

TEST(PlayerSchemaTest, AFullNameCarriesTheSuffixOnlyWhenThereIsOne)
{
    EXPECT_EQ(Schema::Player::FormatName("Runner", 0), "Runner");
    EXPECT_EQ(Schema::Player::FormatName("Runner", 7), "Runner#7");
    EXPECT_EQ(Over(R"({"nm":"Runner","nms":12})").FullName(), "Runner#12");
    EXPECT_EQ(Over(R"({"nm":"Runner"})").FullName(), "Runner");
}

TEST(PlayerRecordTest, SubRecordsWriteIntoThePlayerDocumentItself)
{
    Player player = Over(R"({"_id":"p1","wlt":{"coins":5},"gd":{"pts":10},"eq":{"out":"IGC-001"}})");
    player.Wallet().SetCoins(40);
    player.GameData().SetTotalScore(77);
    player.Equipped().SetBoardId("IGF-002");
    const Json doc = player.GetRaw().ToJson();
    EXPECT_EQ(doc["wlt"]["coins"], 40);
    EXPECT_EQ(doc["gd"]["pts"], 77);
    // Setting the board adds brd to the existing eq object and leaves the outfit already there
    // alone.
    EXPECT_EQ(doc["eq"]["out"], "IGC-001");
    EXPECT_EQ(doc["eq"]["brd"], "IGF-002");
    // The record is kept: a second access sees the same object.
    EXPECT_EQ(&player.Wallet(), &player.Wallet());
}

TEST(PlayerRecordTest, AMissingSubDocumentReadsZeroAndDropsWrites)
{
    Player player = Over(R"({"_id":"p1"})");
    // With no wlt object to write into, the 40 is lost: the balance still reads 0, and the write
    // does not create the member.
    player.Wallet().SetCoins(40);
    EXPECT_EQ(player.Wallet().Coins(), 0);
    EXPECT_FALSE(player.GetRaw().Contains("wlt"));
    EXPECT_EQ(player.GameData().TotalScore(), 0);
}

TEST(PlayerRecordTest, ThePlayerIdIsTheServerIdNotTheRecordId)
{
    const Player player = Over(R"({"_id":"abc","nm":"Runner"})");
    EXPECT_EQ(player.PlayerId(), "abc");
    // PlayerId reads _id, whereas Id, the record's own identifier, finds nothing in this document.
    EXPECT_FALSE(player.Id().has_value());
    EXPECT_EQ(player.Name(), "Runner");
}

TEST(PlayerRecordTest, UnlockedContentIsKeptBesideTheDocumentAndAddedOnce)
{
    Player player = Over(R"({"_id":"p1","uc":["a"]})");
    player.AddUnlockedContent("a");
    player.AddUnlockedContent("b");
    player.AddGameFeatureUnlocked("IAD-001");
    player.AddGameFeatureUnlocked("IAD-001");
    // The list starts from the document's uc, so adding "a" again changes nothing and "b" goes
    // after it.
    EXPECT_EQ(player.UnlockedContent(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(player.GameFeaturesUnlocked(), (std::vector<std::string>{"IAD-001"}));
    // Neither list goes to the server, so the document stays as it came.
    EXPECT_EQ(player.GetRaw().ToJson()["uc"], Json::parse(R"(["a"])"));
    EXPECT_FALSE(player.GetRaw().Contains("fu"));
}

TEST(GameDataTest, TheDefaultDocumentIsTheSeventeenRegistrationMembersInOrder)
{
    const Json gd = GameData::GetDefaultObject();
    std::vector<std::string> keys;
    for (auto it = gd.begin(); it != gd.end(); ++it) {
        keys.push_back(it.key());
    }
    const std::vector<std::string> expected = {
        "pts",           "rf",           "v_start",         "v_finish",           "v_zapr_start",   "v_zapr_complete",
        "v_iron_start",  "v_iron_complete", "v_pokkt_start", "v_pokkt_complete", "v_appnext_start", "v_appnext_complete",
        "v_ombrel_start", "v_ombrel_complete", "v_vungle_start", "v_vungle_complete", "group_id"};
    // Comparing vectors checks the order as well as the names, so a member added, dropped or moved
    // in the default object fails here.
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(gd["rf"], "");
    EXPECT_EQ(gd["group_id"], 0);
    // A new object each time: changing one cannot leak into the next registration.
    Json first = GameData::GetDefaultObject();
    first["pts"] = 5;
    EXPECT_EQ(GameData::GetDefaultObject()["pts"], 0);
}

TEST(ItemOwnedTest, OnlyAnExpiryInThePastHasExpired)
{
    const std::int64_t now = Orvel::Util::CurrentUTCTimestamp();
    // Zero and -1 both mean no expiry, although each is smaller than the current time. One second
    // ago has expired, and the hour of margin on the last case keeps it in the future however
    // slowly the test runs.
    const struct {
        std::int64_t ets;
        bool expired;
    } cases[] = {{-1, false}, {0, false}, {now - 1, true}, {now + 3600, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(ItemOwned("IGC-001", "character", c.ets).IsExpired(), c.expired) << "ets " << c.ets;
    }
    const Json doc = ItemOwned::GetItemOwnedDoc("x", "t", -1);
    // The dumped text is compared, so the order id, tp, ets is part of the check.
    EXPECT_EQ(doc.dump(), R"({"id":"x","tp":"t","ets":-1})");
}

TEST_F(PlayerDocumentTest, AnUpdateCopiesTheProfileIntoTheDocument)
{
    // The wlt, gd and eq objects are present from the start, even if empty, because writes to a
    // missing one are dropped. The rf, trial_item and io values are there to show what the copy
    // leaves alone.
    Player player = Over(R"({"_id":"p1","nm":"Old","wlt":{},"gd":{"rf":"friend","trial_item":"IGC-002"},
                             "eq":{},"io":[{"id":"kept","tp":"character","ets":-1}]})");
    PlayerProfile::SetPlayerName("Runner");
    PlayerProfile::SetCoins(120);
    PlayerProfile::SetBalls(3);
    PlayerProfile::SetMaxDistance(4500);
    PlayerProfile::SetGroupId(6);
    PlayerProfile::SetVideoStarted(9);
    PlayerProfile::SetDFPInterstitial(2);
    // Worn but not among the unlocked items below, as an older save may hold it.
    LocalStorage::Instance().SetString("current_outfit", "IGC-001");
    PlayerProfile::AddToUnlockedItems("IGC-002");
    PlayerProfile::AddToUnlockedItems("not-in-catalogue");

    // The owned items come back as the return value; the document is read only after the copy has
    // changed it.
    const Json io = player.CopyFromProfile().ToJson();
    const Json doc = player.GetRaw().ToJson();
    EXPECT_EQ(doc["nm"], "Runner");
    EXPECT_EQ(doc["wlt"]["coins"], 120);
    EXPECT_EQ(doc["wlt"]["ball"], 3);
    EXPECT_EQ(doc["gd"]["pts"], 4500);
    EXPECT_EQ(doc["gd"]["group_id"], 6);
    EXPECT_EQ(doc["gd"]["v_start"], 9);
    EXPECT_EQ(doc["gd"]["i_dfp_show"], 2);
    // What the client never writes goes back as the server gave it.
    EXPECT_EQ(doc["gd"]["rf"], "friend");
    EXPECT_EQ(doc["gd"]["trial_item"], "IGC-002");
    EXPECT_EQ(doc["eq"]["out"], "IGC-001");
    // No board was chosen, so brd is written as null and not as an empty string.
    EXPECT_TRUE(doc["eq"]["brd"].is_null());

    // Owned items are rebuilt from the profile, each never expiring; an id
    // the catalogue lacks still goes, with an empty type.
    EXPECT_EQ(io, Json::parse(R"([{"id":"IGC-002","tp":"character","ets":-1},
                                  {"id":"not-in-catalogue","tp":"","ets":-1}])"));
    // The record now holds the two rebuilt items while the document's io still has the one it
    // arrived with; the new list has to be taken from the return value or from ItemsOwned.
    EXPECT_EQ(player.ItemsOwned().Count(), 2);
    EXPECT_EQ(doc["io"][0]["id"], "kept");
}

TEST_F(PlayerDocumentTest, WithNothingUnlockedTheOwnedItemsAreAnEmptyList)
{
    Player player = Over(R"({"_id":"p1","io":[{"id":"kept"}]})");
    // The result is an empty array, neither null nor the item that was in the document.
    EXPECT_EQ(player.CopyFromProfile().ToJson(), Json::array());
}

TEST_F(PlayerDocumentTest, AtMultiplierThirtyEveryConfiguredMissionCounts)
{
    // The configured total of 42 and the single completed mission differ, so the count shows which
    // of the two was used.
    ProfileServices::Get().missionCount = [] { return 42; };
    PlayerProfile::AddToCompletedMissions("m1", "first");
    const struct {
        std::int32_t multiplier;
        int missions;
    } cases[] = {{29, 1}, {30, 42}};
    // At 29 the completed missions are counted, giving 1; at 30 the configured total takes over,
    // giving 42.
    for (const auto& c : cases) {
        PlayerProfile::UpdateScoreMultiplier(c.multiplier);
        // Stops the test if the profile did not take the multiplier, since the mission count below
        // would then say nothing about this case.
        ASSERT_EQ(PlayerProfile::ScoreMultiplier(), c.multiplier);
        // The empty gd is needed: without it the copied counts would have nowhere to go and would
        // read back as 0.
        Player player = Over(R"({"_id":"p1","gd":{}})");
        player.CopyFromProfile();
        EXPECT_EQ(player.GameData().TotalMissions(), c.missions) << "multiplier " << c.multiplier;
        EXPECT_EQ(player.GameData().CurrentMultiplier(), c.multiplier);
    }
}

TEST(PlayerRecordTest, ThePictureAddressKeepsAnOddIdInsideItsPathSegment)
{
    EXPECT_EQ(Over(R"({"fbid":"1234"})").AvatarURL(), "https://graph.facebook.com/1234/picture");
    // The slash, question mark and equals sign become %2F, %3F and %3D while the dots stay, so the
    // id cannot add a path step or start a query.
    EXPECT_EQ(Over(R"({"fbid":"../me?x=1"})").AvatarURL(), "https://graph.facebook.com/..%2Fme%3Fx%3D1/picture");
    // A blank id and a missing one both give an empty address, not one with an empty segment in
    // the middle.
    EXPECT_EQ(Over(R"({"fbid":""})").AvatarURL(), "");
    EXPECT_EQ(Over(R"({})").AvatarURL(), "");
}
