// The rows of leaderboard pages and of the challengers reply
// (server/LeaderboardItem, LeaderboardItemCollection, ChallengerItem,
// ChallengerCollection, and the page record in server/Leaderboard).

#include "server/ChallengerCollection.h"
#include "server/ChallengerItem.h"
#include "server/Leaderboard.h"
#include "server/LeaderboardItem.h"
#include "server/PlayerInfo.h"
#include "server/ServerSettings.h"

#include "framework/storage/LocalStorage.h"
#include "profile/PlayerProfile.h"
#include "profile/ProfileServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Orvel::Api;
using Orvel::Core::DocRef;
using Orvel::Core::Json;

// Builds leaderboard, challenger and player rows from small JSON replies and checks what they
// read, including missing members and members of the wrong type. Page wraps a reply in the page
// record, which hands out its rows through Items; the other tests wrap a single row or a whole
// reply directly. Rows for the player are built from PlayerProfile instead, and outfits are looked
// up through a ProfileServices hook, so those tests set that shared state before they build or
// read a row.
Leaderboard Page(const char* resultJson)
{
    return Leaderboard(DocRef::Make(Json::parse(resultJson)));
}

// The stored profile and the service hooks are shared by the whole process, so both are cleared
// before and after each test; otherwise a name, id or outfit hook would reach the next one.
class LeaderboardRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LocalStorage::Instance().DeleteAll();
        ProfileServices::Reset();
    }
    void TearDown() override
    {
        ProfileServices::Reset();
        LocalStorage::Instance().DeleteAll();
    }
};

}  // namespace

TEST_F(LeaderboardRowsTest, RowsAreRankedByTheirPlaceOnThePageNotByScore)
{
    // The second row brings a rank of its own: the place on the page wins.
    const Leaderboard page = Page(R"({"pg":1,"rp":50,"lb":[
        {"nm":"Cid","gd":{"pts":10}},
        {"nm":"Ann","gd":{"pts":900},"rank":7},
        {"nm":"Bob","gd":{"pts":400}}]})");
    EXPECT_EQ(page.PageNo(), 1);
    EXPECT_EQ(page.ResultsPerPage(), 50);
    const auto& rows = page.Items();
    ASSERT_EQ(rows.Count(), 3);
    EXPECT_EQ(rows.Item(0)->Rank(), 1);
    // Ann has the highest score, 900, and a rank of 7 in the reply, but sits at index 1 and so
    // gets rank 2.
    EXPECT_EQ(rows.Item(1)->Rank(), 2);
    EXPECT_EQ(rows.Item(2)->Rank(), 3);
    EXPECT_EQ(rows.Item(1)->Score(), 900);
    // The rank lives in the row's own object, so the page document shows it.
    EXPECT_EQ((*page.GetRaw().Find("lb"))[1]["rank"], 2);
}

TEST_F(LeaderboardRowsTest, APageWithoutRowsHasNone)
{
    EXPECT_EQ(Page(R"({"pg":1,"rp":50})").Items().Count(), 0);
    // An lb that is a string is treated like a missing one, not as an error.
    EXPECT_EQ(Page(R"({"lb":"none"})").Items().Count(), 0);
}

TEST_F(LeaderboardRowsTest, AMissingGameDataReadsAsNoScore)
{
    const Leaderboard page = Page(R"({"lb":[{"nm":"Ann"}]})");
    EXPECT_EQ(page.Items().Item(0)->Score(), 0);
    // The row has no eq either, so there is no outfit id to look up and the result is empty.
    EXPECT_FALSE(page.Items().Item(0)->ItemOutfit());
}

TEST_F(LeaderboardRowsTest, TheFullNameCarriesTheSuffixOnlyWhenThereIsOne)
{
    struct Case {
        const char* row;
        const char* fullName;
    };
    // A suffix of 0 and a missing suffix both leave the bare name, while 12 gives "Runner#12".
    // Both row classes must agree on this.
    for (const Case& c : {Case{R"({"nm":"Runner","nms":0})", "Runner"},
                          Case{R"({"nm":"Runner","nms":12})", "Runner#12"}, Case{R"({"nm":"Runner"})", "Runner"}}) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(LeaderboardItem(DocRef::Make(Json::parse(c.row))).FullName(), c.fullName);
        EXPECT_EQ(ChallengerItem(DocRef::Make(Json::parse(c.row))).FullName(), c.fullName);
    }
}

TEST_F(LeaderboardRowsTest, OnlyTheRowWithThePlayersOwnIdIsThePlayers)
{
    PlayerProfile::SetPlayerId("p-42");
    PlayerProfile::SetPlayerName("Runner");
    struct Case {
        const char* row;
        bool mine;
    };
    // Other players' rows may carry a blank or made-up id, and a namesake is
    // still somebody else.
    for (const Case& c : {Case{R"({"nm":"Runner","id":"p-42"})", true}, Case{R"({"nm":"Runner","id":"x"})", false},
                          Case{R"({"nm":"Runner","id":""})", false}, Case{R"({"nm":"Runner"})", false}}) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(LeaderboardItem(DocRef::Make(Json::parse(c.row))).IsCurrentPlayer(), c.mine);
    }
    // Before the player has an id, a row with a blank id would match on plain equality; a blank id
    // must belong to nobody.
    PlayerProfile::SetPlayerId("");
    EXPECT_FALSE(LeaderboardItem(DocRef::Make(Json::parse(R"({"id":""})"))).IsCurrentPlayer());
}

TEST_F(LeaderboardRowsTest, TheRowsOutfitComesFromTheWardrobe)
{
    auto known = std::make_shared<Orvel::Core::BaseModel>(DocRef::Make(Json::parse(R"({"Id":"out_zen"})")));
    // The hook knows one outfit and returns an empty record for other ids, so the first row must
    // yield this very object and the second, whose id is "gone", nothing.
    ProfileServices::Get().outfitById = [known](std::string_view id) {
        return id == "out_zen" ? known : ProfileServices::Record();
    };
    const Leaderboard page = Page(R"({"lb":[{"eq":{"out":"out_zen","brd":"b1"}},{"eq":{"out":"gone"}}]})");
    EXPECT_EQ(page.Items().Item(0)->ItemOutfit(), known);
    EXPECT_EQ(page.Items().Item(0)->Equipped().BoardId(), "b1");
    EXPECT_FALSE(page.Items().Item(1)->ItemOutfit());
}

TEST_F(LeaderboardRowsTest, ThePlayersOwnRowsComeFromTheProfile)
{
    PlayerProfile::SetPlayerName("Runner");
    PlayerProfile::SetFullName("Runner#3");
    PlayerProfile::SetMaxDistance(1234);
    PlayerProfile::AddToUnlockedItems("out_zen");
    PlayerProfile::SetCurrentOutfitId("out_zen");
    PlayerProfile::AddToUnlockedItems("b7");
    PlayerProfile::SetCurrentBoardId("b7");

    const auto row = LeaderboardItem::GetCurrentPlayer();
    // The row's name is the full name with its suffix, not the bare "Runner" set beside it.
    EXPECT_EQ(row->PlayerName(), "Runner#3");
    EXPECT_EQ(row->Score(), 1234);
    EXPECT_EQ(row->Equipped().Character(), "out_zen");
    EXPECT_EQ(row->Equipped().BoardId(), "b7");
    // Comparing the whole object shows that the player's own row carries the score and no other
    // game data.
    EXPECT_EQ(row->GameDataDoc().ToJson(), Json::parse(R"({"pts":1234})"));

    const auto challenger = ChallengerItem::GetCurrentPlayer();
    EXPECT_EQ(challenger->Score(), 1234);
    // A challenger's score can be read from the row itself and from its game data, and the two
    // have to match.
    EXPECT_EQ(challenger->GameData().TotalScore(), 1234);
    EXPECT_EQ(challenger->FullName(), "Runner#3");
    EXPECT_EQ(challenger->Equipped().BoardId(), "b7");
}

TEST_F(LeaderboardRowsTest, AFreshInstallsOwnRowHasNoOutfitRatherThanABlankOne)
{
    const auto row = ChallengerItem::GetPlayer("Runner", 10, std::nullopt, std::nullopt);
    // The out member exists and holds null; an empty string here would read back as an outfit with
    // a blank id.
    EXPECT_TRUE((*row->ItemsEquipped().Find("out")).is_null());
    EXPECT_FALSE(row->Equipped().Character());
}

TEST_F(LeaderboardRowsTest, ChallengersComeLowestScoreFirst)
{
    // Here the rows are members of an object, not elements of an array. Their scores in key order
    // are 300, 100 and 200, so keeping that order would fail; sorting gives Bob, Cid, Ann. The
    // string under "d" is dropped.
    const ChallengerCollection challengers(DocRef::Make(Json::parse(R"({"challengers":{
        "a":{"nm":"Ann","sc":300,"pc":"http://pics/ann"},
        "b":{"nm":"Bob","sc":100},
        "c":{"nm":"Cid","sc":200},
        "d":"not a row"}})")));
    std::vector<std::string> names;
    for (const auto& c : challengers.ChallengerList()) {
        names.push_back(c->PlayerName().value_or("?"));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Bob", "Cid", "Ann"}));
    EXPECT_EQ(challengers.ChallengerList().back()->FBAvatarURL(), "http://pics/ann");
}

TEST_F(LeaderboardRowsTest, ChallengersInAnotherShapeGiveNoRows)
{
    // The first reply holds a usable row, but inside an array, and it is ignored just as null or a
    // missing member is.
    for (const char* result : {R"({"challengers":[{"nm":"Ann","sc":1}]})", R"({"challengers":null})", R"({})"}) {
        SCOPED_TRACE(result);
        EXPECT_TRUE(ChallengerCollection(DocRef::Make(Json::parse(result))).ChallengerList().empty());
    }
}

TEST_F(LeaderboardRowsTest, AListedPlayersPictureIsTheirOwnElseTheirFacebookOne)
{
    // The fixture does not touch the server settings, so this test resets them itself before it
    // asks for picture addresses.
    Orvel::Api::ServerSettings::ResetForTests();
    const auto players = Orvel::Api::PlayerInfo::GetPlayerItemsFromArray(Orvel::Core::ArrayRef::Make(Json::parse(
        R"([{"_id":"a","av":"http://pics/a","fbid":"9"},{"_id":"b","fbid":"12"},{"_id":"c"},"not a player"])")));
    // The string at the end of the array is skipped, which leaves three players. The first has
    // both an av and an fbid and its av wins, the second gets an address built from its fbid, and
    // the third has neither and gives an empty string.
    ASSERT_EQ(players.size(), 3u);
    EXPECT_EQ(players[0]->AvatarURL(), "http://pics/a");
    EXPECT_EQ(players[1]->AvatarURL(), "https://graph.facebook.com/12/picture");
    EXPECT_EQ(players[2]->AvatarURL(), "");
    EXPECT_EQ(players[1]->Id(), "b");
}
