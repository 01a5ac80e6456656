// The game against its own companion server, both as real processes on the
// loopback: a first launch registers, uploads the player document and takes
// the server's changed files into its cache; a finished run's score reaches
// the day's board and comes back in the weekly page; a server that lost its
// store gets the player back, registered again with the device's best.

#include "e2e/SaveFiles.h"
#include "e2e/support/GameDriver.h"
#include "gameserver/support/ServerProcess.h"

#include "platform/json/Json.h"
#include "wire/ApiSchema.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Engine::Json;

constexpr const char* kSalt = "e2e-salt-4f1c9a";
constexpr const char* kServedName = "First run, as the server tells it";

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The server's copy of the game's files, with the first mission renamed.
fs::path ServedData(const fs::path& folder)
{
    const fs::path data = folder / "data";
    fs::remove_all(data);
    fs::copy(KODRAN_DATA_DIR, data, fs::copy_options::recursive);
    auto parsed = Engine::JsonIO::ParseFile(data / "jsons/luamission.json");
    EXPECT_TRUE(parsed) << parsed.error;
    Json doc = parsed ? *parsed.value : Json::object();
    doc["luamission"][0]["missions"][0]["nm"] = kServedName;
    std::ofstream(data / "jsons/luamission.json") << Engine::JsonIO::Dump(doc);
    return data;
}

class GameServerSlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = e2e::FreshHome("game-server");
        ASSERT_TRUE(server.Start(home, home / "server.db", kSalt, ServedData(home))) << ReadAll(home / "server.log");
        url = "http://127.0.0.1:" + std::to_string(server.port());
        // The salt reaches the game the way a launch gets it: never as a flag.
        ::setenv("KODRAN_SERVER_SALT", kSalt, 1);
    }
    void TearDown() override { ::unsetenv("KODRAN_SERVER_SALT"); }

    e2e::GameSession Play(const fs::path& gameHome, int frames)
    {
        return e2e::PlayGame({.home = gameHome,
                              .frames = frames,
                              .extra = {"--server", url, "--no-revive"}});
    }

    std::optional<Json> Signed(std::string_view path, Json payload)
    {
        httplib::Client client("127.0.0.1", server.port());
        client.set_read_timeout(10, 0);
        payload["aid"] = "kodran3d";
        payload["av"] = "1.02";
        payload["api"] = "1.0";
        return gameserver_test::SignedPost(client, std::string(path), payload, kSalt);
    }

    fs::path home;
    gameserver_test::ServerProcess server;
    std::string url;
};

TEST_F(GameServerSlowTest, AFirstLaunchRegistersSyncsTheChangedFilesAndItsRunReachesTheWeeklyBoard)
{
    const fs::path gameHome = home / "game";
    fs::create_directories(gameHome);
    const e2e::GameSession session = Play(gameHome, 1300 + e2e::kAutoplayLeadFrames);
    ASSERT_TRUE(session.exitedCleanly()) << session.log;
    ASSERT_TRUE(session.report) << session.reportError;
    // The salt is a secret: it never shows in the game's output.
    EXPECT_EQ(session.log.find(kSalt), std::string::npos);

    // The changed file came down whole; the unchanged ones were left alone.
    const fs::path cache = gameHome / "data";
    const std::string mission = ReadAll(cache / "jsons/luamission");
    EXPECT_NE(mission.find(kServedName), std::string::npos) << mission.substr(0, 200);
    EXPECT_FALSE(fs::exists(cache / "jsons/store"));
    EXPECT_FALSE(fs::exists(cache / "Levels/itemPatterns_v0"));

    // Registered, with the document the game uploaded after its registration.
    const auto board = Signed(Orvel::Api::EndPointPaths::LeaderboardGlobal, Json{{"pg", 1}, {"rp", 50}});
    ASSERT_TRUE(board);
    ASSERT_EQ((*board)["error"], false) << board->dump();
    ASSERT_EQ((*board)["result"]["lb"].size(), 1u) << board->dump();

    // The run's score, uploaded at its end as the day's best, on the weekly page.
    ASSERT_TRUE(session.report->runs);
    ASSERT_GE(session.report->runs->ended, 1) << "no run ended: nothing to upload";
    const auto weekly = Signed(Orvel::Api::EndPointPaths::LeaderboardWeekly, Json{{"pg", 1}, {"rp", 50}});
    ASSERT_TRUE(weekly);
    ASSERT_EQ((*weekly)["error"], false) << weekly->dump();
    const Json& rows = (*weekly)["result"]["lb"];
    ASSERT_EQ(rows.size(), 1u) << weekly->dump();
    EXPECT_GT(rows[0]["gd"]["pts"].get<std::int64_t>(), 0) << weekly->dump();

    // A second launch finds its copy in step: nothing more comes down, and the
    // cached mission still wins over the built-in one.
    fs::remove(cache / "jsons/luamission.tmp");
    const auto before = fs::last_write_time(cache / "jsons/luamission");
    const e2e::GameSession again = Play(gameHome, 200);
    ASSERT_TRUE(again.exitedCleanly()) << again.log;
    EXPECT_EQ(fs::last_write_time(cache / "jsons/luamission"), before);
    EXPECT_FALSE(fs::exists(cache / "jsons/store"));
}

// A server whose store was reset no longer knows the player: the next launch
// registers again, and the new player starts from the device's best distance.
TEST_F(GameServerSlowTest, APlayerTheServerForgotIsRegisteredAgainWithTheDevicesBest)
{
    const fs::path gameHome = home / "forgotten";
    fs::create_directories(gameHome);
    const e2e::GameSession first = Play(gameHome, 1300 + e2e::kAutoplayLeadFrames);
    ASSERT_TRUE(first.exitedCleanly()) << first.log;
    // The save as the next launch reads it; its digest is not what matters here.
    const auto saved = [&gameHome] { return e2e::ReadSave(e2e::SavePath(gameHome), e2e::DeviceId(gameHome)).doc; };
    const Json before = saved();
    const std::string firstId = before.value("player_id", "");
    const std::int64_t best = e2e::Counter(before, "maxdist");
    ASSERT_FALSE(firstId.empty());
    ASSERT_GT(best, 0) << "no run reached a distance";

    // The same game, a server with an empty store.
    server.Kill();
    ASSERT_TRUE(server.Start(home, home / "reset.db", kSalt, ServedData(home))) << ReadAll(home / "server.log");
    url = "http://127.0.0.1:" + std::to_string(server.port());
    const e2e::GameSession again = Play(gameHome, 300);
    ASSERT_TRUE(again.exitedCleanly()) << again.log;
    EXPECT_NE(again.log.find("registering again"), std::string::npos) << again.log;
    const std::string secondId = saved().value("player_id", "");
    EXPECT_FALSE(secondId.empty());
    EXPECT_NE(secondId, firstId);

    // One new player, whose document starts from the device's best distance
    // (the boards rank day scores, which start afresh).
    const auto board = Signed(Orvel::Api::EndPointPaths::LeaderboardGlobal, Json{{"pg", 1}, {"rp", 50}});
    ASSERT_TRUE(board);
    ASSERT_EQ((*board)["error"], false) << board->dump();
    ASSERT_EQ((*board)["result"]["lb"].size(), 1u) << board->dump();
    const auto player = Signed(Orvel::Api::EndPointPaths::PlayerGetPlayer,
                               Json{{"_id", secondId}, {"di", e2e::DeviceId(gameHome)}});
    ASSERT_TRUE(player);
    ASSERT_EQ((*player)["error"], false) << player->dump();
    const Json& stored = (*player)["result"]["player"];
    const Json doc = stored.is_string() ? *Engine::JsonIO::Parse(stored.get<std::string>()).value : stored;
    EXPECT_EQ(doc["gd"]["pts"].get<std::int64_t>(), best) << player->dump();
}

TEST_F(GameServerSlowTest, WithTheServerGoneTheGamePlaysOnOffline)
{
    server.Kill();
    const fs::path gameHome = home / "offline";
    fs::create_directories(gameHome);
    const e2e::GameSession session = Play(gameHome, 600 + e2e::kAutoplayLeadFrames);
    ASSERT_TRUE(session.exitedCleanly()) << session.log;
    ASSERT_TRUE(session.report) << session.reportError;
    EXPECT_FALSE(fs::exists(gameHome / "data/jsons/luamission"));
    ASSERT_TRUE(session.report->runs);
    EXPECT_GE(session.report->runs->started, 1);
}

}  // namespace
