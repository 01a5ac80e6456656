/*
 * Drives ImageDownloader against an HTTP server on loopback and checks what the widget shows, what
 * the cache folder holds, how often the server was asked and what the callback heard. One server
 * lasts for the whole suite, while SetUp empties the cache folder and makes a new widget and
 * downloader for each test. A test starts a load, then steps frames until its Heard record
 * changes, because answers are delivered while frames run. Hit counts are compared with a reading
 * taken earlier in the same test, since the server keeps counting across tests.
 */
#include "framework/assets/ImageDownloader.h"

#include "framework/util/Util.h"

#include "platform/engine/Application.h"
#include "platform/engine/Http.h"
#include "platform/render/Textures.h"
#include "platform/widgets/UITexture.h"

#include "framework/support/FrameworkFixtures.h"
#include "support/EngineFixture.h"

#include "support/LocalHttpServer.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

using namespace std::chrono_literals;
using Orvel::ImageDownloader;
using Orvel::Util;
namespace fs = std::filesystem;

namespace {

// Reads a picture that really decodes; the tests also compare the cache file with these bytes, so
// the cache has to keep them unaltered.
std::string PictureBytes() { return TestSupport::ReadFile(Engine::Application::dataRoot() / "Atlases/Toolkit.png"); }

// Pictures and a page that is not one, on loopback.
class PictureServer : public LocalHttpServer {
public:
    void Start()
    {
        // The bytes and both routes are in place before the base Start() runs, so the handlers
        // only read picture_ and need no lock.
        picture_ = PictureBytes();
        // Any address under /pic/ gets the same bytes, so a test can choose a name of its own and
        // with it a separate cache file.
        server().Get(R"(/pic/.*)", [this](const httplib::Request&, httplib::Response& res) {
            Hit();
            res.set_content(picture_, "image/png");
        });
        // The answer is a success with a body that is no picture, so refusing it cannot rest on
        // the HTTP status.
        server().Get("/page", [this](const httplib::Request&, httplib::Response& res) {
            Hit();
            res.set_content("<html>moved</html>", "text/html");
        });
        LocalHttpServer::Start();
    }

private:
    std::string picture_;
};

PictureServer* gServer = nullptr;

struct Heard {
    int calls = 0;
    bool shown = false;
    ImageDownloader::LoadCallback Callback()
    {
        // The lambda keeps a pointer to this record, so the record must stay in place until no
        // callback can come any more. Calls are counted rather than flagged, which makes a second
        // delivery visible.
        return [this](bool s) {
            ++calls;
            shown = s;
        };
    }
};

}  // namespace

class ImageDownloaderTest : public EngineFixture {
protected:
    static void SetUpTestSuite()
    {
        gServer = StartSuiteServer<PictureServer>();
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
        std::error_code ec;
        // A file left by an earlier test would turn a download into a cache hit and upset the hit
        // counts. The error_code form reports a failure there instead of throwing.
        fs::remove_all(Engine::Application::temporaryCachePath(), ec);
        auto* go = Engine::GameObject::Create("Update picture");
        widget = go->AddComponent<Engine::UITexture>();
        widget->SetDimensions(8, 8);
        // Half-transparent red is a starting value that must visibly change: a shown picture turns
        // the colour to opaque white and sets the widget's size to its own.
        widget->SetColor(Engine::Color{1.0f, 0.0f, 0.0f, 0.5f});
        downloader = go->AddComponent<ImageDownloader>();
    }
    void TearDown() override
    {
        // Requests get up to two seconds to end while the widget and downloader still exist; only
        // then does the engine fixture go down.
        Engine::Http::WaitIdle(2s);
        EngineFixture::TearDown();
        // Both settings are static in Util and outlast the fixture, so they are set again here for
        // whatever test runs next.
        Util::SetRequestTimeout(0ms);
        Util::IsInternetReachable(true);
    }

    // Steps frames in real time until `done`, or gives up after 5 s.
    static bool RunUntil(const std::function<bool()>& done)
    {
        const auto until = std::chrono::steady_clock::now() + 5s;
        // The condition is tested before the clock, so one that already holds costs no frame, and
        // one met by the last frame still counts after the deadline.
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            Frames(1);
            // The server and the request workers run on threads of their own; the short sleep
            // gives them time instead of spinning through frames.
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // Lets every request in flight answer and be delivered.
    static void Settle()
    {
        // The order matters: the answers must be in before the frames that deliver them, or a late
        // one would miss those five frames.
        Engine::Http::WaitIdle(2s);
        Frames(5);
    }

    Engine::UITexture* widget = nullptr;
    ImageDownloader* downloader = nullptr;
};

TEST_F(ImageDownloaderTest, TheCacheFileIsNamedByTheDigestOfTheAddressAlone)
{
    // The second address holds climbing parts, slashes, a query and a fragment. Were any of it
    // used in the path, the parent folder or the name would no longer match.
    const std::string urls[] = {"http://example.test/a.png", "http://example.test/../../etc/passwd?x=/y#z",
                                "file:///tmp/elsewhere/pic.png"};
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        const fs::path path = ImageDownloader::CachePathFor(url);
        EXPECT_EQ(path.parent_path(), Engine::Application::temporaryCachePath());
        const std::string name = path.filename().string();
        EXPECT_EQ(name, Util::SHA1Encode(url));
        // A SHA-1 digest is 20 bytes, which gives 40 hex digits; the next check also insists on
        // lower case.
        ASSERT_EQ(name.size(), 40u);
        EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), std::string::npos);
    }
    // A known digest, so the name cannot drift with the digest helper.
    EXPECT_EQ(ImageDownloader::CachePathFor("abc").filename(), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST_F(ImageDownloaderTest, ADownloadedPictureIsShownAndCachedAndTheNextLoadMakesNoRequest)
{
    const std::string url = gServer->Url("/pic/first.png");
    const int before = gServer->hits();
    Heard first;
    downloader->LoadImage(url, first.Callback());
    ASSERT_TRUE(RunUntil([&] { return first.calls > 0; }));
    EXPECT_TRUE(first.shown);
    EXPECT_EQ(gServer->hits(), before + 1);
    const Engine::TextureRef picture = widget->mainTexture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(widget->width(), picture.width);
    EXPECT_EQ(widget->height(), picture.height);
    EXPECT_EQ(widget->color(), Engine::Color::white());
    EXPECT_EQ(TestSupport::ReadFile(ImageDownloader::CachePathFor(url)), PictureBytes()) << "the bytes as received";

    Heard second;
    downloader->LoadImage(url, second.Callback());
    ASSERT_TRUE(RunUntil([&] { return second.calls > 0; }));
    EXPECT_TRUE(second.shown);
    EXPECT_EQ(gServer->hits(), before + 1) << "served from the cache";
    // Gives a stray second callback time to arrive, so that the exact counts below mean something.
    Settle();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
}

TEST_F(ImageDownloaderTest, TwoLoadsBeforeEitherFinishedBothDownloadAndBothAreHeard)
{
    const std::string url = gServer->Url("/pic/twice.png");
    const int before = gServer->hits();
    Heard first;
    Heard second;
    // No frame runs between the two calls, so neither finds a cache file. They are not merged,
    // hence two hits for one address.
    downloader->LoadImage(url, first.Callback());
    downloader->LoadImage(url, second.Callback());
    ASSERT_TRUE(RunUntil([&] { return first.calls > 0 && second.calls > 0; }));
    EXPECT_TRUE(first.shown);
    EXPECT_TRUE(second.shown);
    EXPECT_EQ(gServer->hits(), before + 2);
    EXPECT_EQ(TestSupport::ReadFile(ImageDownloader::CachePathFor(url)), PictureBytes());
}

TEST_F(ImageDownloaderTest, APictureWhoseCacheFileCannotBeWrittenIsNotShown)
{
    TestSupport::LogCapture log;
    const std::string url = gServer->Url("/pic/blocked.png");
    // A folder in the file's place: the rename over it fails.
    fs::create_directories(ImageDownloader::CachePathFor(url) / "x");
    Heard heard;
    downloader->LoadImage(url, heard.Callback());
    ASSERT_TRUE(RunUntil([&] { return heard.calls > 0; }));
    // The download itself succeeds, so this ties showing to the cache write: no file in the cache
    // means no picture on the widget.
    EXPECT_FALSE(heard.shown);
    EXPECT_FALSE(widget->mainTexture());
    EXPECT_TRUE(log.Contains("[ImageDownloader] Cannot write the cache file")) << log.All();
}

TEST_F(ImageDownloaderTest, ACachedPictureWithNobodyToTellIsNotFetchedAtAll)
{
    const std::string url = gServer->Url("/pic/cached.png");
    TestSupport::WriteFile(ImageDownloader::CachePathFor(url), PictureBytes());
    // A cached address with a null callback gives an empty result. The next line makes the same
    // call for an uncached address and gets a value, so the null callback alone does not stop a
    // fetch.
    EXPECT_FALSE(ImageDownloader::DownloadOrGetCachedImage(url, nullptr).has_value());
    EXPECT_TRUE(ImageDownloader::DownloadOrGetCachedImage(gServer->Url("/pic/other.png"), nullptr).has_value());
}

TEST_F(ImageDownloaderTest, BytesThatAreNotAPictureAreNeitherShownNorCached)
{
    TestSupport::LogCapture log;
    const std::string url = gServer->Url("/page");
    Heard heard;
    downloader->LoadImage(url, heard.Callback());
    ASSERT_TRUE(RunUntil([&] { return heard.calls > 0; }));
    EXPECT_FALSE(heard.shown);
    EXPECT_FALSE(widget->mainTexture());
    // A cached page would be taken for the picture by the next load of this address.
    EXPECT_FALSE(fs::exists(ImageDownloader::CachePathFor(url)));
    EXPECT_TRUE(log.Contains("[ImageDownloader] Not a picture")) << log.All();
}

TEST_F(ImageDownloaderTest, WithoutTheNetworkNothingIsRequestedAndTheCallerHearsFalse)
{
    Util::IsInternetReachable(false);
    const int before = gServer->hits();
    Heard heard;
    downloader->LoadImage(gServer->Url("/pic/offline.png"), heard.Callback());
    ASSERT_TRUE(RunUntil([&] { return heard.calls > 0; }));
    EXPECT_FALSE(heard.shown);
    // The server is up the whole time, so the unchanged count shows that the reachability flag
    // alone held the request back.
    EXPECT_EQ(gServer->hits(), before);

    // The device's own copy needs no network.
    const std::string cachedUrl = gServer->Url("/pic/kept.png");
    TestSupport::WriteFile(ImageDownloader::CachePathFor(cachedUrl), PictureBytes());
    Heard cached;
    downloader->LoadImage(cachedUrl, cached.Callback());
    ASSERT_TRUE(RunUntil([&] { return cached.calls > 0; }));
    EXPECT_TRUE(cached.shown);
    EXPECT_EQ(gServer->hits(), before);
}

TEST_F(ImageDownloaderTest, ADisabledOrDestroyedDownloaderNeverCallsBack)
{
    struct Case {
        const char* name;
        void (*act)(ImageDownloader*);
    };
    const Case cases[] = {
        {"component disabled", [](ImageDownloader* d) { d->SetEnabled(false); }},
        {"object deactivated", [](ImageDownloader* d) { d->gameObject()->SetActive(false); }},
        {"destroyed", [](ImageDownloader* d) { Engine::Destroy(d->gameObject()); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* go = Engine::GameObject::Create("Avatar");
        auto* texture = go->AddComponent<Engine::UITexture>();
        auto* d = go->AddComponent<ImageDownloader>();
        // Each case gets a new address, gone1.png to gone3.png, so a file cached by an earlier
        // case cannot answer a later one.
        const std::string url = gServer->Url("/pic/gone" + std::to_string(++n) + ".png");
        Heard heard;
        d->LoadImage(url, heard.Callback());
        // The reference turns false once the object is destroyed, where the raw pointer would
        // dangle. The texture check below therefore applies only to the cases that leave the
        // object alive.
        Engine::ObjectRef<Engine::UITexture> keep(texture);
        c.act(d);
        Settle();
        EXPECT_EQ(heard.calls, 0);
        if (keep) {
            EXPECT_FALSE(keep->mainTexture());
        }
    }

    // Also when the answer is already on its way: a cached picture is read
    // by the same workers, and disabling in between still silences it.
    const std::string url = gServer->Url("/pic/late.png");
    TestSupport::WriteFile(ImageDownloader::CachePathFor(url), PictureBytes());
    Heard heard;
    downloader->LoadImage(url, heard.Callback());
    // Waiting without stepping a frame leaves the answer finished but undelivered, and that is the
    // gap in which the downloader is disabled.
    Engine::Http::WaitIdle(2s);
    downloader->SetEnabled(false);
    Frames(5);
    EXPECT_EQ(heard.calls, 0);
    EXPECT_FALSE(widget->mainTexture());
}
