// The real kodran-server on a free loopback port, under the load and the
// abuse a tester with a client of their own brings: kept-alive connections,
// a burst of connections, slow and idle clients, a stop with clients still
// connected, replayed registrations, a player who never stops asking, values
// past every range, and settings that must not let it start.

#include <atomic>
#include <fstream>
#include <sstream>

#include <fcntl.h>

#include "gameserver/SqliteStorage.h"
#include "support/RawClient.h"
#include "support/ServerFixture.h"
#include "support/ServerProcess.h"
#include "wire/Payload.h"
#include "wire/Signature.h"
#include "wire/SignedBody.h"

namespace gameserver_test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kSalt = "procsalt0123456789abcde";

// A file that cannot be opened gives an empty string, so this can be used in a failure message
// without a check.
std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Drives the server as a separate process, through its port, its flags, signals and its files.
// SetUp only prepares the folder; each test calls Start itself with the flags it needs, and the
// store is opened from here only once the server has ended.
class ServerProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = FreshFolder("server-process");
        // No game files: the tests here never sync one, and the start is quicker.
        fs::create_directories(folder / "data");
    }

    void Start(const std::vector<std::string>& flags = {})
    {
        ASSERT_TRUE(server.Start(folder, folder / "store.db", kSalt, folder / "data", flags))
            << ReadAll(folder / "server.log");
    }

    // Empty when no usable reply came, which keeps a lost connection apart from a refusal; a
    // refusal is a reply whose "error" is true.
    std::optional<Json> Signed(const std::string& path, const Json& payload)
    {
        httplib::Client client("127.0.0.1", server.port());
        client.set_read_timeout(5, 0);
        return SignedPost(client, path, payload, kSalt);
    }

    // The registered player's id, or empty.
    std::string Register(const std::string& device)
    {
        const auto reply = Signed("/Player/Register", Json{{"di", device}, {"gd", Json{{"pts", 0}}}});
        return reply && (*reply)["error"] == false ? (*reply)["result"]["player"]["_id"].get<std::string>() : "";
    }

    fs::path folder;
    ServerProcess server;
};

TEST_F(ServerProcessTest, AKeptAliveConnectionCarriesRequestsUntilItsSettingSaysClose)
{
    const struct {
        std::vector<std::string> flags;
        int requests;
        int closedBy;  // the answer that closes, or 0 for none
    } cases[] = {{{}, 20, 0}, {{"--keep-alive-requests", "3"}, 3, 3}};
    for (const auto& c : cases) {
        Start(c.flags);
        RawClient client(server.port());
        for (int i = 1; i <= c.requests; ++i) {
            ASSERT_TRUE(client.Send(GetText("/Util/GetTime"))) << i;
            const std::string answer = client.ReadAnswer();
            ASSERT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << "answer " << i << ": " << answer;
            // Checked on every answer, so closing too early fails as well as closing too late.
            // Requests count from 1, so a closedBy of 0 matches none of them.
            EXPECT_EQ(answer.find("Connection: close") != std::string::npos, i == c.closedBy) << "answer " << i;
        }
        // Where a close is expected the wait may be generous, as it ends with the close. Where
        // none is expected the whole wait is spent, so it is short.
        EXPECT_EQ(client.ClosedWithin(c.closedBy ? 5s : 200ms), c.closedBy != 0);
        server.Kill();
    }
}

// Held still, the server accepts nothing; the kernel's queue alone decides
// how many connections wait for it rather than retrying a second later.
TEST_F(ServerProcessTest, TheListenQueueHoldsABurstOfConnections)
{
    Start();
    // The process is frozen but its listening socket remains, so the kernel goes on completing
    // handshakes until the queue is full.
    server.Signal(SIGSTOP);
    constexpr int kBurst = 100;
    std::vector<int> sockets;
    for (int i = 0; i < kBurst; ++i) {
        // Non-blocking, so that connect returns at once and all 100 attempts are under way
        // together. Its result is not needed; the loop below finds out how each one ended.
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(server.port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        sockets.push_back(fd);
    }
    int established = 0;
    // Shorter than the one second after which a dropped attempt is retried, so a connection that
    // found the queue full cannot be counted late.
    const auto deadline = std::chrono::steady_clock::now() + 500ms;
    std::vector<bool> done(kBurst, false);
    while (established < kBurst && std::chrono::steady_clock::now() < deadline) {
        for (int i = 0; i < kBurst; ++i) {
            pollfd p{sockets[i], POLLOUT, 0};
            int error = 0;
            socklen_t length = sizeof error;
            // A socket turns writable when its connect fails as well as when it succeeds, so
            // SO_ERROR has to be 0 too. done keeps a connection from being counted on every pass.
            if (!done[i] && ::poll(&p, 1, 0) == 1 &&
                ::getsockopt(sockets[i], SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0) {
                done[i] = true;
                ++established;
            }
        }
        std::this_thread::sleep_for(5ms);
    }
    // The server is woken before the result is judged, so it is running again however the test
    // ends.
    server.Signal(SIGCONT);
    for (int fd : sockets) {
        ::close(fd);
    }
    EXPECT_EQ(established, kBurst);
}

TEST_F(ServerProcessTest, TricklingAndIdleClientsHoldNoWorkerAndAreClosedAtTheirDeadlines)
{
    Start({"--threads", "2", "--request-timeout-ms", "500", "--idle-timeout-ms", "500"});
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < 4; ++i) {
        clients.push_back(std::make_unique<RawClient>(server.port()));
        ASSERT_TRUE(clients.back()->Send("GET /Util/GetTime HTTP/1.1\r\nX-Slow: "));
    }
    for (int i = 0; i < 4; ++i) {
        clients.push_back(std::make_unique<RawClient>(server.port()));  // never says a word
    }
    std::atomic<bool> stop{false};
    std::thread trickle([&] {
        // 80 rounds of 50 ms are about 4 seconds, eight times the request deadline. Only the first
        // four clients are written to; the other four stay silent and meet the idle deadline.
        for (int round = 0; round < 80 && !stop; ++round) {
            for (int i = 0; i < 4; ++i) {
                clients[i]->Send("a");
            }
            std::this_thread::sleep_for(50ms);
        }
    });
    httplib::Client client("127.0.0.1", server.port());
    // Eight clients that each held one of the two workers for 500 ms would keep them busy for 4 x
    // 500 = 2000 ms, all the time this request has.
    client.set_read_timeout(2, 0);
    const auto reply = SignedPost(client, "/Player/Register", Json{{"di", "device-1"}}, kSalt);
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)["error"], false);
    for (auto& c : clients) {
        EXPECT_TRUE(c->ClosedWithin(3s));
    }
    stop = true;
    trickle.join();
}

TEST_F(ServerProcessTest, SigtermClosesIdleConnectionsAtOnce)
{
    Start({"--idle-timeout-ms", "60000"});
    RawClient idle(server.port());
    ASSERT_TRUE(idle.Send(GetText("/Util/GetTime")));
    ASSERT_FALSE(idle.ReadAnswer().empty());
    // A second kind of idle client: an HTTP library that keeps its connection open for a next
    // request.
    httplib::Client kept("127.0.0.1", server.port());
    kept.set_keep_alive(true);
    ASSERT_TRUE(kept.Get("/Util/GetTime"));
    // Far sooner than the idle deadline, with a clean exit.
    EXPECT_TRUE(server.Terminate(15s));
    EXPECT_TRUE(idle.ClosedWithin(1s));
}

TEST_F(ServerProcessTest, AReplayedRegistrationIsBoundedPerDeviceAndThenPerAddress)
{
    Start({"--registrations-per-device", "3", "--registrations-per-address", "5"});
    // Signed once and posted six times unchanged, so the signature is good each time and only the
    // count can lead to a refusal.
    const std::string body = Orvel::Wire::SignRequest(Json{{"di", "replayed-device"}}, kSalt).body;
    httplib::Client client("127.0.0.1", server.port());
    std::vector<std::string> messages;
    int created = 0;
    for (int i = 0; i < 6; ++i) {
        const auto r = client.Post("/Player/Register", body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(r);
        const Json reply = *Engine::JsonIO::Parse(r->body).value;
        created += reply["error"] == false;
        if (reply["error"] == true) {
            messages.push_back(reply["msg"].get<std::string>());
        }
    }
    // With 3 allowed per device, posts 1 to 3 create a player each and posts 4 to 6 are refused.
    EXPECT_EQ(created, 3);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], "Too many registrations from this device; try again later");
    // The address has 3 of its 5 registrations behind it, and these two fill it. They would fail
    // if the three refused replays had been counted against the address as well.
    EXPECT_FALSE(Register("device-a").empty());
    EXPECT_FALSE(Register("device-b").empty());
    // A device with no registrations of its own, so only the limit for the address can refuse it.
    const auto refused = Signed("/Player/Register", Json{{"di", "device-c"}});
    ASSERT_TRUE(refused);
    EXPECT_EQ((*refused)["msg"], "Too many registrations from this network address; try again later");
}

TEST_F(ServerProcessTest, APlayerWhoNeverStopsAskingIsRefusedAndNoOtherIs)
{
    Start({"--player-requests-per-minute", "5"});
    const std::string me = Register("device-1");
    const std::string them = Register("device-2");
    ASSERT_FALSE(me.empty());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ((*Signed("/Player/Get", Json{{"_id", me}, {"di", "device-1"}}))["error"], false) << i;
    }
    // The sixth request goes to another path than the five before it, which shows that the
    // allowance belongs to the player and is not kept per path.
    const auto over = Signed("/Leaderboard/Global", Json{{"_id", me}, {"di", "device-1"}, {"pg", 1}, {"rp", 50}});
    ASSERT_TRUE(over);
    EXPECT_EQ((*over)["msg"], "Too many requests; try again later");
    EXPECT_EQ((*Signed("/Player/Get", Json{{"_id", them}, {"di", "device-2"}}))["error"], false);
}

// The game raised its best distance from the document's "pts": after a run
// of distance 66 and score 87 its best must stay 66.
TEST_F(ServerProcessTest, TheDocumentsBestDistanceIsNeverTheDayScore)
{
    Start();
    const std::string id = Register("device-1");
    auto update = [&](std::int64_t distance) {
        return Signed("/Player/Update", Json{{"_id", id},
                                             {"di", "device-1"},
                                             {"nm", "Kodran"},
                                             {"wlt", Json{{"coins", 3}}},
                                             {"gd", Json{{"pts", distance}, {"rf", ""}}},
                                             {"io", Json::array()},
                                             {"eq", Json{{"out", "outfit_a"}, {"brd", "board_a"}}}});
    };
    ASSERT_TRUE(update(66));
    // The server runs on the real clock, so the day has to be today's, written in the form the
    // service itself uses for its keys.
    const std::string today = GameServer::GameService::DayKey(std::time(nullptr));
    const Json day{{today, Json{{"pts", 87}, {"dth", 1}}}};
    const auto stats = Signed("/Leaderboard/UpdateStats", Json{{"_id", id}, {"di", "device-1"}, {"gd", day}});
    ASSERT_TRUE(stats && (*stats)["result"]["updated"] == true);
    // Sent after the day score of 87 is stored. Had that score been merged into the document, the
    // reply would show 87 where 66 is expected.
    const auto reply = update(66);
    ASSERT_TRUE(reply && (*reply)["result"]["updated"] == true);
    // The player comes back as a string holding JSON, not as a nested object, so it takes a second
    // parse.
    const Json doc = *Engine::JsonIO::Parse((*reply)["result"]["player"].get<std::string>()).value;
    EXPECT_EQ(doc["gd"]["pts"], 66);
    const auto board = Signed("/Leaderboard/Weekly", Json{{"_id", id}, {"di", "device-1"}, {"pg", 1}, {"rp", 50}});
    ASSERT_TRUE(board);
    // The same 87 must still count on the weekly board. The store holds a single player, so the
    // first row is theirs.
    EXPECT_EQ((*board)["result"]["lb"][0]["gd"]["pts"], 87);
}

TEST_F(ServerProcessTest, ValuesPastTheirRangesAreRefusedSayingWhatAndNothingIsStored)
{
    Start();
    const std::string id = Register("device-1");
    const std::string today = GameServer::GameService::DayKey(std::time(nullptr));
    // Written by hand: an integer past 64 bits has no JSON value to build it from.
    const struct {
        const char* path;
        std::string payload;
        // Must follow "Refused " directly in the message. The "gd." entries match only the
        // beginning of the field's name.
        const char* said;
    } cases[] = {
        {"/Leaderboard/UpdateStats",
         R"({"_id":")" + id + R"(","di":"device-1","gd":{")" + today + R"(":{"pts":18446744073709551616,"dth":1}}})",
         "gd." },
        {"/Leaderboard/UpdateStats",
         R"({"_id":")" + id + R"(","di":"device-1","gd":{")" + today + R"(":{"pts":9223372036854775807,"dth":1}}})",
         "gd."},
        {"/Player/Update",
         R"({"_id":")" + id + R"(","di":"device-1","nm":"Kodran","gd":{"pts":99999999999999999999999}})", "gd.pts"},
        {"/Player/Update", R"({"_id":")" + id + R"(","di":"device-1","nm":"Kodran","wlt":{"coins":-5}})", "wlt.coins"},
        {"/Player/Update", R"({"_id":")" + id + R"(","di":"device-1","nm":"Evil\u202eoc","gd":{"pts":1}})", "nm"},
    };
    httplib::Client client("127.0.0.1", server.port());
    for (const auto& c : cases) {
        const std::string escaped = Orvel::Wire::EscapePayload(c.payload);
        // The signature is made over the escaped text, so the very same string has to go into the
        // body.
        const std::string body = Orvel::Wire::MakeBody(Orvel::Wire::SignPayload(escaped, kSalt), escaped);
        const auto r = client.Post(c.path, body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(r);
        const auto reply = Engine::JsonIO::Parse(r->body);
        ASSERT_TRUE(reply) << r->body;
        EXPECT_EQ((*reply.value)["error"], true) << c.payload;
        EXPECT_NE((*reply.value)["msg"].get<std::string>().find(std::string("Refused ") + c.said), std::string::npos)
            << r->body;
    }
    // The server must have exited before the store is opened from this process, so that what is
    // read is its final state.
    ASSERT_TRUE(server.Terminate(15s));
    std::string error;
    auto store = GameServer::SqliteStorage::Open(folder / "store.db", error, 1);
    ASSERT_TRUE(store) << error;
    EXPECT_TRUE(store->LoadDays(id).value->empty());
    const auto player = store->LoadPlayer(id);
    ASSERT_TRUE(player);
    // The name is not the one from the last update, "pts" is still the 0 that Register sent, and
    // the wallet has no trace of the -5.
    EXPECT_EQ(player.value->name, "Kodran");
    EXPECT_EQ(player.value->doc["gd"]["pts"], 0);
    EXPECT_EQ(player.value->doc["wlt"], Json::object());
}

TEST_F(ServerProcessTest, ASettingOutsideItsRangeStopsTheStartNamingIt)
{
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // server reads it.
    std::ofstream(folder / "bad.json") << R"({"maxConnections": 0})";
    const struct {
        std::vector<std::string> args;
        // What the log must contain: the flag for a setting from the command line, the quoted key
        // for one from the config file.
        const char* named;
    } cases[] = {
        {{"--backlog", "0"}, "--backlog"},
        {{"--idle-timeout-ms", "soon"}, "--idle-timeout-ms"},
        {{"--request-timeout-ms", "-1"}, "--request-timeout-ms"},
        {{"--keep-alive-requests", "0"}, "--keep-alive-requests"},
        {{"--max-score", "4294967296"}, "--max-score"},
        {{"--registrations-per-device", "0"}, "--registrations-per-device"},
        {{"--config", (folder / "bad.json").string()}, "\"maxConnections\""},
    };
    for (const auto& c : cases) {
        // Each run starts without a log, so a name found in it cannot come from the case before.
        fs::remove(folder / "server.log");
        std::vector<std::string> args{"--port", "0", "--database", (folder / "store.db").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // A refused setting has to end the process with status 2, not just leave a warning in the
        // log.
        EXPECT_EQ(ServerProcess::RunToEnd(folder, args, kSalt), 2) << c.named;
        const std::string log = ReadAll(folder / "server.log");
        EXPECT_NE(log.find(c.named), std::string::npos) << log;
        EXPECT_NE(log.find("must be a whole number from"), std::string::npos) << log;
    }
}

}  // namespace
}  // namespace gameserver_test
