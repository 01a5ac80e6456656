// Pulls the plug on the real server while clients write, again and again,
// and checks after every kill that each write the server acknowledged is in
// the store the next start opens. The kill moments come from a seeded
// generator so that a failure can be replayed.

#include <atomic>
#include <ctime>
#include <random>

#include "gameserver/SqliteStorage.h"
#include "support/ServerFixture.h"
#include "support/ServerProcess.h"

namespace gameserver_test {
namespace {

constexpr const char* kSalt = "killsalt0123456789abcde";
constexpr int kKills = 60;
constexpr int kWriters = 6;

std::string TodayKey()
{
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return text;
}

// One writer's player and the highest values the server acknowledged.
struct Writer {
    std::string id;
    std::string device;
    std::int64_t seq = 0;
    std::int64_t ackedCoins = 0;
    std::int64_t ackedPoints = 0;
};

// Writes until the server goes: odd steps the whole document (coins = step),
// even steps today's statistics (points = step). Only a complete 200 reply
// with "updated" true counts as acknowledged.
void Write(Writer& w, int port, const std::string& day, std::atomic<bool>& stop)
{
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(2, 0);
    client.set_read_timeout(5, 0);
    while (!stop) {
        const std::int64_t step = ++w.seq;
        const bool document = step % 2 == 1;
        Json payload{{"_id", w.id}, {"di", w.device}};
        std::string path;
        if (document) {
            path = "/Player/Update";
            payload["nm"] = "Kodran";
            payload["wlt"] = Json{{"coins", step}};
            payload["gd"] = Json{{"pts", 0}};
            payload["io"] = Json::array();
            payload["eq"] = Json{{"out", "o"}, {"brd", "b"}};
        } else {
            path = "/Leaderboard/UpdateStats";
            payload["gd"] = Json{{day, Json{{"pts", step}, {"dth", 1}}}};
        }
        const auto reply = SignedPost(client, path, payload, kSalt);
        if (!reply) {
            return;  // the server is gone
        }
        if ((*reply)["error"] == false && (*reply)["result"]["updated"] == true) {
            (document ? w.ackedCoins : w.ackedPoints) = step;
        }
    }
}

TEST(ServerKillSlowTest, EveryAcknowledgedWriteSurvivesAKill)
{
    const fs::path folder = FreshFolder("server-kill");
    const fs::path database = folder / "store.db";
    std::mt19937_64 rng(20240611);
    const std::string day = TodayKey();

    std::vector<Writer> writers(kWriters);
    {
        ServerProcess server;
        ASSERT_TRUE(server.Start(folder, database, kSalt));
        httplib::Client client("127.0.0.1", server.port());
        for (int i = 0; i < kWriters; ++i) {
            writers[i].device = "kill-device-" + std::to_string(i);
            auto reply = SignedPost(client, "/Player/Register", Json{{"di", writers[i].device}}, kSalt);
            ASSERT_TRUE(reply);
            writers[i].id = (*reply)["result"]["player"]["_id"].get<std::string>();
        }
        server.Kill();
    }

    int kills = 0;
    std::int64_t acknowledged = 0;
    for (int round = 0; round < kKills; ++round) {
        ServerProcess server;
        ASSERT_TRUE(server.Start(folder, database, kSalt)) << "round " << round << ": see " << folder / "server.log";
        std::atomic<bool> stop{false};
        std::vector<std::thread> threads;
        for (Writer& w : writers) {
            threads.emplace_back([&w, &server, &day, &stop] { Write(w, server.port(), day, stop); });
        }
        const int ms = std::uniform_int_distribution<int>(5, 250)(rng);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        server.Kill();
        ++kills;
        stop = true;
        for (auto& t : threads) {
            t.join();
        }

        // Opening the store is what the next start does first.
        std::string error;
        auto store = GameServer::SqliteStorage::Open(database, error, 1);
        ASSERT_TRUE(store) << "round " << round << ": " << error;
        for (const Writer& w : writers) {
            const auto player = store->LoadPlayer(w.id);
            ASSERT_TRUE(player) << "round " << round << ": player " << w.id << " is gone";
            const std::int64_t coins = player.value->doc["wlt"].value("coins", std::int64_t{0});
            EXPECT_GE(coins, w.ackedCoins) << "round " << round << " (kill after " << ms << " ms)";
            const auto days = store->LoadDays(w.id);
            ASSERT_TRUE(days);
            std::int64_t points = 0;
            for (const auto& d : *days.value) {
                points = d.day == day ? d.pts : points;
            }
            EXPECT_GE(points, w.ackedPoints) << "round " << round << " (kill after " << ms << " ms)";
            acknowledged += w.ackedCoins > 0;
        }
    }
    EXPECT_GE(kills, 50);
    // The kills must have landed among acknowledged writes, not before any.
    EXPECT_GT(acknowledged, 0);
}

TEST(ServerKillSlowTest, TheServerStopsCleanlyOnSigterm)
{
    const fs::path folder = FreshFolder("server-term");
    ServerProcess server;
    ASSERT_TRUE(server.Start(folder, folder / "store.db", kSalt));
    EXPECT_TRUE(server.Terminate());
}

}  // namespace
}  // namespace gameserver_test
