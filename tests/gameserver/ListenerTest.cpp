/*
 * Runs a real listener inside the test process and checks what clients on the loopback address get
 * back: signature checks, size and depth limits, pipelining, the request allowance, deadlines and
 * stopping. SetUp builds the listener from the virtual Limits(), binds it and leaves Run() to a
 * thread of its own; derived fixtures override Limits(), and some tests call StartListener again
 * with other settings. Requests go through httplib where a whole exchange is enough, and through
 * RawClient where a test must control the bytes or watch the connection close. What was stored is
 * read straight from the fixture's storage, so a refusal can be shown to have left no player
 * behind.
 */
#include "gameserver/Listener.h"

#include <filesystem>
#include <future>
#include <thread>

#include <httplib.h>
#include <netinet/tcp.h>

#include "support/RawClient.h"
#include "support/ServerFixture.h"
#include "support/ServerProcess.h"
#include "wire/Payload.h"
#include "wire/SignedBody.h"

namespace gameserver_test {
namespace {

constexpr const char* kSalt = "testsalt0123456789abcde";

class ListenerTest : public ServerFixture {
protected:
    // Small limits, so the refusals are cheap to reach.
    virtual GameServer::ListenerSettings Limits() const
    {
        GameServer::ListenerSettings ls;
        ls.salt = kSalt;
        ls.threads = 4;
        ls.maxBodyBytes = 16 * 1024;
        // Lies between the ordinary payloads, which nest two or three levels, and the twelve
        // arrays that the too-deep test builds.
        ls.maxPayloadDepth = 8;
        return ls;
    }
    void SetUp() override
    {
        // The base goes first because StartListener dereferences service, which this class does
        // not set. Limits() is called here and not in a constructor, so a derived fixture's
        // override takes effect.
        ServerFixture::SetUp();
        StartListener(Limits());
    }
    void TearDown() override { StopListener(); }

    // Replaces the running listener by one with these settings.
    void StartListener(const GameServer::ListenerSettings& ls)
    {
        // Does nothing on the first call. On a later one it joins the old thread, without which
        // assigning to the still joinable std::thread below would end the process.
        StopListener();
        listener = std::make_unique<GameServer::Listener>(*service, ls);
        std::string error;
        // Binding happens on the test's thread, before Run() starts on the other, so port is set
        // by the time a test builds a client.
        port = listener->Bind(error);
        ASSERT_GT(port, 0) << error;
        std::promise<bool> ran;
        served = ran.get_future();
        // The future was taken before the promise moves into the lambda. The lambda is mutable
        // because set_value changes the promise it owns.
        thread = std::thread([this, ran = std::move(ran)]() mutable { ran.set_value(listener->Run()); });
    }
    void StopListener()
    {
        if (listener) {
            // Stop() comes before the join, since the join waits for Run() to return. In the test
            // that stops the listener itself, TearDown makes this a second Stop() on the same
            // object.
            listener->Stop();
            thread.join();
            // Only after the join, because the thread reaches the listener through this. The
            // pointer left null turns a repeated StopListener into a no-op.
            listener.reset();
        }
    }

    // Posts the body exactly as given, so a test can send a wrong signature or no signed form at
    // all. Each call opens a connection of its own.
    httplib::Result Send(const std::string& path, const std::string& body)
    {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(5, 0);
        return client.Post(path.c_str(), body, "application/x-www-form-urlencoded");
    }
    // Refusals inside the protocol also arrive with status 200, with the error told in the JSON,
    // so any other status is a failure here. A lost connection or an unreadable body is recorded
    // and gives a null Json.
    Json Envelope(const httplib::Result& r)
    {
        EXPECT_TRUE(r);
        if (!r) {
            return Json();
        }
        EXPECT_EQ(r->status, 200);
        auto parsed = Engine::JsonIO::Parse(r->body);
        EXPECT_TRUE(parsed) << r->body;
        return parsed ? *parsed.value : Json();
    }
    // Counts players by their rows on the all-time board, up to 1000. A failed read gives -1, so
    // it cannot pass for an empty store.
    int PlayerCount()
    {
        auto rows = storage->TopAllTime(0, 1000);
        return rows ? static_cast<int>(rows.value->size()) : -1;
    }

    // A request the game sends, signed.
    Json Signed(const std::string& path, const Json& payload, int readTimeoutSeconds = 5)
    {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(readTimeoutSeconds, 0);
        const auto reply = SignedPost(client, path, payload, kSalt);
        return reply ? *reply : Json();
    }

    std::unique_ptr<GameServer::Listener> listener;
    std::thread thread;
    std::future<bool> served;  // Run's result, once it has returned
    int port = 0;
};

const Json kRegister{{"aid", "kodran3d"}, {"av", "1.02"}, {"api", "1.0"}, {"di", "device-1"}, {"gd", Json{{"pts", 0}}}};

TEST_F(ListenerTest, ASignedRequestIsServed)
{
    Json reply = Envelope(Send("/Player/Register", Orvel::Wire::SignRequest(kRegister, kSalt).body));
    EXPECT_EQ(reply["error"], false) << reply.dump();
    EXPECT_FALSE(reply["result"]["player"]["_id"].get<std::string>().empty());
    EXPECT_EQ(PlayerCount(), 1);
}

TEST_F(ListenerTest, ABadSignatureIsRefusedWithStatus200AndNothingIsDone)
{
    const auto good = Orvel::Wire::SignRequest(kRegister, kSalt);
    std::string flipped = good.signature;
    // The new character differs from the old one in every case: 'a' becomes 'b' and anything else
    // becomes 'a'. The length stays right and only the value is wrong.
    flipped[0] = flipped[0] == 'a' ? 'b' : 'a';
    // In order: signed with another salt, one character changed, cut to 39 characters, no
    // signature, and a good signature over another payload. All five must get the same message.
    const std::string bodies[] = {
        Orvel::Wire::SignRequest(kRegister, "another-salt").body,
        Orvel::Wire::MakeBody(flipped, good.escapedPayload),
        Orvel::Wire::MakeBody(good.signature.substr(0, 39), good.escapedPayload),
        Orvel::Wire::MakeBody("", good.escapedPayload),
        // The payload changed after signing.
        Orvel::Wire::MakeBody(good.signature, Orvel::Wire::EscapePayload(R"({"di":"device-2"})")),
    };
    for (const std::string& body : bodies) {
        Json reply = Envelope(Send("/Player/Register", body));
        EXPECT_EQ(reply["error"], true) << body;
        EXPECT_EQ(reply["msg"], "Bad signature") << body;
    }
    EXPECT_EQ(PlayerCount(), 0);
}

TEST_F(ListenerTest, AnOverSizeBodyIsNotRead)
{
    Json big = kRegister;
    // 20 KiB in one field against a cap of 16 KiB. The body is signed correctly, so its size is
    // the only ground for refusal.
    big["em"] = std::string(20 * 1024, 'x');
    const auto r = Send("/Player/Register", Orvel::Wire::SignRequest(big, kSalt).body);
    ASSERT_TRUE(r);
    // This refusal is a plain HTTP status and not an envelope, so the test looks at the result
    // itself; Envelope would fail on anything but 200.
    EXPECT_EQ(r->status, 413);
    EXPECT_EQ(PlayerCount(), 0);
}

TEST_F(ListenerTest, ATooDeepPayloadIsRefusedEvenWhenSigned)
{
    Json deep = kRegister;
    Json nest = 1;
    for (int i = 0; i < 12; ++i) {
        // Json::array wraps the old value on each pass. Twelve arrays inside "gd" inside the
        // payload make 14 levels, against a limit of 8.
        nest = Json::array({nest});
    }
    deep["gd"] = Json{{"pts", nest}};
    Json reply = Envelope(Send("/Player/Register", Orvel::Wire::SignRequest(deep, kSalt).body));
    EXPECT_EQ(reply["error"], true);
    EXPECT_EQ(reply["msg"], "Bad payload");
    EXPECT_EQ(PlayerCount(), 0);
}

TEST_F(ListenerTest, AMalformedBodyGetsTheErrorEnvelope)
{
    // Nothing, plain text, an array, a key of the wrong type, and a payload with no key. Only the
    // error flag is checked, not the wording.
    for (const char* body : {"", "not json", "[]", R"({"key":1,"payload":"x"})", R"({"payload":"%7b%7d"})"}) {
        Json reply = Envelope(Send("/Player/Register", body));
        EXPECT_EQ(reply["error"], true) << body;
    }
}

TEST_F(ListenerTest, TheTwoGetRequestsNeedNoSignature)
{
    httplib::Client client("127.0.0.1", port);
    const auto time = client.Get("/Util/GetTime");
    ASSERT_TRUE(time);
    EXPECT_EQ(Engine::JsonIO::Parse(time->body).value->at("result")["sts"], kNow);
    const auto version = client.Get("/Status/Version?dt=android&appid=kodran3d&pub=tesmar");
    ASSERT_TRUE(version);
    EXPECT_EQ(Engine::JsonIO::Parse(version->body).value->at("result")["vr"], "1.02");
}

// The server's own limits, as kodran-server runs with them.
class ListenerDefaultLimitsTest : public ListenerTest {
protected:
    // Leaves the body cap and the payload depth at the defaults of ListenerSettings, which are
    // what this fixture is about.
    GameServer::ListenerSettings Limits() const override
    {
        GameServer::ListenerSettings ls;
        ls.salt = kSalt;
        ls.threads = 4;
        return ls;
    }
};

// The protocol fixes the form content type, and the HTTP library's own cap on
// form bodies (a few kilobytes) sits far below the server's: a player with a
// long inventory must still get through, up to the server's cap and no further.
TEST_F(ListenerDefaultLimitsTest, AFormBodyIsTakenUpToTheServersOwnCap)
{
    const Json registered = Envelope(Send("/Player/Register", Orvel::Wire::SignRequest(kRegister, kSalt).body));
    const std::string id = registered["result"]["player"]["_id"].get<std::string>();
    Json update{{"aid", "kodran3d"}, {"av", "1.02"}, {"api", "1.0"}, {"_id", id},
                {"di", "device-1"},  {"nm", "Runner"}, {"gd", Json{{"pts", 77}}}};
    Json owned = Json::array();
    std::string body;
    for (int n = 0; body.size() < 100 * 1024; ++n) {
        owned.push_back(Json{{"id", "outfit_item_" + std::to_string(n)}, {"tp", "character"}, {"ets", -1}});
        // Signing on every 50th item only keeps the loop cheap. In between, body keeps its old
        // size, so the loop ends right after the first signed body of at least 100 KiB.
        if (n % 50 == 49) {
            update["io"] = owned;
            body = Orvel::Wire::SignRequest(update, kSalt).body;
        }
    }
    const std::size_t cap = GameServer::ListenerSettings{}.maxBodyBytes;
    // Should the default cap ever drop below the body built here, the test stops at this line and
    // not at a puzzling refusal further down.
    ASSERT_LT(body.size(), cap);
    const Json reply = Envelope(Send("/Player/Update", body));
    EXPECT_EQ(reply["error"], false) << reply.dump().substr(0, 300);
    EXPECT_EQ(reply["result"]["updated"], true) << reply.dump().substr(0, 300);

    // Past the server's cap a body is still refused before it is read.
    const auto over = Send("/Player/Update", body + "&pad=" + std::string(cap, 'x'));
    // The padding alone is as long as the cap, so the whole body is over it whatever the signed
    // part measures. The client must still receive an answer, not just a broken connection.
    ASSERT_TRUE(over);
    EXPECT_EQ(over->status, 413);
}

}  // namespace
}  // namespace gameserver_test

namespace gameserver_test {
namespace {

using namespace std::chrono_literals;

// The server's ends of the connections to `port` in this process.
std::vector<int> AcceptedSockets(int port)
{
    std::vector<int> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int fd = std::atoi(entry.path().filename().c_str());
        sockaddr_in local{};
        sockaddr_in peer{};
        socklen_t length = sizeof local;
        socklen_t peerLength = sizeof peer;
        // The listener shares this process, so both ends of a connection show up in the folder.
        // The server's end has port as its local port, the client's end has it as the peer's.
        // getsockname fails on files that are not sockets, and getpeername fails on the listening
        // socket, which has no peer.
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) == 0 && local.sin_family == AF_INET &&
            ntohs(local.sin_port) == port && ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) == 0) {
            found.push_back(fd);
        }
    }
    return found;
}

// With Nagle's algorithm on, every answer after the first on a kept-alive
// connection waited for the client's delayed acknowledgement.
TEST_F(ListenerTest, EveryAcceptedConnectionSendsWithoutNaglesDelay)
{
    RawClient client(port);
    ASSERT_TRUE(client.Send(GetText("/Util/GetTime")));
    // Once an answer has been read the connection must have been accepted, so the search below can
    // find it.
    ASSERT_FALSE(client.ReadAnswer().empty());
    const std::vector<int> accepted = AcceptedSockets(port);
    // Without this an empty list would skip the loop and the test would pass having checked
    // nothing.
    ASSERT_FALSE(accepted.empty());
    for (int fd : accepted) {
        int on = 0;
        socklen_t length = sizeof on;
        ASSERT_EQ(::getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, &length), 0);
        EXPECT_EQ(on, 1) << "socket " << fd;
    }
}

TEST_F(ListenerTest, ABodyAfterAContinueAndPipelinedRequestsAreAnsweredInOrder)
{
    RawClient client(port);
    const std::string body = Orvel::Wire::SignRequest(kRegister, kSalt).body;
    ASSERT_TRUE(client.Send(PostHead("/Player/Register", body.size(), "Expect: 100-continue\r\n")));
    // rfind with position 0 matches at the start only, so this asks whether the answer begins with
    // the text. The body is held back until the interim answer has come.
    EXPECT_EQ(client.ReadAnswer().rfind("HTTP/1.1 100", 0), 0u);
    ASSERT_TRUE(client.Send(body));
    const std::string registered = client.ReadAnswer();
    EXPECT_NE(registered.find("\"_id\""), std::string::npos) << registered;

    // Both requests leave in one send, so the server may read them together and must keep the
    // second while it answers the first. "sts" before "vr" shows the order.
    ASSERT_TRUE(client.Send(GetText("/Util/GetTime") + GetText("/Status/Version?dt=android")));
    EXPECT_NE(client.ReadAnswer().find("\"sts\""), std::string::npos);
    EXPECT_NE(client.ReadAnswer().find("\"vr\""), std::string::npos);
    EXPECT_EQ(PlayerCount(), 1);
}

TEST_F(ListenerTest, APlayerOverTheirAllowanceIsToldSoAndOthersAreNot)
{
    GameServer::ListenerSettings ls = Limits();
    ls.playerRequestsPerMinute = 3;
    StartListener(ls);
    const std::string me = Signed("/Player/Register", kRegister)["result"]["player"]["_id"].get<std::string>();
    Json other = kRegister;
    other["di"] = "device-2";
    const std::string them = Signed("/Player/Register", other)["result"]["player"]["_id"].get<std::string>();
    // The registration does not use up the allowance: with a limit of 3, three reads still pass
    // after it and the fourth is refused.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Signed("/Player/Get", Json{{"_id", me}, {"di", "device-1"}})["error"], false) << i;
    }
    const Json over = Signed("/Player/Get", Json{{"_id", me}, {"di", "device-1"}});
    EXPECT_EQ(over["error"], true);
    EXPECT_EQ(over["msg"], "Too many requests; try again later");
    EXPECT_EQ(Signed("/Player/Get", Json{{"_id", them}, {"di", "device-2"}})["error"], false);
}

// Short deadlines and two workers: what six stalled clients would take.
class ListenerDeadlinesTest : public ListenerTest {
protected:
    GameServer::ListenerSettings Limits() const override
    {
        GameServer::ListenerSettings ls = ListenerTest::Limits();
        ls.threads = 2;
        ls.requestTimeoutMs = 400;
        ls.idleTimeoutMs = 400;
        return ls;
    }
};

TEST_F(ListenerDeadlinesTest, ClientsThatTrickleTheirRequestHoldNoWorkerAndAreClosedAtTheirDeadline)
{
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 6; ++i) {
        slow.push_back(std::make_unique<RawClient>(port));
        ASSERT_TRUE(slow.back()->Send("POST /Player/Register HTTP/1.1\r\nX-Slow: "));
    }
    // A byte every 50 ms: never long enough between bytes to look stalled.
    std::atomic<bool> stop{false};
    // 60 rounds of 50 ms last about 3 seconds, well past the 400 ms request deadline, while no gap
    // comes near the idle one. Only EXPECT is used until the join, because an ASSERT would return
    // with the thread still joinable and end the process.
    std::thread trickle([&] {
        for (int round = 0; round < 60 && !stop; ++round) {
            for (auto& c : slow) {
                c->Send("a");
            }
            std::this_thread::sleep_for(50ms);
        }
    });
    // If stalled clients held the workers, six of them on two workers at 400 ms each would take 3
    // x 400 = 1200 ms, longer than the one second this request waits.
    const Json reply = Signed("/Player/Register", kRegister, 1);
    EXPECT_EQ(reply["error"], false) << reply.dump();
    for (auto& c : slow) {
        EXPECT_TRUE(c->ClosedWithin(2500ms));
    }
    stop = true;
    trickle.join();
}

TEST_F(ListenerDeadlinesTest, IdleConnectionsHoldNoWorkerAndAreClosedAtTheirDeadline)
{
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < 6; ++i) {
        idle.push_back(std::make_unique<RawClient>(port));
        // Each client completes one exchange first, so what closes it later is the idle deadline
        // of a kept connection. The silent client below covers a connection that has sent nothing.
        ASSERT_TRUE(idle.back()->Send(GetText("/Util/GetTime")));
        ASSERT_FALSE(idle.back()->ReadAnswer(1s).empty()) << i;
    }
    RawClient silent(port);
    const Json reply = Signed("/Player/Register", kRegister, 1);
    EXPECT_EQ(reply["error"], false) << reply.dump();
    for (auto& c : idle) {
        EXPECT_TRUE(c->ClosedWithin(2500ms));
    }
    EXPECT_TRUE(silent.ClosedWithin(2500ms));
}

TEST_F(ListenerTest, AStopClosesIdleConnectionsAtOnceAndFinishesTheRequestInFlight)
{
    GameServer::ListenerSettings ls = Limits();
    // Both deadlines are far beyond the 10 second waits below, so only the stop can explain a
    // connection that closes in time.
    ls.idleTimeoutMs = 60'000;
    ls.requestTimeoutMs = 60'000;
    StartListener(ls);
    RawClient idle(port);
    ASSERT_TRUE(idle.Send(GetText("/Util/GetTime")));
    ASSERT_FALSE(idle.ReadAnswer().empty());
    const std::string body = Orvel::Wire::SignRequest(kRegister, kSalt).body;
    RawClient inFlight(port);
    // The head announces the full length but only half the body follows, which leaves the request
    // unfinished when Stop() is called.
    ASSERT_TRUE(inFlight.Send(PostHead("/Player/Register", body.size()) + body.substr(0, body.size() / 2)));

    // Stop() has to return while that request is still open, since the other half is sent only
    // afterwards.
    listener->Stop();
    EXPECT_TRUE(idle.ClosedWithin(10s));
    ASSERT_TRUE(inFlight.Send(body.substr(body.size() / 2)));
    const std::string answer = inFlight.ReadAnswer(10s);
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
    EXPECT_NE(answer.find("Connection: close"), std::string::npos) << answer;
    EXPECT_NE(answer.find("\"_id\""), std::string::npos) << answer;
    // The bounded wait turns a Run() that does not return into a failure here and not a hang in
    // get().
    ASSERT_EQ(served.wait_for(10s), std::future_status::ready);
    EXPECT_TRUE(served.get());
    EXPECT_EQ(PlayerCount(), 1);
}

}  // namespace
}  // namespace gameserver_test
