// The debug console over a real loopback listener: the token, the pages'
// escaping, the console's sandbox, the store edit and the topic log, with the
// test's thread as the game's main thread pumping frames while a client waits.

#include "devtools/console/HttpServer.h"

#include "devtools/console/MessageController.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/storage/LocalStorage.h"
#include "framework/util/Dispatcher.h"
#include "support/EngineFixture.h"

#include <httplib.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

// A status of 0 means no reply came back at all, such as after a timeout, so it fails a check for
// 200 just as it fails one for 403.
struct Reply {
    int status = 0;
    std::string body;
    std::string cookie;
};

class HttpServerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        // The engine comes up first, then the dispatcher, then an empty store, so the server
        // starts with its surroundings in place and no key left by an earlier test.
        EngineFixture::SetUp();
        Orvel::Dispatcher::Initialize();
        LocalStorage::Instance().DeleteAll();
        // Port 0 leaves the choice of a free port to the system; clients ask server->port() for
        // the real one.
        auto started = Orvel::HttpServer::Start(0);
        ASSERT_TRUE(started.server) << started.error;
        server = std::move(started.server);
    }
    void TearDown() override
    {
        // The server goes first, while the store and the engine it works on still stand.
        server.reset();
        LocalStorage::Instance().DeleteAll();
        EngineFixture::TearDown();
    }

    // Sends from another thread while this one runs the game's frames.
    Reply Get(std::string path, httplib::Headers headers = {})
    {
        // Path and headers are copied into the task. The server is reached through this, which is
        // sound because Get does not return before the task has finished.
        auto pending = std::async(std::launch::async, [this, path, headers] {
            httplib::Client client("127.0.0.1", server->port());
            // Bounds the wait: if the frames never bring an answer, the client gives up after ten
            // seconds and the loop below ends with status 0.
            client.set_read_timeout(10, 0);
            Reply r;
            if (auto res = client.Get(path.c_str(), headers)) {
                r.status = res->status;
                r.body = res->body;
                r.cookie = res->get_header_value("Set-Cookie");
            }
            return r;
        });
        // Calling pending.get() straight away would block this thread, and a request that needs
        // the main thread's turn would wait for frames that never run.
        while (pending.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
            Frames(1);
        }
        return pending.get();
    }
    Reply GetWithToken(const std::string& path)
    {
        // Joins with whichever separator the path still needs: "/storage" becomes
        // "/storage?token=...", while "/messages?enableLogging=ON" gets "&token=...".
        return Get(path + (path.find('?') == std::string::npos ? "?" : "&") + "token=" + server->token());
    }

    std::unique_ptr<Orvel::HttpServer> server;
};

}  // namespace

TEST_F(HttpServerTest, ARequestWithoutTheTokenIsRefused)
{
    EXPECT_EQ(Get("/").status, 403);
    EXPECT_EQ(Get("/storage/setstring?key=coins&val=1").status, 403);
    // This guess is as long as the real token, so its refusal cannot be put down to length alone.
    EXPECT_EQ(Get("/?token=" + std::string(server->token().size(), '0')).status, 403);
    // The 403 to the setstring request is not enough; the edit must not have happened either.
    EXPECT_FALSE(LocalStorage::Instance().HasKey("coins"));

    const Reply first = GetWithToken("/");
    EXPECT_EQ(first.status, 200);
    // The token in the query is answered with a cookie carrying it, which is what lets later
    // requests leave it out of their address.
    ASSERT_NE(first.cookie.find(server->token()), std::string::npos);
    // The cookie or the header stands for the token afterwards.
    EXPECT_EQ(Get("/", {{"Cookie", "kodran_console=" + server->token()}}).status, 200);
    EXPECT_EQ(Get("/", {{"X-Console-Token", server->token()}}).status, 200);
    // With a start position of 0, rfind can match only at the very beginning, so this is a
    // starts-with test.
    EXPECT_EQ(server->Url().rfind("http://127.0.0.1:", 0), 0u);
}

TEST_F(HttpServerTest, PagesAreRoutedByTheirFirstSegmentInAnyCase)
{
    struct Case {
        const char* path;
        const char* marker;
    };
    // Each marker is text particular to its page, so a route that fell through to the wrong page
    // would fail even with status 200. The mixed case and the trailing slash in "/STORAGE/" must
    // not matter.
    const Case cases[] = {
        {"/", "Device and application"},         {"/index.html", "Device and application"},
        {"/STORAGE/", "Save store"},            {"/Console", "Lua console"},
        {"/missions", "Missions"},              {"/scripts", "Game scripts"},
        {"/messages", "Logging is <b>off</b>"}, {"/analytics", "Analytics"},
        {"/models", "Configurations"},
    };
    for (const Case& c : cases) {
        const Reply r = GetWithToken(c.path);
        EXPECT_EQ(r.status, 200) << c.path << "\n" << r.body;
        EXPECT_NE(r.body.find(c.marker), std::string::npos) << c.path << "\n" << r.body;
    }
}

TEST_F(HttpServerTest, AHostileValueInTheSaveIsShownEscaped)
{
    LocalStorage::Instance().SetString("player_name", "<script>alert(1)</script>");
    const Reply r = GetWithToken("/storage");
    EXPECT_EQ(r.status, 200);
    // Both checks are needed: a page that left the value out would pass this one, and a page
    // showing it both raw and escaped would pass the next.
    EXPECT_EQ(r.body.find("<script>alert"), std::string::npos);
    EXPECT_NE(r.body.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
}

TEST_F(HttpServerTest, AStoreEditReachesTheSaveThroughTheMainThread)
{
    // Until the main thread takes its turn, the edit waits.
    auto pending = std::async(std::launch::async, [this] {
        // Uses its own client rather than Get, because Get pumps frames and the point here is to
        // hold them back.
        httplib::Client client("127.0.0.1", server->port());
        auto res = client.Get(("/storage/setint?key=coins&val=250&token=" + server->token()).c_str());
        return res ? res->status : 0;
    });
    // No frame runs during this pause. A handler that wrote to the store from its own thread would
    // have set the key by the check below.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(LocalStorage::Instance().HasKey("coins"));
    while (pending.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
        Frames(1);
    }
    EXPECT_EQ(pending.get(), 200);
    EXPECT_EQ(LocalStorage::Instance().GetInt("coins"), 250);

    struct Case {
        const char* path;
        int status;
    };
    // A value that does not parse gives 400, while a missing key or an unknown action still gives
    // a page with 200. In all four cases coins must stay at the 250 set above.
    const Case refused[] = {
        {"/storage/setint?key=coins&val=many", 400},
        {"/storage/setfloat?key=coins&val=1.5.5", 400},
        {"/storage/setint?val=9", 200},
        {"/storage/other?key=coins&val=9", 200},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(GetWithToken(c.path).status, c.status) << c.path;
        EXPECT_EQ(LocalStorage::Instance().GetInt("coins"), 250) << c.path;
    }
}

TEST_F(HttpServerTest, TheConsoleRunsInTheSandboxAndKeepsItsVariables)
{
    const Reply io = GetWithToken("/console/execute?cmd=io.open('/etc/passwd')");
    EXPECT_EQ(io.status, 400);
    EXPECT_NE(io.body.find("io"), std::string::npos);
    // On Unix systems the password file has a "root:" entry, so finding it here would mean the
    // file had been read.
    EXPECT_EQ(io.body.find("root:"), std::string::npos);

    // The command decodes to x = 41, and the next one to x + 1. The plus is sent as %2B because a
    // bare one in a query can be read as a space. The 42 shows that x outlived its request.
    EXPECT_EQ(GetWithToken("/console/execute?cmd=x%20%3D%2041").status, 200);
    // A reply is the command echoed, its result on the next line and the prompt. Printed text
    // brings its own line break, hence the blank line after "hi" below.
    EXPECT_EQ(GetWithToken("/console/execute?cmd=x%20%2B%201").body, "x + 1\n42\n>");
    EXPECT_EQ(GetWithToken("/console/execute?cmd=print('hi')").body, "print('hi')\nhi\n\n>");
    EXPECT_EQ(GetWithToken("/console/execute?cmd=").body, "");
    // An unfinished statement waits for the line that ends it.
    EXPECT_EQ(GetWithToken("/console/execute?cmd=function%20f()").body, "function f()\n>>");
    // This line completes the function begun above. The joined chunk only defines f and yields
    // nothing, so its result line is empty; the 7 appears once f is called.
    EXPECT_EQ(GetWithToken("/console/execute?cmd=return%207%20end").body, "return 7 end\n\n>");
    EXPECT_EQ(GetWithToken("/console/execute?cmd=f()").body, "f()\n7\n>");
}

TEST_F(HttpServerTest, PublishedTopicsAreLoggedOnceAndTheLogIsBounded)
{
    EXPECT_EQ(GetWithToken("/messages/getlog").body, "[]");
    const Reply on = GetWithToken("/messages?enableLogging=ON");
    EXPECT_EQ(on.status, 200);
    EXPECT_NE(on.body.find("Logging is <b>on</b>"), std::string::npos);
    // The query decodes to {"msg":"/debug/ping","param":{}}.
    const Reply published = GetWithToken("/messages?publish=%7B%22msg%22%3A%22%2Fdebug%2Fping%22%2C%22param%22%3A%7B%7D%7D");
    EXPECT_EQ(published.status, 200);
    EXPECT_NE(published.body.find("PUBLISHED => /debug/ping"), std::string::npos);
    Frames(3);
    const Reply log = GetWithToken("/messages/getlog");
    EXPECT_NE(log.body.find("\"msg\":\"/debug/ping\""), std::string::npos) << log.body;
    // Reading the log empties it, so the ping is gone on the second read. The flood count below
    // relies on this empty start.
    EXPECT_EQ(GetWithToken("/messages/getlog").body, "[]");

    // In turn: text that is not JSON, a msg that is a number, and a message with no param.
    for (const char* bad : {"not%20json", "%7B%22msg%22%3A5%2C%22param%22%3A%7B%7D%7D", "%7B%22msg%22%3A%22%2Fx%22%7D"}) {
        const Reply r = GetWithToken(std::string("/messages?publish=") + bad);
        EXPECT_EQ(r.status, 400) << bad;
        EXPECT_NE(r.body.find("*** Error parsing request"), std::string::npos) << bad;
    }
    // Five more than the limit are published, yet exactly kMaxEntries may come back.
    for (std::size_t i = 0; i < Orvel::DebugConsole::Controller::MessageController::kMaxEntries + 5; ++i) {
        Orvel::MessageBroker::Publish("/debug/flood");
    }
    const auto entries = Engine::JsonIO::Parse(GetWithToken("/messages/getlog").body);
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries.value->size(), Orvel::DebugConsole::Controller::MessageController::kMaxEntries);
    EXPECT_EQ(GetWithToken("/messages?enableLogging=off").status, 200);
    // The read above drained the log, so only this message could fill it again; with logging off
    // it stays empty.
    Orvel::MessageBroker::Publish("/debug/quiet");
    EXPECT_EQ(GetWithToken("/messages/getlog").body, "[]");
}
