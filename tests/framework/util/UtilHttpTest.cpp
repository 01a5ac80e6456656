/*
 * Runs the HTTP helpers against a real loopback server and follows one shared flag, which says
 * whether the game server counts as reachable. Each request is a routine driven by a job; worker
 * threads answer in real time, and the callback gets either the finished exchange or null. The
 * tests therefore alternate engine frames with short sleeps until the callback has come. The flag,
 * the timeout and the reachability job are static and outlive a test, so the fixture sets them up
 * and puts them back around each one. The server's hit count shows whether a request really went
 * out.
 */
#include "framework/util/Job.h"
#include "framework/util/Util.h"

#include "platform/engine/Http.h"

#include "support/EngineFixture.h"
#include "framework/support/FrameworkFixtures.h"

#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

using namespace std::chrono_literals;
using Orvel::Job;
using Orvel::Util;

namespace {

// The game server's side of the exchanges, on loopback.
class LocalServer : public LocalHttpServer {
public:
    void Start()
    {
        auto& s = server();
        s.Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
            Hit();
            res.set_content("hi", "text/plain");
        });
        s.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            Hit();
            // Joins content type, authorization and body with bars, so one comparison covers all
            // three; a missing header leaves an empty field.
            res.set_content(req.get_header_value("Content-Type") + "|" + req.get_header_value("Authorization") + "|" +
                                req.body,
                            "text/plain");
        });
        auto status = [this](const httplib::Request& req, httplib::Response& res) {
            Hit();
            // The first captured group of the path is the status to answer with, so a test chooses
            // its error through the URL.
            res.status = std::stoi(req.matches[1]);
        };
        s.Get(R"(/status/(\d+))", status);
        s.Post(R"(/status/(\d+))", status);
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            Hit();
            // Three seconds outlasts both the 200 ms request timeout and the 1500 ms abort limit
            // used below, so those tests cannot pass because a normal reply arrived.
            WaitUnlessStopping(std::chrono::seconds(3));
            res.set_content("late", "text/plain");
        });
        LocalHttpServer::Start();
    }
};

LocalServer* gServer = nullptr;

// A loopback port that nothing listens on.
std::string ClosedPortUrl() { return "http://127.0.0.1:" + std::to_string(LocalHttpServer::FreePort()) + "/"; }

// What one callback received: nothing, or a copy of the finished exchange.
struct Received {
    // Counted rather than flagged, so that a second call for the same request shows up.
    int calls = 0;
    bool nothing = false;
    Engine::HttpResponse response;

    Util::RequestCallback Callback()
    {
        // The closure points at this object, which must stay in place until the callback has come
        // or the request is gone. The exchange is copied so that tests can read it after the call
        // has returned.
        return [this](const Engine::HttpResponse* r) {
            ++calls;
            nothing = r == nullptr;
            if (r) {
                response = *r;
            }
        };
    }
};

}  // namespace

class UtilHttpTest : public EngineFixture {
protected:
    static void SetUpTestSuite()
    {
        gServer = StartSuiteServer<LocalServer>();
    }
    static void TearDownTestSuite()
    {
        StopSuiteServer(gServer);
    }
    void SetUp() override
    {
        EngineFixture::SetUp();
        Util::IsInternetReachable(true);
        Util::SetRequestTimeout(5000ms);
    }
    void TearDown() override
    {
        // The reachability job can change the flag, so it is stopped first, and the flag is put
        // back only after the world is down.
        Util::StopInternetReachabilityCheck();
        EngineFixture::TearDown();
        Util::SetRequestTimeout(0ms);
        Util::IsInternetReachable(true);
    }

    // Steps frames (letting the workers answer in real time) until `done`.
    static bool RunUntil(const std::function<bool()>& done, float dt = 1.0f / 60.0f)
    {
        // The limit is five seconds of real time, because the workers do not follow the engine
        // clock; dt only sets how fast engine time moves for the routines.
        const auto until = std::chrono::steady_clock::now() + 5s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            Frames(1, dt);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    static void Run(Engine::Routine routine, Received& got)
    {
        Job::Create(std::move(routine));
        // Needs a fresh Received: with a call already counted, the wait would end at once. The two
        // frames afterwards give a duplicate callback the chance to appear.
        ASSERT_TRUE(RunUntil([&] { return got.calls > 0; }));
        Frames(2);
        EXPECT_EQ(got.calls, 1);
    }
};

TEST_F(UtilHttpTest, GetHandsTheFinishedExchangeToTheCallback)
{
    Received got;
    Run(Util::ExecuteGetCommand(gServer->Url("/hello"), got.Callback()), got);
    ASSERT_FALSE(got.nothing);
    EXPECT_EQ(got.response.error, "");
    EXPECT_EQ(got.response.text(), "hi");
}

TEST_F(UtilHttpTest, RequestsSendTheirBodiesUnderTheirContentTypes)
{
    Received form;
    Run(Util::ExecutePostCommand(gServer->Url("/echo"), R"({"uid":"7"})", form.Callback()), form);
    // The empty field between the bars shows that a plain POST carries no authorization header.
    // The content type is the form type even though the body is JSON.
    EXPECT_EQ(form.response.text(), R"(application/x-www-form-urlencoded||{"uid":"7"})");

    Received basic;
    Run(Util::ExecutePostCommandWithBasicAuth(gServer->Url("/echo"), "u", "p", "{}", basic.Callback()), basic);
    // The variant with credentials sends JSON as its content type and puts user and password in a
    // Basic authorization header.
    EXPECT_EQ(basic.response.text(), "application/json|Basic dTpw|{}");
}

TEST_F(UtilHttpTest, AnErrorStatusIsAnErrorTextAndTheServerCountsAsThere)
{
    Received got;
    Run(Util::ExecuteGetCommand(gServer->Url("/status/500"), got.Callback()), got);
    ASSERT_FALSE(got.nothing);
    // An error status still hands over the exchange instead of null, and the flag stays up because
    // the server did answer.
    EXPECT_NE(got.response.error.find("500"), std::string::npos);
    EXPECT_TRUE(Util::IsInternetReachable());

    // A POST goes out whatever the flag says.
    Util::IsInternetReachable(false);
    const int before = gServer->hits();
    Received post;
    Run(Util::ExecutePostCommand(gServer->Url("/status/404"), "{}", post.Callback()), post);
    // Comparing hits with the count from before proves that the POST reached the server while the
    // flag was down.
    EXPECT_EQ(gServer->hits(), before + 1);
    EXPECT_NE(post.response.error.find("404"), std::string::npos);
}

TEST_F(UtilHttpTest, NoAnswerMarksTheServerDownUntilASuccessfulReply)
{
    Util::SetRequestTimeout(200ms);
    Received late;
    // The server would answer after three seconds, so the 200 ms timeout wins, and getting no
    // answer in time takes the flag down.
    Run(Util::ExecuteGetCommand(gServer->Url("/slow"), late.Callback()), late);
    EXPECT_EQ(late.response.result, Engine::HttpResult::TimedOut);
    EXPECT_FALSE(late.response.error.empty());
    EXPECT_FALSE(Util::IsInternetReachable());

    // Server GETs are held back: nothing, at once, and no request made.
    const int before = gServer->hits();
    Received held;
    // Started directly instead of through Run, because the refusal has to arrive within a single
    // frame.
    auto job = Job::Create(Util::ExecuteGetCommand(gServer->Url("/hello"), held.Callback()));
    Frames(1);
    EXPECT_EQ(held.calls, 1);
    EXPECT_TRUE(held.nothing);
    EXPECT_EQ(gServer->hits(), before);

    // The game's own files never depend on the server.
    const auto file = TestSupport::Persistent() / "cached.png";
    TestSupport::WriteFile(file, "picture");
    Received cached;
    Run(Util::ExecuteGetCommand("file://" + file.string(), cached.Callback()), cached);
    ASSERT_FALSE(cached.nothing);
    EXPECT_EQ(cached.response.text(), "picture");
    // Reading a local file succeeds but says nothing about the server, so the flag must not come
    // back up.
    EXPECT_FALSE(Util::IsInternetReachable());

    Received post;
    // A POST is not held back by the flag, so its successful reply can raise it again and let the
    // next GET through.
    Run(Util::ExecutePostCommand(gServer->Url("/echo"), "{}", post.Callback()), post);
    EXPECT_TRUE(Util::IsInternetReachable());
    Received again;
    Run(Util::ExecuteGetCommand(gServer->Url("/hello"), again.Callback()), again);
    EXPECT_EQ(again.response.text(), "hi");
}

TEST_F(UtilHttpTest, ARefusedConnectionMarksTheServerDown)
{
    Received got;
    Run(Util::ExecuteGetCommand(ClosedPortUrl(), got.Callback()), got);
    ASSERT_FALSE(got.nothing);
    EXPECT_FALSE(got.response.error.empty());
    EXPECT_FALSE(Util::IsInternetReachable());
}

TEST_F(UtilHttpTest, ARequestWhoseRoutineGoesIsAbortedNotLeftRunning)
{
    Received got;
    Job::Create(Util::ExecuteGetCommand(gServer->Url("/slow"), got.Callback()));
    // Waits until the request is in flight; otherwise the reset below could come before there is
    // anything to abort.
    ASSERT_TRUE(RunUntil([] { return !Engine::Http::IsIdle(); }));
    Engine::ResetWorld();
    EXPECT_TRUE(Engine::Http::WaitIdle(1500ms));  // well before the slow reply
    // Runs whatever the workers left for the main thread, so a late callback would be counted
    // before the check.
    Engine::MainThread::Drain();
    EXPECT_EQ(got.calls, 0);
}

TEST_F(UtilHttpTest, PingReportsTheTimeWaitedInTenthsOfASecond)
{
    std::optional<float> answered;
    Job::Create(Util::ExecutePingCommand(gServer->Url("/hello"), 5.0f, [&](float t) { answered = t; }));
    ASSERT_TRUE(RunUntil([&] { return answered.has_value(); }, 0.1f));
    EXPECT_LT(*answered, 5.0f);

    // Silence: the single-precision sum of 0.1 first reaches 5 on the 51st wait.
    std::optional<float> silent;
    Job::Create(Util::ExecutePingCommand(ClosedPortUrl(), 5.0f, [&](float t) { silent = t; }));
    ASSERT_TRUE(RunUntil([&] { return silent.has_value(); }, 0.1f));
    // Added up step by step in single precision, so that the rounding error builds up as it does
    // in the measured wait.
    float expected = 0.0f;
    for (int i = 0; i < 51; ++i) {
        expected += 0.1f;
    }
    EXPECT_FLOAT_EQ(*silent, expected);
}

TEST_F(UtilHttpTest, TheReachabilityCheckSetsTheFlagAndRestartsOnlyWhenPaused)
{
    // SetUp leaves the flag up, so pinging a closed port makes the first result visible as a
    // change to false.
    Util::SetPingAddress(ClosedPortUrl());
    Util::StartInternetReachabilityCheck();
    const auto first = Util::InternetReachabilityJob();
    ASSERT_TRUE(first);
    ASSERT_TRUE(RunUntil([] { return !Util::IsInternetReachable(); }, 0.1f));

    // Starting again while the job runs keeps the same job; after a pause, the next start kills
    // the old job and creates a new one.
    Util::StartInternetReachabilityCheck();
    EXPECT_EQ(Util::InternetReachabilityJob(), first);

    first->Pause();
    Util::StartInternetReachabilityCheck();
    const auto second = Util::InternetReachabilityJob();
    EXPECT_NE(second, first);
    EXPECT_TRUE(first->IsKilled());

    // The server comes back: the next ping finds it.
    Util::SetPingAddress(gServer->Url("/hello"));
    ASSERT_TRUE(RunUntil([] { return Util::IsInternetReachable(); }, 0.1f));
}
