/*
 * Runs the HTTP client against a loopback server and checks results, error texts, limits, aborts,
 * file addresses and URL escaping. Most tests build an HttpRequest and pass it to Exchange, which
 * sends it, waits for the workers and then drains the main-thread queue to receive the answer. The
 * server and the client settings are shared: the server starts once per suite, and the settings
 * are saved and restored around each test. Tests that change a limit rely on that restore.
 */
#include "platform/engine/Http.h"

#include "platform/engine/Application.h"
#include "platform/engine/MainThread.h"

#include <gtest/gtest.h>
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;
using Engine::Http;
using Engine::HttpHeaders;
using Engine::HttpMethod;
using Engine::HttpRequest;
using Engine::HttpResponse;
using Engine::HttpResult;
using Engine::MainThread;

namespace {

// A loopback server with the few behaviours the client must cope with.
class LocalServer : public LocalHttpServer {
public:
    // Adds the routes first and starts the base server last, so a request cannot arrive before its
    // route exists. Only some routes call Hit, so the hit count covers just those.
    void Start()
    {
        auto& s = server();
        s.Get("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            Hit();
            res.set_header("X-Reply", "yes");
            res.set_content("GET " + req.get_header_value("X-Test"), "text/plain");
        });
        s.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            Hit();
            // Joins type and body in one answer, so a test can compare both with a single string.
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        s.Get(R"(/status/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            Hit();
            // The wanted code is the digits captured from the path, as in /status/409.
            res.status = std::stoi(req.matches[1]);
            res.set_content("reason in the body", "text/plain");
        });
        s.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/echo"); });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // 5000 bytes, above the 1000-byte limit that the size test sets.
            res.set_content(std::string(5000, 'x'), "application/octet-stream");
        });
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Two seconds, well beyond the 300 ms timeouts used against it.
            WaitUnlessStopping(std::chrono::seconds(2));
            res.set_content("late", "text/plain");
        });
        // Answers only long after any test gives up on it, so a request to it
        // can end only by being aborted, however slowly the machine runs.
        s.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            WaitUnlessStopping(std::chrono::seconds(60));
            res.set_content("never in time", "text/plain");
        });
        LocalHttpServer::Start();
    }
};

LocalServer* gServer = nullptr;

int FreePort() { return LocalHttpServer::FreePort(); }

class HttpTest : public ::testing::Test {
protected:
    // Runs once per suite. HttpFileTest inherits it, so that suite starts and stops a server of
    // its own.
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
        MainThread::Adopt();
        // Clears callbacks left in the queue by an earlier test, which would otherwise run during
        // this one.
        MainThread::Drain();
        saved_ = Http::settings();
    }
    void TearDown() override { Http::Configure(saved_); }

    // Sends and waits; the callback must come through the main-thread queue, once.
    static HttpResponse Exchange(HttpRequest request)
    {
        int calls = 0;
        HttpResponse got;
        // The callback writes to locals of this function, so it has to run before the return.
        Http::Send(std::move(request), [&](const HttpResponse& r) {
            ++calls;
            got = r;
        });
        // Waits for the requests to finish, not for their callbacks, which stay queued until
        // Drain. That is why the count must still be zero on the next line.
        EXPECT_TRUE(Http::WaitIdle(10s));
        EXPECT_EQ(calls, 0) << "completion ran outside the main-thread queue";
        MainThread::Drain();
        EXPECT_EQ(calls, 1);
        return got;
    }

    static HttpRequest Get(const std::string& path)
    {
        HttpRequest r;
        r.url = gServer->Url(path);
        return r;
    }

    Engine::HttpSettings saved_;
};

TEST_F(HttpTest, GetSendsHeadersAndReadsBodyAndHeaders)
{
    HttpRequest req = Get("/echo");
    req.headers = {{"X-Test", "hello"}};
    const HttpResponse r = Exchange(req);
    EXPECT_EQ(r.result, HttpResult::Success);
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.text(), "GET hello");
    // Asked for in lower case although the server sent X-Reply: header names match in any case.
    EXPECT_EQ(r.header("x-reply"), "yes");
    EXPECT_EQ(r.header("X-Absent"), std::nullopt);
}

TEST_F(HttpTest, PostSendsTheBodyBytesAndTheGivenContentType)
{
    // The length is given because the text contains a zero byte: 7 for the JSON, 1 for the zero, 4
    // for "tail" and 1 for 0xff. Taken as a plain C string it would end after the JSON.
    const std::string body = std::string("{\"a\":1}\0tail\xff", 13);
    HttpRequest req = Get("/echo");
    req.method = HttpMethod::Post;
    req.body = body;
    req.headers = {{"Content-Type", "application/json"}};
    EXPECT_EQ(Exchange(req).text(), "application/json|" + body);

    // The game server is reached with the form content type and a JSON body;
    // with no type of the caller's that is what goes out.
    req.headers.clear();
    EXPECT_EQ(Exchange(req).text(), "application/x-www-form-urlencoded|" + body);
}

TEST_F(HttpTest, ErrorStatusGivesErrorTextWithTheCodeAndKeepsTheBody)
{
    for (int code : {403, 404, 409, 500, 599}) {
        const HttpResponse r = Exchange(Get("/status/" + std::to_string(code)));
        // An error status is still a full answer, so status and body are kept, unlike after a
        // transport error.
        EXPECT_EQ(r.result, HttpResult::ProtocolError) << code;
        EXPECT_EQ(r.status, code);
        EXPECT_NE(r.error.find(std::to_string(code)), std::string::npos) << r.error;
        EXPECT_EQ(r.text(), "reason in the body");
    }
    EXPECT_EQ(Exchange(Get("/status/409")).error, "HTTP/1.1 409 Conflict");
    const HttpResponse fine = Exchange(Get("/status/202"));
    EXPECT_TRUE(fine.ok());
    EXPECT_EQ(fine.status, 202);
}

TEST_F(HttpTest, RedirectIsFollowedAndOnlyTheLastHeadersRemain)
{
    const HttpResponse r = Exchange(Get("/redirect"));
    EXPECT_TRUE(r.ok()) << r.error;
    // Nothing follows "GET " because this request carries no X-Test header.
    EXPECT_EQ(r.text(), "GET ");
    // Location belongs to the redirect answer, whose headers must be dropped when the next answer
    // begins.
    EXPECT_EQ(r.header("Location"), std::nullopt);
    EXPECT_EQ(r.header("X-Reply"), "yes");
}

TEST_F(HttpTest, ClosedPortIsATransportErrorWithoutDigits)
{
    HttpRequest req;
    req.url = "http://127.0.0.1:" + std::to_string(FreePort()) + "/echo";
    const HttpResponse r = Exchange(req);
    EXPECT_EQ(r.result, HttpResult::ConnectionError);
    // Zero means that no HTTP answer arrived.
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
    // Callers look for "403" and "409" in error texts; a port must not leak in.
    EXPECT_EQ(r.error.find_first_of("0123456789"), std::string::npos) << r.error;
    EXPECT_TRUE(r.body.empty());
}

TEST_F(HttpTest, SlowServerTimesOutByRequestOrByDefault)
{
    HttpRequest own = Get("/slow");
    own.timeout = 300ms;
    const HttpResponse a = Exchange(own);
    EXPECT_EQ(a.result, HttpResult::TimedOut);
    EXPECT_EQ(a.error, "Request timeout");

    // The request below sets no timeout of its own, so the default from the settings applies.
    auto s = Http::settings();
    s.timeout = 300ms;
    Http::Configure(s);
    const HttpResponse b = Exchange(Get("/slow"));
    EXPECT_EQ(b.result, HttpResult::TimedOut);
}

TEST_F(HttpTest, OversizeAnswerFails)
{
    auto s = Http::settings();
    s.maxResponseBytes = 1000;
    Http::Configure(s);
    const HttpResponse r = Exchange(Get("/big"));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, "Response too large");
    // The part received before the limit must not be handed over.
    EXPECT_TRUE(r.body.empty());
}

TEST_F(HttpTest, RefusedRequestsNeverReachTheServer)
{
    const int before = gServer->hits();
    struct Case {
        std::string url;
        HttpHeaders headers;
        const char* error;
    };
    // A line break inside a header or an address could start a header of its own, so such requests
    // are refused before sending, as are an empty header name and schemes the client does not
    // serve.
    const Case cases[] = {
        {gServer->Url("/echo"), {{"X-Test", "a\r\nX-Evil: 1"}}, "Invalid request header"},
        {gServer->Url("/echo"), {{"X-Te\nst", "a"}}, "Invalid request header"},
        {gServer->Url("/echo"), {{"", "a"}}, "Invalid request header"},
        {"ftp://127.0.0.1/file", {}, "Malformed URL"},
        {"javascript:alert(1)", {}, "Malformed URL"},
        {gServer->Url("/echo\r\nHost: x"), {}, "Malformed URL"},
    };
    for (const auto& c : cases) {
        HttpRequest req;
        req.url = c.url;
        req.headers = c.headers;
        const HttpResponse r = Exchange(req);
        EXPECT_EQ(r.result, HttpResult::ConnectionError) << c.url;
        EXPECT_EQ(r.error, c.error) << c.url;
    }
    // The echo route counts its calls, so an unchanged count shows that the refused requests to it
    // were not sent.
    EXPECT_EQ(gServer->hits(), before);
}

TEST_F(HttpTest, AbortAndShutdownReportAbortedOnceAndThePoolComesBack)
{
    int calls = 0;
    HttpResult seen = HttpResult::Success;
    const auto id = Http::Get(gServer->Url("/stall"), [&](const HttpResponse& r) {
        ++calls;
        seen = r.result;
    });
    // Gives a worker time to pick the request up, so that the abort meets a running one.
    std::this_thread::sleep_for(50ms);
    Http::Abort(id);
    // The route holds its answer for 60 s, so becoming idle within 5 s shows that the abort cut it
    // short.
    ASSERT_TRUE(Http::WaitIdle(5s));
    MainThread::Drain();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, HttpResult::Aborted);

    // Shutdown with one request running and more queued than there are workers.
    std::vector<HttpResult> results;
    for (int i = 0; i < 8; ++i) {
        // Results are added while this thread drains the queue, so the vector needs no lock.
        Http::Get(gServer->Url("/stall"), [&](const HttpResponse& r) { results.push_back(r.result);});
    }
    std::this_thread::sleep_for(50ms);
    Http::Shutdown();
    EXPECT_TRUE(Http::IsIdle());
    // Shutdown leaves the completions in the queue; the callbacks run here, including those of
    // requests that had not started.
    MainThread::Drain();
    ASSERT_EQ(results.size(), 8u);
    for (HttpResult r : results) {
        EXPECT_EQ(r, HttpResult::Aborted);
    }
    Http::Abort(id);  // long finished: ignored

    // A new request after Shutdown must bring the workers back.
    EXPECT_TRUE(Exchange(Get("/echo")).ok());
}

class HttpFileTest : public HttpTest {
protected:
    // Puts the path in as it is, without escaping, so a space stays a space.
    static std::string FileUrl(const std::filesystem::path& p) { return "file://" + p.string(); }
};

TEST_F(HttpFileTest, FileAddressReadsBytesInsideTheGameFolders)
{
    const auto dir = Engine::Application::temporaryCachePath();
    // A zero and a line break near the start would expose reading as text; the full length is 7 +
    // 3000 bytes.
    const std::string bytes = std::string("\x89PNG\0\r\n", 7) + std::string(3000, '\xab');
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is requested.
        std::ofstream(dir / "pic", std::ios::binary) << bytes;
        std::ofstream(dir / "a b.txt", std::ios::binary) << "spaced";
    }
    HttpRequest req;
    req.url = FileUrl(dir / "pic");
    const HttpResponse r = Exchange(req);
    EXPECT_EQ(r.result, HttpResult::Success) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, bytes);

    req.url = FileUrl(dir / "a b.txt");
    EXPECT_EQ(Exchange(req).text(), "spaced");
    // The escaped form of the same name must reach the same file as the raw space above.
    req.url = FileUrl(dir) + "/a%20b.txt";
    EXPECT_EQ(Exchange(req).text(), "spaced");
}

TEST_F(HttpFileTest, MissingOrOutsideFilesFail)
{
    const auto dir = Engine::Application::temporaryCachePath();
    std::error_code ec;
    // A link left by an earlier run would make create_symlink fail.
    std::filesystem::remove(dir / "escape", ec);
    std::filesystem::create_symlink("/etc/passwd", dir / "escape", ec);
    struct Case {
        std::string url;
        const char* error;
    };
    const Case cases[] = {
        {FileUrl(dir / "no-such-file"), "File not found"},
        {FileUrl(dir), "File not found"},
        {"file:///etc/passwd", "File address outside the game's folders"},
        {FileUrl(dir / ".." / ".." / ".." / "etc" / "passwd"), "File address outside the game's folders"},
        {FileUrl(dir / "escape"), "File address outside the game's folders"},
        {"file://relative/path", "Malformed URL"},
    };
    for (const auto& c : cases) {
        HttpRequest req;
        req.url = c.url;
        const HttpResponse r = Exchange(req);
        EXPECT_EQ(r.result, HttpResult::ConnectionError) << c.url;
        EXPECT_EQ(r.error, c.error) << c.url;
        EXPECT_TRUE(r.body.empty());
    }
}

TEST(HttpEscapeTest, MatchesTheServerForm)
{
    struct Case {
        const char* plain;
        const char* escaped;
    };
    // A space becomes a plus and a real plus becomes %2b. Hex digits are lower case, and non-ASCII
    // text is escaped byte by byte, so é gives %c3%a9.
    const Case cases[] = {
        {R"({"aid":"kodran3d","av":"1.02","api":"1.0"})",
         "%7b%22aid%22%3a%22kodran3d%22%2c%22av%22%3a%221.02%22%2c%22api%22%3a%221.0%22%7d"},
        {"Run & Jump+1 \xc3\xa9", "Run+%26+Jump%2b1+%c3%a9"},
        {"AZaz09()*-._~", "AZaz09()*-._~"},
        {"!#$%'/:;<=>?@[\\]^`{|}", "%21%23%24%25%27%2f%3a%3b%3c%3d%3e%3f%40%5b%5c%5d%5e%60%7b%7c%7d"},
        {"\t\n\x7f", "%09%0a%7f"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Http::EscapeURL(c.plain), c.escaped) << c.plain;
        EXPECT_EQ(Http::UnEscapeURL(c.escaped), c.plain) << c.escaped;
    }
}

TEST(HttpEscapeTest, EveryByteRoundTripsAndTheResultIsSafeToQuote)
{
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
        // Built with a length, so the zero byte counts as a character.
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(Http::UnEscapeURL(Http::EscapeURL(one)), one) << b;
    }
    const std::string escaped = Http::EscapeURL(all);
    EXPECT_EQ(Http::UnEscapeURL(escaped), all);
    // The server body puts the escaped text between quotes unescaped.
    for (char c : escaped) {
        const auto u = static_cast<unsigned char>(c);
        // Printed as a number, because the failing byte may not be printable.
        EXPECT_TRUE(u > 0x20 && u < 0x7f && c != '"' && c != '\\') << int(u);
    }
}

TEST(HttpEscapeTest, UnescapeTakesEitherCaseAndKeepsStrayPercents)
{
    // A percent without two hex digits after it stays as it is, also at the end of the text. In
    // "%%41" the first percent is followed by "%4", so it is kept, and "%41" then gives "A".
    const std::pair<const char*, const char*> cases[] = {
        {"%7B%7b", "{{"}, {"100%", "100%"}, {"%zz", "%zz"}, {"%4", "%4"}, {"a%2", "a%2"}, {"%%41", "%A"}, {"+%2B", " +"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(Http::UnEscapeURL(in), out) << in;
    }
}

}  // namespace
