// The game server client against a scripted listener on loopback: what goes
// out, what each kind of answer (or no answer) comes back as, and the session
// rules that read the exchange.

#include "server/ApiClient.h"
#include "server/ApiSession.h"

#include "framework/storage/LocalStorage.h"
#include "framework/util/Util.h"
#include "profile/PlayerProfile.h"
#include "wire/Payload.h"
#include "wire/SignedBody.h"

#include "platform/engine/Http.h"

#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using Engine::Json;
using Orvel::Util;
using Orvel::Api::APIResponse;
using Orvel::Api::ApiClient;
using Orvel::Api::ApiSession;
namespace Wire = Orvel::Wire;

namespace {

// The client is configured with this salt and DecodedPayload decodes with it, so both sides must
// use the same one.
constexpr const char* kSalt = "testsalt0123456789abcde";

// One scripted answer. The delay is waited out by the server's handler before it sends anything,
// which is how the tests make a slow server.
struct Reply {
    using Headers = std::vector<std::pair<std::string, std::string>>;
    Reply() = default;
    Reply(int s, std::string b, Headers h = {}, std::chrono::milliseconds d = {})
        : status(s), body(std::move(b)), headers(std::move(h)), delay(d)
    {
    }
    int status = 200;
    std::string body;
    Headers headers;
    std::chrono::milliseconds delay{0};
};

struct Received {
    std::string path;
    std::string contentType;
    std::string body;
};

// Answers every request from the script and records what it was sent.
class ScriptedServer : public LocalHttpServer {
public:
    // Both handlers are registered before the base class starts listening, so no request can
    // arrive without one.
    void Start()
    {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            Hit();
            Reply reply;
            {
                // Requests are handled off the test's thread, so the script and the record are
                // touched only under the lock. The script itself runs under it too and must not
                // call back into this server's locking methods.
                std::lock_guard lock(mutex_);
                received_.push_back({req.path, req.get_header_value("Content-Type"), req.body});
                reply = script_ ? script_(req.path) : Reply{200, R"({"error":false,"msg":"","result":{}})"};
            }
            if (reply.delay.count() > 0) {
                // Waited outside the lock, so that a slow reply holds up neither other requests
                // nor a test that reads the record.
                WaitUnlessStopping(reply.delay);
            }
            res.status = reply.status;
            for (const auto& [name, value] : reply.headers) {
                res.set_header(name, value);
            }
            res.set_content(reply.body, "application/json");
        };
        server().Post(R"(/.*)", handler);
        server().Get(R"(/.*)", handler);
        LocalHttpServer::Start();
    }
    void Script(std::function<Reply(const std::string& path)> script)
    {
        std::lock_guard lock(mutex_);
        script_ = std::move(script);
    }
    std::vector<Received> received()
    {
        // Gives a copy, so the test can look through it while further requests are being recorded.
        std::lock_guard lock(mutex_);
        return received_;
    }
    void Forget()
    {
        // Goes back to the default success reply and an empty record. The hit count is not reset
        // here, which is why tests compare it with a value they read earlier.
        std::lock_guard lock(mutex_);
        received_.clear();
        script_ = nullptr;
    }

private:
    std::mutex mutex_;
    std::function<Reply(const std::string&)> script_;
    std::vector<Received> received_;
};

// One listener serves the whole suite; SetUp makes it forget what the previous test scripted and
// recorded.
ScriptedServer* gServer = nullptr;

// What one request's callback saw.
struct Outcome {
    int calls = 0;
    bool onMainThread = true;
    APIResponse response;

    // The callback holds a pointer to this Outcome, so the Outcome must stay where it is until the
    // reply has come.
    ApiClient::ResponseCallback Callback()
    {
        return [this](const APIResponse& r) {
            ++calls;
            // Once false it stays false, so a single call on another thread shows even when later
            // calls are on the right one.
            onMainThread = onMainThread && Engine::MainThread::IsMainThread();
            response = r;
        };
    }
};

// A loopback port nothing listens on whose number holds `digits`, so that a
// refused connection's error text holds them too.
int ClosedPortContaining(const std::string& digits)
{
    // Starts above the privileged ports. For "403" the first candidate is 1403, the next 2403.
    for (int port = 1024; port < 65536; ++port) {
        if (std::to_string(port).find(digits) == std::string::npos) {
            continue;
        }
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<std::uint16_t>(port));
        // A port that can be bound has no listener. The socket is closed again without listening,
        // so a later connection to the port is refused.
        const bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        ::close(fd);
        if (free) {
            return port;
        }
    }
    // No such port was free; the caller has to check for 0.
    return 0;
}

// Points the client at the suite's server and resets the process-wide state around each test.
// Tests start a request with an Outcome's callback, then Await it: replies arrive from worker
// threads but are delivered while frames are stepped.
class ApiClientTest : public EngineFixture {
protected:
    static void SetUpTestSuite() { gServer = StartSuiteServer<ScriptedServer>(); }
    static void TearDownTestSuite() { StopSuiteServer(gServer); }

    void SetUp() override
    {
        EngineFixture::SetUp();
        LocalStorage::Instance().DeleteAll();
        ApiSession::ResetForTests();
        gServer->Forget();
        // A request that gets no answer switches this off, and GETs then stay home, so one test's
        // timeout would spoil the next without this.
        Util::IsInternetReachable(true);
        Util::SetRequestTimeout(5000ms);
        // Comes last and replaces the address that an earlier test may have pointed elsewhere.
        ApiClient::Configure({gServer->Url(""), kSalt});
    }
    void TearDown() override
    {
        // Requests still under way are waited for and their queued main-thread work is run while
        // the engine fixture is still up. The configuration is cleared only after that.
        Engine::Http::WaitIdle(5000ms);
        Engine::MainThread::Drain();
        EngineFixture::TearDown();
        ApiClient::Configure({});
        ApiSession::ResetForTests();
        Util::SetRequestTimeout(0ms);
        Util::IsInternetReachable(true);
    }

    // Steps frames, letting the workers answer in real time, until `done`.
    static bool RunUntil(const std::function<bool()>& done)
    {
        // Five seconds of real time is the limit, so a reply that never comes fails the test
        // instead of hanging it.
        const auto until = std::chrono::steady_clock::now() + 5s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            // The frame delivers finished replies on the main thread; the short sleep gives the
            // network threads time to produce them.
            Frames(1);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // Waits for the callback, then a few frames more to catch a second one.
    static void Await(Outcome& outcome)
    {
        // A fatal failure leaves only this helper, not the test that called it.
        ASSERT_TRUE(RunUntil([&] { return outcome.calls > 0; }));
        Frames(3);
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_TRUE(outcome.onMainThread);
    }
    static Json DecodedPayload(const Received& r)
    {
        // Decoding with the test's salt checks the signed wrapper as well as giving the payload;
        // the raw body is printed when that fails.
        const Wire::DecodedRequest decoded = Wire::DecodeRequest(r.body, kSalt);
        EXPECT_TRUE(decoded) << r.body;
        return decoded.payload;
    }
    static void ReplyWith(Reply reply)
    {
        // The closure owns a copy of the reply and gives it for any path, as often as it is asked.
        gServer->Script([reply](const std::string&) { return reply; });
    }
};

TEST_F(ApiClientTest, APostIsTheSignedFormBodyWithTheMembersInOrder)
{
    Outcome got;
    ApiClient::PlayerRegister("kodran3d", "1.02", "dev-1", "android", std::nullopt, std::nullopt, std::nullopt,
                              std::nullopt, std::nullopt, got.Callback());
    Await(got);
    const auto sent = gServer->received();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "/Player/Register");
    EXPECT_EQ(sent[0].contentType, "application/x-www-form-urlencoded");
    // The body opens with the JSON wrapper although the content type names a form. Searching
    // backwards from position 0 makes this a test of the prefix alone.
    ASSERT_EQ(sent[0].body.rfind("{ \"key\":\"", 0), 0u) << sent[0].body;

    const Json payload = DecodedPayload(sent[0]);
    // The keys are gathered in the payload's own order, so the comparison fails on a swapped pair
    // as well as on a missing one.
    std::vector<std::string> keys;
    for (auto it = payload.begin(); it != payload.end(); ++it) {
        keys.push_back(it.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"aid", "av", "api", "di", "dt", "dtk", "em", "fbid", "fbtk", "ph", "gd"}));
    // This value is not among the arguments above; the client adds it.
    EXPECT_EQ(payload["api"], "1.0");
    // Missing texts the server reads as texts go out empty, the phone list as [].
    EXPECT_EQ(payload["dtk"], "");
    EXPECT_EQ(payload["em"], "");
    EXPECT_EQ(payload["fbid"], "");
    EXPECT_EQ(payload["fbtk"], "");
    EXPECT_EQ(payload["ph"], Json::array());
    EXPECT_TRUE(payload["gd"].is_object());
}

TEST_F(ApiClientTest, ASessionlessRequestSendsNullForTheSession)
{
    Outcome got;
    // The missing session goes out as null, where PlayerRegister sends its missing texts empty.
    // The arguments "store", "en-us", "1.01" also leave in another order than they are passed:
    // lbl, tp, lc.
    ApiClient::DataSync("kodran3d", "1.02", "dev-1", "android", "p1", std::nullopt, "store", "en-us", "1.01",
                        got.Callback());
    Await(got);
    const auto sent = gServer->received();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "/Data/Sync");
    // Comparing the whole compact text fixes the member order, the null and the absence of extra
    // members in one go.
    EXPECT_EQ(Wire::CompactJson(DecodedPayload(sent[0])),
              R"({"aid":"kodran3d","av":"1.02","api":"1.0","di":"dev-1","dt":"android","_id":"p1","si":null,)"
              R"("lbl":"1.01","tp":"store","lc":"en-us"})");
}

TEST_F(ApiClientTest, EachKindOfAnswerBecomesOneEnvelope)
{
    struct Case {
        const char* what;
        Reply reply;
        bool isError;
        // No value means the reply had no message at all, which is kept apart from a message that
        // is there.
        std::optional<std::string> message;
        bool resultValid;
        bool reachableAfter;
    };
    const std::string bad = "Error in deserializing JSON";
    // The unusable replies share one generic message. The last case has a perfectly good envelope,
    // but a POST under status 500 does not get it read. In each case something answered, so the
    // server still counts as reachable.
    const Case cases[] = {
        {"a reply object", {200, R"({"error":false,"msg":"","result":{"updated":true}})"}, false, "", true, true},
        {"a server-side failure", {200, R"({"error":true,"msg":"Name taken"})"}, true, "Name taken", false, true},
        {"a missing result member", {200, R"({"error":false})"}, false, std::nullopt, false, true},
        {"an empty body", {200, ""}, true, bad, false, true},
        {"a body that is not JSON", {200, "<html>oops</html>"}, true, bad, false, true},
        {"a JSON array", {200, "[]"}, true, bad, false, true},
        {"an error status with an envelope body",
         {500, R"({"error":false,"msg":"","result":{"updated":true}})"}, true, bad, false, true},
    };
    for (const auto& c : cases) {
        // Scripted before the call, since the worker may reach the server at any moment after it.
        ReplyWith(c.reply);
        Outcome got;
        ApiClient::DataStatus("kodran3d", "1.02", got.Callback());
        Await(got);
        EXPECT_EQ(got.response.IsError(), c.isError) << c.what;
        EXPECT_EQ(got.response.Message(), c.message) << c.what;
        EXPECT_EQ(got.response.IsResultValid(), c.resultValid) << c.what;
        EXPECT_EQ(Util::IsInternetReachable(), c.reachableAfter) << c.what;
    }
}

TEST_F(ApiClientTest, AStalledServerTimesOutIntoTheErrorEnvelope)
{
    // The client gives up after 300 ms while the server holds its reply for 3000 ms. Ending within
    // 2500 ms therefore shows that the timeout ended the request, not the late reply.
    Util::SetRequestTimeout(300ms);
    ReplyWith({200, R"({"error":false,"result":{}})", {}, 3000ms});
    Outcome got;
    const auto started = std::chrono::steady_clock::now();
    ApiClient::LeaderboardGlobal("kodran3d", "1.02", "dev-1", "p1", 1, 20, got.Callback());
    Await(got);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2500ms);
    EXPECT_EQ(got.response.Message(), std::optional<std::string>("Error in deserializing JSON"));
    // No answer at all says the server is not there; a GET now stays home.
    EXPECT_FALSE(Util::IsInternetReachable());
    const int hits = gServer->hits();
    Outcome time;
    // The callback has already run when the call returns, so no frame is stepped here, and the
    // unchanged hit count shows that the server was not asked.
    ApiClient::GetServerTime(time.Callback());
    EXPECT_EQ(time.calls, 1);
    EXPECT_TRUE(time.response.IsError());
    EXPECT_EQ(gServer->hits(), hits);
}

TEST_F(ApiClientTest, AForbiddenStatusExpiresTheSessionButAnErrorTextThatOnlyHoldsTheDigitsDoesNot)
{
    int expired = 0;
    ApiSession::AddOnSessionExpired([&] { ++expired; });

    ApiSession::SetSessionId("s-1");
    // The 403 status ends the session; the envelope in the body only makes the reply an error.
    ReplyWith({403, R"({"error":true,"msg":"forbidden"})"});
    Outcome forbidden;
    ApiClient::FriendGetAll("kodran3d", "1.02", "dev-1", "android", "p1", "s-1", forbidden.Callback());
    Await(forbidden);
    EXPECT_EQ(expired, 1);
    EXPECT_FALSE(ApiSession::IsSessionValid());
    EXPECT_TRUE(forbidden.response.IsError());

    // Refused on a port whose number holds 403: the text does, the status
    // (there is none) does not.
    const int port = ClosedPortContaining("403");
    // Without a matching free port the second half would prove nothing, so the test stops here.
    ASSERT_NE(port, 0);
    ApiSession::SetSessionId("s-2");
    ApiClient::Configure({"http://127.0.0.1:" + std::to_string(port), kSalt});
    Outcome refused;
    ApiClient::FriendGetAll("kodran3d", "1.02", "dev-1", "android", "p1", "s-2", refused.Callback());
    Await(refused);
    EXPECT_TRUE(refused.response.IsError());
    // Still the one expiry from the first half: a refused connection is an error, but it leaves
    // s-2 valid.
    EXPECT_EQ(expired, 1);
    EXPECT_TRUE(ApiSession::IsSessionValid());
}

TEST_F(ApiClientTest, AConflictIsReportedOnlyWhenTheSavedCheckIsOn)
{
    int conflicts = 0;
    ApiSession::AddOnSessionConflict([&] { ++conflicts; });
    struct Case {
        const char* what;
        Reply reply;
        bool checkOn;
        int conflictsAfter;
    };
    // The counts run on through the loop. A 409 with the check off raises nothing and does not use
    // up the session's one report, so the next case still reaches 1. The last case answers with
    // status 200 and carries the 409 only in a header.
    const Case cases[] = {
        {"409 with the check off", {409, "{}"}, false, 0},
        {"409 with the check on", {409, "{}"}, true, 1},
        // Once per session: a second one waits for a new session.
        {"409 again, same session", {409, "{}"}, true, 1},
        {"the source header, after a new session",
         {200, R"({"error":false,"result":{}})", {{"X-ANDROID-RESPONSE-SOURCE", "NETWORK 409"}}}, true, 2},
    };
    for (const auto& c : cases) {
        PlayerProfile::SetStartSessionConflictCheck(c.checkOn);
        // The case's text decides whether a new session starts, so rewording the last case would
        // change what it tests; "same session" does not match.
        if (std::string(c.what).find("new session") != std::string::npos) {
            ApiSession::SetSessionId("s-new");
        }
        ReplyWith(c.reply);
        Outcome got;
        ApiClient::DataStatus("kodran3d", "1.02", got.Callback());
        Await(got);
        EXPECT_EQ(conflicts, c.conflictsAfter) << c.what;
    }
}

TEST_F(ApiClientTest, ManyRequestsInFlightEachCallBackOnceOnTheMainThread)
{
    // Daily replies are held for 200 ms, so requests started later finish first and replies arrive
    // out of order.
    gServer->Script([](const std::string& path) {
        if (path == "/Leaderboard/Daily") {
            return Reply{200, R"({"error":false,"result":{"lb":[]}})", {}, 200ms};
        }
        if (path == "/Leaderboard/Weekly") {
            return Reply{404, "not here"};
        }
        if (path == "/Util/GetTime") {
            return Reply{200, R"({"error":false,"result":{"sts":1700000000}})"};
        }
        return Reply{200, R"({"error":false,"result":{}})"};
    });
    // Sized once at the start: the callbacks point at these elements, and a vector that grew would
    // move them.
    std::vector<Outcome> outcomes(12);
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        auto cb = outcomes[i].Callback();
        std::shared_ptr<Orvel::Job> job;
        // Twelve requests over four kinds make three of each.
        switch (i % 4) {
        case 0: job = ApiClient::LeaderboardDaily("kodran3d", "1.02", "d", "p", 1, 10, cb); break;
        case 1: job = ApiClient::LeaderboardWeekly("kodran3d", "1.02", "d", "p", 1, 10, cb); break;
        case 2: job = ApiClient::GetServerTime(cb); break;
        default: job = ApiClient::GetEvents("kodran3d", "1.02", "p", 5, cb); break;
        }
        // The caller giving up on its job does not lose the reply.
        if (i % 3 == 0 && i % 4 != 2) {
            // Kills requests 0, 3 and 9, one each of daily, events and weekly. Request 6 also
            // divides by three, but it is a GetServerTime and is left alone.
            job->Kill();
        }
    }
    ASSERT_TRUE(RunUntil([&] {
        for (const auto& o : outcomes) {
            if (o.calls == 0) {
                return false;
            }
        }
        return true;
    }));
    // A few more frames, so that a second call to any of the callbacks would show up in the
    // counts.
    Frames(5);
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        EXPECT_EQ(outcomes[i].calls, 1) << i;
        EXPECT_TRUE(outcomes[i].onMainThread) << i;
        // Only the weekly requests 1, 5 and 9 fail, through their 404 with a body that is not
        // JSON.
        EXPECT_EQ(outcomes[i].response.IsError(), i % 4 == 1) << i;
    }
    // Request 2 is a GetServerTime, so its own result must have come back to it and not another
    // request's.
    EXPECT_EQ((*outcomes[2].response.Result())["sts"], 1700000000);
}

TEST_F(ApiClientTest, TheVersionQueryCarriesItsValuesAsGiven)
{
    // The URL is checked on its own because the path the server records below does not include the
    // query.
    EXPECT_EQ(ApiClient::StatusVersionUrl("android", "kodran3d", "tesmar"),
              gServer->Url("/Status/Version") + "?dt=android&appid=kodran3d&pub=tesmar");
    ReplyWith({200, R"({"error":false,"result":{"vr":"1.05"}})"});
    Outcome got;
    ApiClient::StatusVersion("android", "kodran3d", "tesmar", got.Callback());
    Await(got);
    ASSERT_TRUE(got.response.IsResultValid());
    EXPECT_EQ((*got.response.Result())["vr"], "1.05");
    const auto sent = gServer->received();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "/Status/Version");
}

TEST_F(ApiClientTest, AGetReadsTheBodyEvenUnderAnErrorStatus)
{
    ReplyWith({503, R"({"error":true,"msg":"maintenance"})"});
    Outcome got;
    ApiClient::GetServerTime(got.Callback());
    Await(got);
    // The message comes from the body under the 503, where a POST with an error status gets only
    // the generic one.
    EXPECT_EQ(got.response.Message(), std::optional<std::string>("maintenance"));
    EXPECT_TRUE(Util::IsInternetReachable());
}

TEST_F(ApiClientTest, WithoutAServerAddressNothingGoesOutAndEveryCallFailsAtOnce)
{
    ApiClient::Configure({"", kSalt});
    const int hits = gServer->hits();
    Outcome post, get;
    ApiClient::DataStatus("kodran3d", "1.02", post.Callback());
    ApiClient::GetServerTime(get.Callback());
    // Both callbacks run inside the calls themselves, before any frame; the frames below only look
    // for a second one.
    EXPECT_EQ(post.calls, 1);
    EXPECT_EQ(get.calls, 1);
    EXPECT_TRUE(post.response.IsError());
    EXPECT_TRUE(get.response.IsError());
    Frames(3);
    EXPECT_EQ(post.calls, 1);
    EXPECT_EQ(gServer->hits(), hits);
    // Nothing was tried, so nothing was learnt about the server and the flag stays as it was.
    EXPECT_TRUE(Util::IsInternetReachable());
}

}  // namespace
