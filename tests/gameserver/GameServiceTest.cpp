/*
 * Posts JSON requests to the game service and checks both the replies and what storage holds
 * afterwards. Most tests register a device, then send the returned player id together with that
 * device's id, since the server takes changes to a player only from its own device. Replies carry
 * "error" and, depending on the call, "msg" and "result". The first group goes through the
 * endpoints; the second pins the rules for values, names and registration limits. Day statistics
 * feed the boards, while the player document keeps a best of its own.
 */
#include "gameserver/GameService.h"

#include <limits>

#include "support/ServerFixture.h"
#include "wire/ConfigDigest.h"

namespace gameserver_test {
namespace {

using GameServiceTest = ServerFixture;

TEST_F(GameServiceTest, RegistrationAnswersADocumentWithIdNameSuffixAndScore)
{
    Json reply = Post("/Player/Register", Json{{"di", "device-1"}, {"fbtk", "token"}, {"gd", Json{{"pts", 0}}}});
    ASSERT_EQ(reply["error"], false);
    Json& player = reply["result"]["player"];
    ASSERT_TRUE(player.is_object());
    EXPECT_FALSE(player["_id"].get<std::string>().empty());
    // The request carried no name, so this is the one the server gives.
    EXPECT_EQ(player["nm"], "Kodran");
    EXPECT_TRUE(player["nms"].is_number_integer());
    EXPECT_EQ(player["gd"]["pts"], 0);
    // Only "gd" was sent, yet the reply has all four parts.
    for (const char* part : {"wlt", "gd", "io", "eq"}) {
        EXPECT_TRUE(player.contains(part)) << part;
    }
    // The token was in the request, so its absence shows that the server does not echo it.
    EXPECT_FALSE(player.contains("fbtk"));
}

TEST_F(GameServiceTest, PlayersOfTheSameNameGetDistinctSuffixes)
{
    const std::string a = Register("device-a");
    const std::string b = Register("device-b");
    const auto pa = storage->LoadPlayer(a);
    const auto pb = storage->LoadPlayer(b);
    ASSERT_TRUE(pa && pb);
    // The suffix is what tells two players of one name apart.
    EXPECT_NE(pa.value->suffix, pb.value->suffix);
}

TEST_F(GameServiceTest, RegistrationWithoutADeviceIsRefused)
{
    // An empty device id counts as none.
    Json reply = Post("/Player/Register", Json{{"aid", "kodran3d"}, {"di", ""}});
    EXPECT_EQ(reply["error"], true);
}

TEST_F(GameServiceTest, UpdateAnswersTheDocumentAsTextAndNeverKeepsTheFacebookToken)
{
    const std::string id = Register("device-1");
    Json reply = UpdateDocument(id, "device-1", "Kodran", 640);
    ASSERT_EQ(reply["error"], false) << reply.dump();
    EXPECT_EQ(reply["result"]["updated"], true);
    // A full update answers the player as JSON text inside a string, so it has to be parsed a
    // second time. The name-only form of the same endpoint answers an object.
    ASSERT_TRUE(reply["result"]["player"].is_string());
    const auto doc = Engine::JsonIO::Parse(reply["result"]["player"].get<std::string>());
    ASSERT_TRUE(doc);
    EXPECT_EQ((*doc.value)["gd"]["pts"], 640);
    EXPECT_EQ((*doc.value)["eq"]["out"], "outfit_a");
    const auto stored = storage->LoadPlayer(id);
    ASSERT_TRUE(stored);
    // Searching the dumped text finds the token under any key and at any depth.
    EXPECT_EQ(Engine::JsonIO::Dump(stored.value->doc).find("secret-token"), std::string::npos);
}

TEST_F(GameServiceTest, AnUpdateOfAnotherDevicesPlayerIsRefusedAndChangesNothing)
{
    // The score is stored in two ways, by document and by day statistics, so that the end of the
    // test can show both unchanged.
    const std::string victim = Register("device-victim");
    ASSERT_EQ(UpdateDocument(victim, "device-victim", "Kodran", 900)["error"], false);
    ASSERT_EQ(UploadDay(victim, "device-victim", "20240520", 900)["error"], false);

    // Three requests follow with the right player id and the wrong device: a full document, a name
    // alone and day statistics.
    Json reply = UpdateDocument(victim, "device-attacker", "Kodran", 5, "stolen");
    EXPECT_EQ(reply["error"], true);
    // Reading a key that a non-const Json lacks yields null, so this also holds when the refusal
    // leaves "updated" out.
    EXPECT_NE(reply["result"]["updated"], true);
    Json renamed = Post("/Player/Update", Json{{"_id", victim}, {"di", "device-attacker"}, {"nm", "Thief"}});
    EXPECT_EQ(renamed["error"], true);
    Json stats = Post("/Leaderboard/UpdateStats",
                            Json{{"_id", victim}, {"di", "device-attacker"}, {"gd", Json{{"20240520", Json{{"pts", 99999}}}}}});
    EXPECT_EQ(stats["error"], true);

    const auto stored = storage->LoadPlayer(victim);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored.value->name, "Kodran");
    EXPECT_EQ(stored.value->outfit, "outfit_a");
    // This best comes from the uploaded day, the 900 in the document from the update; each is kept
    // separately.
    EXPECT_EQ(stored.value->best, 900);
    EXPECT_EQ(stored.value->doc["gd"]["pts"], 900);
}

TEST_F(GameServiceTest, ALowerScoreInALateUpdateDoesNotLowerTheBest)
{
    const std::string id = Register("device-1");
    UpdateDocument(id, "device-1", "Kodran", 700);
    Json reply = UpdateDocument(id, "device-1", "Kodran", 300);
    const auto doc = Engine::JsonIO::Parse(reply["result"]["player"].get<std::string>());
    ASSERT_TRUE(doc);
    // The stored value is the larger of the two: 300 arrives after 700, and the reply still says
    // 700.
    EXPECT_EQ((*doc.value)["gd"]["pts"], 700);
}

TEST_F(GameServiceTest, AMalformedPlayerDocumentIsRefusedWhole)
{
    const std::string id = Register("device-1");
    // Each case has one part of the wrong type: text for a number, numbers for owned items, an
    // object for an outfit id, and an array for an object.
    const Json cases[] = {
        Json{{"wlt", Json{{"coins", "lots"}}}},
        Json{{"io", Json::array({1, 2})}},
        Json{{"eq", Json{{"out", Json::object()}}}},
        Json{{"gd", Json::array()}},
    };
    for (const Json& bad : cases) {
        Json payload{{"_id", id}, {"di", "device-1"}, {"nm", "Kodran"}};
        // Merges the bad part into a request that is otherwise well formed, so the refusal has to
        // come from that part.
        payload.update(bad);
        EXPECT_EQ(Post("/Player/Update", payload)["error"], true) << bad.dump();
    }
}

TEST_F(GameServiceTest, TheNameFormAssignsTheSuffixTheCheckPromised)
{
    const std::string first = Register("device-1");
    const std::string second = Register("device-2");
    // With only a name to change, the reply holds just the name and its suffix. The first holder
    // of "Runner" gets suffix 0.
    ASSERT_EQ(Post("/Player/Update", Json{{"_id", first}, {"di", "device-1"}, {"nm", "Runner"}})["result"]["player"],
              (Json{{"nm", "Runner"}, {"nms", 0}}));

    // Differs from the first player's "Runner" in case only and still counts as taken.
    Json check = Post("/Player/CheckName", Json{{"_id", second}, {"di", "device-2"}, {"nm", "runner"}, {"nms", 1}});
    ASSERT_EQ(check["error"], false);
    EXPECT_EQ(check["msg"], "");
    EXPECT_EQ(check["result"]["available"], false);
    EXPECT_EQ(check["result"]["banned"], false);
    Json renamed = Post("/Player/Update", Json{{"_id", second}, {"di", "device-2"}, {"nm", "runner"}});
    EXPECT_EQ(renamed["result"]["updated"], true);
    // No other rename comes between the check and the update, so the suffix offered must be the
    // one assigned.
    EXPECT_EQ(renamed["result"]["player"]["nms"], check["result"]["nms"]);
    EXPECT_NE(renamed["result"]["player"]["nms"], 0);

    // Checking the name one already holds finds it free.
    Json own = Post("/Player/CheckName", Json{{"_id", first}, {"di", "device-1"}, {"nm", "Runner"}, {"nms", 1}});
    EXPECT_EQ(own["result"]["available"], true);
}

TEST_F(GameServiceTest, ABannedOrUnusableNameIsReportedWithAMessageNotAnError)
{
    const std::string id = Register("device-1");
    // A name with a longer run of letters around a word, one with a '#', an empty one and one that
    // starts with a space.
    for (const char* name : {"myBadWordname", "Run#3", "", " padded"}) {
        Json check = Post("/Player/CheckName", Json{{"_id", id}, {"di", "device-1"}, {"nm", name}, {"nms", 1}});
        // The request itself succeeds; the verdict is in "banned", with the explanation in "msg".
        EXPECT_EQ(check["error"], false) << name;
        EXPECT_EQ(check["result"]["banned"], true) << name;
        EXPECT_EQ(check["result"]["available"], false) << name;
        EXPECT_FALSE(check["msg"].get<std::string>().empty()) << name;
    }
}

// The client would take "updated" for its new name being kept: a refusal
// says what it refused, and the stored document stays whole.
TEST_F(GameServiceTest, ADocumentUpdateWithARefusedNameIsRefusedSayingWhy)
{
    const std::string id = Register("device-1");
    ASSERT_EQ(UpdateDocument(id, "device-1", "Kodran", 300)["error"], false);
    Json reply = UpdateDocument(id, "device-1", "Bad#Name", 450);
    EXPECT_EQ(reply["error"], true);
    EXPECT_NE(reply["result"]["updated"], true);
    // The message has to name the refused member by its key in the request.
    EXPECT_NE(reply["msg"].get<std::string>().find("nm"), std::string::npos) << reply.dump();
    const auto stored = storage->LoadPlayer(id);
    EXPECT_EQ(stored.value->name, "Kodran");
    // The 450 that came with the bad name is not stored either: an update is taken whole or not at
    // all.
    EXPECT_EQ(stored.value->doc["gd"]["pts"], 300);

    // The name a player already holds is no change, whatever rules came later.
    EXPECT_EQ(UpdateDocument(id, "device-1", "Kodran", 500)["result"]["updated"], true);
}

TEST_F(GameServiceTest, BoardRowsCarryTheRealIdOnlyForTheRequestersOwnRow)
{
    const std::string me = Register("device-me");
    const std::string other = Register("device-other");
    UpdateDocument(me, "device-me", "Kodran", 100);
    UpdateDocument(other, "device-other", "Kodran", 200);
    // The two scores fall on neighbouring days of the same week, so both players appear on the
    // weekly board as well as the global one.
    Post("/Leaderboard/UpdateStats", Json{{"_id", me}, {"di", "device-me"}, {"gd", Json{{"20240520", Json{{"pts", 100}}}}}});
    Post("/Leaderboard/UpdateStats",
         Json{{"_id", other}, {"di", "device-other"}, {"gd", Json{{"20240519", Json{{"pts", 200}}}}}});

    for (const char* board : {"/Leaderboard/Global", "/Leaderboard/Weekly"}) {
        Json reply = Post(board, Json{{"_id", me}, {"di", "device-me"}, {"pg", 1}, {"rp", 50}});
        ASSERT_EQ(reply["error"], false) << board;
        Json& lb = reply["result"]["lb"];
        ASSERT_EQ(lb.size(), 2u) << board;
        // Rows come highest score first: the other player's 200 is row 0 and the requester's 100
        // is row 1.
        EXPECT_EQ(lb[0]["gd"]["pts"], 200) << board;
        // The member stays in the row but is empty, so another player's id does not reach the
        // client.
        EXPECT_EQ(lb[0]["id"], "") << board;
        EXPECT_EQ(lb[1]["id"], me) << board;
        // A row carries no rank of its own; its place in the list is what the client gets.
        EXPECT_FALSE(lb[0].contains("rank"));
        for (const char* member : {"nm", "nms", "gd", "eq", "fbid", "id"}) {
            EXPECT_TRUE(lb[0].contains(member)) << member;
        }
        EXPECT_EQ(reply["result"]["pg"], 1);
        EXPECT_EQ(reply["result"]["rp"], 50);
    }
    Json friends = Post("/Leaderboard/Friends", Json{{"_id", me}, {"di", "device-me"}, {"pg", 1}, {"rp", 50}});
    // With no friends given, the requester is still listed.
    ASSERT_EQ(friends["result"]["lb"].size(), 1u);
    EXPECT_EQ(friends["result"]["lb"][0]["id"], me);
}

TEST_F(GameServiceTest, TheWeeklyBoardLeavesOutDaysBeforeTheWeek)
{
    const std::string id = Register("device-1");
    // One upload may bring several days. Here the 10th lies before the week and the 18th within
    // it.
    Post("/Leaderboard/UpdateStats",
         Json{{"_id", id}, {"di", "device-1"}, {"gd", Json{{"20240510", Json{{"pts", 900}}}, {"20240518", Json{{"pts", 50}}}}}});
    Json weekly = Post("/Leaderboard/Weekly", Json{{"_id", id}, {"di", "device-1"}, {"pg", 1}, {"rp", 50}});
    ASSERT_EQ(weekly["result"]["lb"].size(), 1u);
    // Neither 900 nor the sum of 950: the older day takes no part in the weekly score.
    EXPECT_EQ(weekly["result"]["lb"][0]["gd"]["pts"], 50);
    Json daily = Post("/Leaderboard/Daily", Json{{"_id", id}, {"di", "device-1"}, {"pg", 1}, {"rp", 50}});
    // Neither uploaded day is the current one, so the daily board has no row for this player.
    EXPECT_TRUE(daily["result"]["lb"].empty());
}

TEST_F(GameServiceTest, StatisticsWithABadDayKeyAreRefused)
{
    const std::string id = Register("device-1");
    // A day key with dashes, a day that is a number instead of an object, and an array in place of
    // the days. In a braced Json, pairs that start with a string make an object, which is why the
    // array is spelled out.
    for (const Json& gd : {Json{{"2024-05-20", Json{{"pts", 1}}}}, Json{{"20240520", 5}}, Json::array()}) {
        EXPECT_EQ(Post("/Leaderboard/UpdateStats", Json{{"_id", id}, {"di", "device-1"}, {"gd", gd}})["error"], true)
            << gd.dump();
    }
}

TEST_F(GameServiceTest, ChallengersAreThePlayersJustAboveWithoutTheirIds)
{
    const std::string me = Register("device-me");
    UploadDay(me, "device-me", "20240520", 500);
    std::vector<std::string> others;
    for (int i = 0; i < 3; ++i) {
        others.push_back(Register("device-" + std::to_string(i)));
        // Only 600 lies above the requester's 500. The player with an equal 500 is not a
        // challenger, so one row is expected.
        UploadDay(others.back(), "device-" + std::to_string(i), "20240520", 400 + 100 * i);  // 400, 500, 600
    }
    Json reply = Post("/GameSession/GetChallengers", Json{{"_id", me}, {"di", "device-me"}});
    ASSERT_EQ(reply["error"], false);
    Json& challengers = reply["result"]["challengers"];
    ASSERT_EQ(challengers.size(), 1u);
    Json& row = challengers.begin().value();
    EXPECT_EQ(row["sc"], 600);
    for (const char* member : {"nm", "nms", "sc", "gd", "eq", "pc"}) {
        EXPECT_TRUE(row.contains(member)) << member;
    }
    // Searching the whole reply as text catches an id used as a key as well as one used as a
    // value.
    const std::string text = reply.dump();
    for (const std::string& id : others) {
        EXPECT_EQ(text.find(id), std::string::npos);
    }
}

TEST_F(GameServiceTest, StatusListsEveryServedFileWithTheDigestOfItsDataMember)
{
    Json reply = Post("/Data/Status", Json{{"aid", "kodran3d"}, {"av", "1.02"}, {"api", "1.0"}});
    ASSERT_EQ(reply["error"], false);
    Json& result = reply["result"];
    const Json* store = files.Document("gameelement");
    ASSERT_NE(store, nullptr);
    // The digest covers the member named after the file, not the document around it.
    EXPECT_EQ(result["gameelement"], Orvel::Wire::ConfigDigest((*store)["gameelement"]));
    const Json* me = files.Document("me");
    ASSERT_NE(me, nullptr);
    // This file is listed under a key with a version after the colon, while the document and its
    // member are called plain "me".
    EXPECT_EQ(result["me:1.01"], Orvel::Wire::ConfigDigest((*me)["me"]));
    // A file the server does not have is left out of the list instead of being given an empty
    // digest.
    for (const std::string& missing : files.Missing()) {
        EXPECT_FALSE(result.contains(missing)) << missing;
    }
}

TEST_F(GameServiceTest, SyncAnswersTheWholeFileOrAFailureForAKeyOutsideTheTable)
{
    Json reply = Post("/Data/Sync", Json{{"tp", "pickups"}, {"lbl", "1.0"}, {"si", nullptr}});
    ASSERT_EQ(reply["error"], false);
    EXPECT_TRUE(reply["result"].contains("pickups"));
    // Text shaped like a path is refused in the same way as a plain word that is not in the table.
    for (const char* key : {"../../etc/passwd", "script", "bikes"}) {
        EXPECT_EQ(Post("/Data/Sync", Json{{"tp", key}})["error"], true) << key;
    }
}

TEST_F(GameServiceTest, TimeVersionAndUnknownEndpoints)
{
    // The service reads the fixture's clock, so the time can be compared exactly.
    EXPECT_EQ(service->GetTime().Document()["result"]["sts"], kNow);
    EXPECT_EQ(service->Version().Document()["result"]["vr"], "1.02");
    // An unknown endpoint gets an ordinary reply with the error set.
    EXPECT_EQ(Post("/Achievements/Update", Json::object())["error"], true);
}

TEST_F(GameServiceTest, EventsThatHaveEndedAreNotOffered)
{
    // The first event ended 100 seconds ago, the second has yet to start and the third is running.
    // The last two are offered, the running one first although it was stored last.
    storage->PutEvent({"past", kNow - 200, kNow - 100, Json{{"_id", "past"}}});
    storage->PutEvent({"later", kNow + 500, kNow + 900, Json{{"_id", "later"}}});
    storage->PutEvent({"now", kNow - 10, kNow + 100, Json{{"_id", "now"}}});
    Json reply = Post("/Event/GetNextEvents", Json{{"pid", ""}, {"ct", 50}});
    ASSERT_EQ(reply["error"], false);
    Json& events = reply["result"]["events"];
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["_id"], "now");
    EXPECT_EQ(events[1]["_id"], "later");
}

}  // namespace
}  // namespace gameserver_test

namespace gameserver_test {
namespace {

using GameServiceRulesTest = ServerFixture;

// Meant for replies to a full document update, where the player is JSON text. The parsed value is
// dereferenced without a check, so assert that the update succeeded before calling this.
Json Document(const Json& reply) { return *Engine::JsonIO::Parse(reply["result"]["player"].get<std::string>()).value; }

// The document's "pts" is the best run distance, which the game raises its
// own from; the boards rank the best run score that day statistics bring.
TEST_F(GameServiceRulesTest, TheDocumentKeepsTheBestDistanceAndTheBoardsTheBestScore)
{
    const std::string id = Register("device-1");
    // 66 and 87 differ so that a value ending up in the wrong place would show.
    ASSERT_EQ(UpdateDocument(id, "device-1", "Kodran", 66)["error"], false);
    ASSERT_EQ(UploadDay(id, "device-1", "20240520", 87)["error"], false);

    // Sends the same distance again after the day's 87: the document must still say 66, not the
    // higher run score.
    const Json reply = UpdateDocument(id, "device-1", "Kodran", 66);
    ASSERT_EQ(reply["result"]["updated"], true) << reply.dump();
    EXPECT_EQ(Document(reply)["gd"]["pts"], 66);
    EXPECT_EQ(Post("/Player/Get", Json{{"_id", id}, {"di", "device-1"}})["result"]["player"]["gd"]["pts"], 66);
    const Json board = Post("/Leaderboard/Global", Json{{"_id", id}, {"di", "device-1"}, {"pg", 1}, {"rp", 50}});
    ASSERT_EQ(board["result"]["lb"].size(), 1u);
    EXPECT_EQ(board["result"]["lb"][0]["gd"]["pts"], 87);
}

TEST_F(GameServiceRulesTest, NeitherARegistrationNorADocumentPutsAScoreOnTheBoards)
{
    const Json registered = Post("/Player/Register", Json{{"di", "device-1"}, {"gd", Json{{"pts", 5000}}}});
    ASSERT_EQ(registered["error"], false) << registered.dump();
    // The 5000 sent at registration is not taken over; a new player starts at 0.
    EXPECT_EQ(registered["result"]["player"]["gd"]["pts"], 0);
    const std::string id = registered["result"]["player"]["_id"].get<std::string>();
    // The update is accepted, so what follows tests the boards and not a refusal.
    ASSERT_EQ(UpdateDocument(id, "device-1", "Kodran", 9000)["result"]["updated"], true);

    const std::string other = Register("device-2");
    const Json board = Post("/Leaderboard/Global", Json{{"_id", other}, {"di", "device-2"}, {"pg", 1}, {"rp", 50}});
    // Rows with a score of 0 are allowed, and so is an empty board; neither 5000 nor 9000 may
    // appear.
    for (const Json& row : board["result"]["lb"]) {
        EXPECT_EQ(row["gd"]["pts"], 0) << board.dump();
    }
    const Json challengers = Post("/GameSession/GetChallengers", Json{{"_id", other}, {"di", "device-2"}});
    EXPECT_TRUE(challengers["result"]["challengers"].empty()) << challengers.dump();
}

// Every copy of the game holds the salt, so anyone can sign these.
TEST_F(GameServiceRulesTest, ValuesOutsideTheGamesTypesAndRangesAreRefusedNamingTheMember)
{
    const std::string id = Register("device-1");
    ASSERT_EQ(UpdateDocument(id, "device-1", "Kodran", 120)["error"], false);
    const std::string before = Engine::JsonIO::Dump(storage->LoadPlayer(id).value->doc);
    // All 64 bits set, 18446744073709551615: above the signed 64-bit range, and it would turn into
    // -1 if converted to a signed value of that size.
    const std::uint64_t all64 = ~std::uint64_t{0};
    // The last field is the path the refusal must name, with dots between levels and the index for
    // an array entry: "io.0.x" is member x of the first owned item.
    const struct {
        const char* part;
        Json value;
        const char* member;
    } cases[] = {
        {"wlt", Json{{"coins", -5}}, "wlt.coins"},
        {"wlt", Json{{"coins", all64}}, "wlt.coins"},
        {"wlt", Json{{"coins", "10"}}, "wlt.coins"},
        {"wlt", Json{{"gems", 1}}, "wlt.gems"},
        // What an integer past 64 bits parses to.
        {"gd", Json{{"pts", 1.8446744073709552e19}}, "gd.pts"},
        {"gd", Json{{"pts", settings.maxScore + 1}}, "gd.pts"},
        {"gd", Json{{"dth", 1.5}}, "gd.dth"},
        {"gd", Json{{"group_id", 10}}, "gd.group_id"},
        {"gd", Json{{"cheat", 1}}, "gd.cheat"},
        {"gd", Json{{"rf", 5}}, "gd.rf"},
        {"io", Json::array({Json{{"id", "board_a"}, {"tp", "board"}, {"ets", -1}, {"x", 1}}}), "io.0.x"},
        {"io", Json::array({Json{{"id", std::string(256, 'a')}, {"tp", "board"}}}), "io.0.id"},
        {"io", Json::array({Json{{"tp", "board"}}}), "io.0.id"},
        {"eq", Json{{"out", std::string(256, 'o')}}, "eq.out"},
        {"eq", Json{{"out", "outfit a"}}, "eq.out"},
        {"eq", Json{{"hat", "h"}}, "eq.hat"},
        {"fbid", "see my channel", "fbid"},
        {"em", "no address", "em"},
    };
    for (const auto& c : cases) {
        // A complete and valid update, rebuilt for each case and then given one bad part, so
        // nothing else can cause the refusal.
        Json payload{{"_id", id},
                     {"di", "device-1"},
                     {"nm", "Kodran"},
                     {"wlt", Json{{"coins", 10}}},
                     {"gd", Json{{"pts", 130}}},
                     {"io", Json::array()},
                     {"eq", Json{{"out", "outfit_a"}, {"brd", "board_a"}}}};
        payload[c.part] = c.value;
        const Json reply = Post("/Player/Update", payload);
        EXPECT_EQ(reply["error"], true) << c.member;
        // Matching the path shows that the refusal is for the intended member and not for some
        // other reason.
        EXPECT_NE(reply["msg"].get<std::string>().find(c.member), std::string::npos) << reply.dump();
    }
    // The payloads also carried good values, such as 130 points against the stored 120. An
    // identical document shows that no part of a refused update was kept.
    EXPECT_EQ(Engine::JsonIO::Dump(storage->LoadPlayer(id).value->doc), before);
}

TEST_F(GameServiceRulesTest, DayStatisticsOutsideTheRangesAreRefusedAndReachNoBoard)
{
    const std::string id = Register("device-1");
    // Scores beyond the top, below zero and of the wrong type, then a good score next to an
    // unknown member.
    const Json cases[] = {
        Json{{"pts", std::numeric_limits<std::int64_t>::max()}},
        Json{{"pts", settings.maxScore + 1}},
        Json{{"pts", -1}},
        Json{{"pts", "500"}},
        Json{{"pts", 500}, {"bonus", 1}},
    };
    for (const Json& day : cases) {
        const Json reply =
            Post("/Leaderboard/UpdateStats", Json{{"_id", id}, {"di", "device-1"}, {"gd", Json{{"20240520", day}}}});
        EXPECT_EQ(reply["error"], true) << day.dump();
        // The trailing dot matters: the message must go on to name a member of that day, not just
        // the day.
        EXPECT_NE(reply["msg"].get<std::string>().find("gd.20240520."), std::string::npos) << reply.dump();
    }
    // Both the list of days and the player's best are checked, as either could bring a refused
    // score to a board.
    EXPECT_TRUE(storage->LoadDays(id).value->empty());
    EXPECT_EQ(storage->LoadPlayer(id).value->best, 0);
    // The game's own day, with the default members, is taken.
    Json day = Json{{"pts", settings.maxScore}, {"rf", ""}, {"v_start", 0}, {"group_id", 0}, {"dth", 2}};
    // The score here is exactly maxScore, so the limit itself is allowed and maxScore + 1, refused
    // above, is the first value past it.
    EXPECT_EQ(Post("/Leaderboard/UpdateStats", Json{{"_id", id}, {"di", "device-1"}, {"gd", Json{{"20240520", day}}}})
                  ["result"]["updated"],
              true);
}

TEST_F(GameServiceRulesTest, ARegistrationWithValuesOutsideTheRangesStoresNothing)
{
    // A text score, an unknown member, a link as a Facebook id, a space in the device id and a
    // 40-character "dt".
    const Json cases[] = {
        Json{{"di", "device-1"}, {"gd", Json{{"pts", "lots"}}}},
        Json{{"di", "device-1"}, {"gd", Json{{"extra", 1}}}},
        Json{{"di", "device-1"}, {"fbid", "https://example.invalid/me"}},
        Json{{"di", "device 1"}},
        Json{{"di", "device-1"}, {"dt", std::string(40, 'a')}},
    };
    for (const Json& payload : cases) {
        const Json reply = Post("/Player/Register", payload);
        EXPECT_EQ(reply["error"], true) << payload.dump();
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with "Refused ".
        EXPECT_EQ(reply["msg"].get<std::string>().rfind("Refused ", 0), 0u) << reply.dump();
    }
    // Players with a score of 0 are listed here too, so an empty result means that no player was
    // stored.
    EXPECT_TRUE(storage->TopAllTime(0, 10).value->empty());
}

TEST_F(GameServiceRulesTest, NamesThatHideOrTurnTheirTextAreRefusedEverywhere)
{
    const std::string id = Register("device-1");
    // The \x escapes write single bytes, which lets the list hold broken UTF-8: a lead byte with
    // nothing after it, and a three-byte form of a character that needs one.
    const char* hidden[] = {
        "Run\u202Eer",   // right-to-left override
        "Run\u2066ner",  // left-to-right isolate
        "\u200BRunner",  // zero-width space
        "Run\u00ADner",  // soft hyphen
        "Run\u00A0ner",  // no-break space
        "\u3164",        // a filler that draws nothing
        "Run\x07",       // bell
        "Run\xC2\x85",   // next line, a C1 control
        "Run\xC3",       // cut UTF-8
        "Run\xE0\x80\xAF",  // an overlong '/'
        "Run\U000E0041",    // a tag character
    };
    for (const char* name : hidden) {
        // Each name is tried in three ways. The check reports it as banned, while the name-only
        // and the full update both fail with an error.
        const Json check = Post("/Player/CheckName", Json{{"_id", id}, {"di", "device-1"}, {"nm", name}, {"nms", 1}});
        EXPECT_EQ(check["result"]["banned"], true) << name;
        EXPECT_FALSE(check["msg"].get<std::string>().empty()) << name;
        EXPECT_EQ(Post("/Player/Update", Json{{"_id", id}, {"di", "device-1"}, {"nm", name}})["error"], true) << name;
        EXPECT_EQ(UpdateDocument(id, "device-1", name, 10)["error"], true) << name;
    }
    EXPECT_EQ(storage->LoadPlayer(id).value->name, "Kodran");
    // An accented letter, a space inside the name and non-Latin letters are all fine, so the rule
    // is not simply ASCII only. Each rename starts from the name set before it.
    for (const char* name : {"R\u00E9nner", "Runner 2", "\u8D70\u308B\u4EBA"}) {
        const Json renamed = Post("/Player/Update", Json{{"_id", id}, {"di", "device-1"}, {"nm", name}});
        EXPECT_EQ(renamed["result"]["updated"], true) << name;
    }
}

// Follows two counters, one per device and one per address, through a row of registrations, then
// moves the clock past the window.
TEST_F(GameServiceRulesTest, RegistrationsAreBoundedPerDeviceAndPerAddressWithinTheWindow)
{
    settings.registrationsPerDevice = 2;
    settings.registrationsPerAddress = 3;
    settings.registrationWindowSeconds = 3600;
    // Built anew over the same storage with the lowered limits. The lambda reads the fixture's now
    // at each call, so changing now moves the service's clock.
    service = std::make_unique<GameServer::GameService>(*storage, Files(), settings, [this] { return now; });
    // Calls the service directly in order to choose the address a request comes from.
    auto registerFrom = [&](const std::string& device, const std::string& address) {
        return service->Post("/Player/Register", Json{{"di", device}}, address).Document();
    };
    EXPECT_EQ(registerFrom("replayed", "10.0.0.1")["error"], false);
    EXPECT_EQ(registerFrom("replayed", "10.0.0.1")["error"], false);
    // The device's third try meets its limit of 2, while the address has used 2 of its 3.
    const Json device = registerFrom("replayed", "10.0.0.1");
    EXPECT_EQ(device["error"], true);
    EXPECT_NE(device["msg"].get<std::string>().find("device"), std::string::npos) << device.dump();
    // Takes the address to 3. It would fail if the refused try before it had been counted against
    // the address.
    EXPECT_EQ(registerFrom("second", "10.0.0.1")["error"], false);
    // A new device, so only the address limit can refuse it.
    const Json address = registerFrom("third", "10.0.0.1");
    EXPECT_EQ(address["error"], true);
    EXPECT_NE(address["msg"].get<std::string>().find("address"), std::string::npos) << address.dump();
    // The same device gets in from another address, so its refused try was not held against it.
    EXPECT_EQ(registerFrom("third", "10.0.0.2")["error"], false);
    // Two from "replayed", one from "second" and one from "third"; the two refusals stored
    // nothing.
    EXPECT_EQ(storage->TopAllTime(0, 10).value->size(), 4u);

    // One second more than the 3600 of the window, so the earlier registrations no longer count
    // for the device or for the address.
    now += 3601;
    EXPECT_EQ(registerFrom("replayed", "10.0.0.1")["error"], false);
}

}  // namespace
}  // namespace gameserver_test
