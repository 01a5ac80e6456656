// Downloads of catalogue entries against a loopback server: the archive's
// checks, the cache, the bounded retries and the refusal that is final, the
// decoding of what an archive brings, and the catalogue's download check
// (OrvelAssetManager over OrvelAssetDownloader and the archive cache, and
// AssetDownloadTest).

#include "framework/assets/OrvelAssetManager.h"

#include "framework/assets/AssetArchiveCache.h"
#include "framework/assets/AssetDownloadTest.h"
#include "framework/support/FrameworkFixtures.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UIProgressBar.h"
#include "framework/support/ZipBytes.h"
#include "framework/util/Dispatcher.h"
#include "framework/util/Util.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace AssetBundles;
using namespace std::chrono_literals;

namespace {

// The main archives are built once and served from members, so a checksum a test computes from
// gServer->good or gServer->looks fits the bytes that are sent.
class ArchiveServer : public LocalHttpServer {
public:
    ArchiveServer()
    {
        good = TestSupport::ZipBytes({{"coin.wav", TestSupport::WavBytes(2205)}, {"pic.png", TestSupport::PngBytes()}});
        // Two that decode and two that do not.
        looks = TestSupport::ZipBytes({{"pic.png", TestSupport::PngBytes()},
                                       {"torn.png", "not a picture"},
                                       {"walk.json", R"({"wrapMode":"Loop","curves":[{"path":"Body",
                                           "property":"localPosition.y","keys":[[0,0],[0.5,1]]}]})"},
                                       {"limp.json", "{\"curves\": [oops"},
                                       {"coat", R"({"root": {"name": "Coat_Top", "mesh": {"vertices":
                                           [0,0,0,0,0,1,0,0, 1,0,0,0,0,1,1,0, 0,1,0,0,0,1,0,1], "indices": [0,1,2]}}})"},
                                       {"rags", R"({"root": {"name": "Rags", "mesh": {"vertices":
                                           [0,0,0,0,0,1,0,0], "indices": [0,0,7]}}})"}});
        server().Get("/looks.zip", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(looks, "application/zip");
        });
        server().Get("/good.zip", [this](const httplib::Request&, httplib::Response& res) {
            ++goodHits;
            res.set_content(good, "application/zip");
        });
        server().Get("/escape.zip", [this](const httplib::Request&, httplib::Response& res) {
            // The only member's name climbs out of its folder, so unpacking it by name would write
            // a file one level up.
            ++escapeHits;
            res.set_content(TestSupport::ZipBytes({{"../x", "boom"}}), "application/zip");
        });
        server().Get("/forbidden.zip", [this](const httplib::Request&, httplib::Response& res) {
            ++forbiddenHits;
            res.status = 403;
        });
    }
    std::string good;
    std::string looks;
    // Handlers raise these counters on the server's threads while a test reads them on its own,
    // hence the atomics.
    std::atomic<int> goodHits{0};
    std::atomic<int> escapeHits{0};
    std::atomic<int> forbiddenHits{0};
};

ArchiveServer* gServer = nullptr;

class OrvelAssetManagerTest : public EngineFixture {
protected:
    static void SetUpTestSuite() { gServer = StartSuiteServer<ArchiveServer>(); }
    static void TearDownTestSuite() { StopSuiteServer(gServer); }
    void SetUp() override
    {
        EngineFixture::SetUp();
        Orvel::Dispatcher::Initialize();
        Orvel::Util::IsInternetReachable(true);
        // An archive cached by an earlier test would be loaded without a request and spoil the hit
        // counts.
        AssetArchiveCache::Clear();
        // Entries carry only a path such as /good.zip; the downloader puts this base in front, and
        // the cache is asked with the full address.
        OrvelAssetDownloader::SetServerURL(gServer->Url(""));
        OrvelAssetManager::OnAssetDownloadFailed().push_back([this](const auto& entry) { failed.push_back(entry); });
    }
    void TearDown() override
    {
        // The handler added in SetUp captures this fixture and the list is static, so it must be
        // emptied before the fixture is gone.
        OrvelAssetManager::OnAssetDownloadFailed().clear();
        OrvelAssetDownloader::SetServerURL("");
        AssetArchiveCache::Clear();
        EngineFixture::TearDown();
    }

    // The version is fixed at 2, which is why the cache checks for these entries ask for 2. A
    // checksum of 0 lets an archive through whatever its CRC, as the clip test below relies on.
    static std::shared_ptr<OrvelAssetModel> Entry(const char* path, std::uint32_t checksum, const char* type = "sound")
    {
        Engine::Json doc = {{"id", "a1"}, {"bn", path}, {"an", {"coin", "pic"}}, {"v", 2},
                            {"f", "music"}, {"ap", path},  {"cs", checksum},       {"tp", type}};
        return std::make_shared<OrvelAssetModel>(Orvel::Core::DocRef::Make(std::move(doc)));
    }
    // Frames of half a second, so the three-second retry waits pass quickly.
    static bool RunUntil(const std::function<bool()>& done, std::chrono::seconds limit = 10s)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            // At half a second a frame, a three-second wait is over after 6 frames, which take
            // only some milliseconds of real time. The time limit above counts real time.
            Frames(1, 0.5f);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    // Filled by the manager's failure event; tests of refused downloads wait on it, because the
    // manager's own callback stays silent then.
    std::vector<std::shared_ptr<OrvelAssetModel>> failed;
};

}  // namespace

TEST_F(OrvelAssetManagerTest, ADownloadLoadsTheNamedAssetsAndIsCachedByVersion)
{
    auto entry = Entry("/good.zip", AssetArchive::Crc32(gServer->good));
    int reports = 0;
    const int before = gServer->goodHits;
    OrvelAssetManager::DownloadAsset(entry, [&](const auto&) { ++reports; });
    ASSERT_TRUE(RunUntil([&] { return reports > 0; }));
    EXPECT_EQ(entry->DownloadError, "");
    // Assets are looked up by member name without the extension, together with a kind: coin.wav is
    // "coin" as "sound".
    ASSERT_NE(entry->Load("coin", "sound"), nullptr);
    EXPECT_TRUE(entry->Load("coin", "sound")->sound);
    EXPECT_EQ(entry->Load("coin", "img"), nullptr) << "another kind gives nothing";
    ASSERT_NE(entry->Load("pic", "img"), nullptr);
    EXPECT_TRUE(AssetArchiveCache::Has(gServer->Url("/good.zip"), 2));

    // Offline, the cached version still loads, without a request.
    Orvel::Util::IsInternetReachable(false);
    // A new entry has nothing loaded yet, so what it gives can only come from the cached archive
    // and not from the first download.
    auto again = Entry("/good.zip", AssetArchive::Crc32(gServer->good));
    OrvelAssetManager::DownloadAsset(again, [&](const auto&) { ++reports; });
    // The counter is shared with the first download and already stands at 1, so the second report
    // is the one that brings it above 1.
    ASSERT_TRUE(RunUntil([&] { return reports > 1; }));
    EXPECT_NE(again->Load("coin", "sound"), nullptr);
    EXPECT_EQ(gServer->goodHits, before + 1);
}

TEST_F(OrvelAssetManagerTest, AClipEntryTakesOnlyClipsFromItsArchive)
{
    auto entry = Entry("/good.zip", 0, "clip");
    bool reported = false;
    // Goes to the downloader directly and so leaves out the manager's retries.
    OrvelAssetDownloader::DownloadAsset(entry, [&](const auto&) { reported = true; });
    ASSERT_TRUE(RunUntil([&] { return reported; }));
    EXPECT_TRUE(entry->DownloadedAsset);
    // The archive holds a sound and a picture but no clip. The download still counts as done; the
    // entry just ends up with no assets.
    EXPECT_TRUE(entry->dictAssets.empty());
}

TEST_F(OrvelAssetManagerTest, ACrcMismatchIsRetriedUpToTheBoundThenReported)
{
    // Flipping the lowest bit gives a checksum that cannot match the archive, while the download
    // itself works.
    auto entry = Entry("/good.zip", AssetArchive::Crc32(gServer->good) ^ 1u);
    const int before = gServer->goodHits;
    bool loaded = false;
    OrvelAssetManager::DownloadAsset(entry, [&](const auto&) { loaded = true; });
    ASSERT_TRUE(RunUntil([&] { return !failed.empty(); }));
    EXPECT_FALSE(loaded);
    EXPECT_EQ(entry->DownloadAttempt, OrvelAssetManager::MAX_RETRY_ATTEMPS);
    // Each attempt costs one request and the first one counts towards the bound, so the hits rise
    // by exactly that number.
    EXPECT_EQ(gServer->goodHits, before + OrvelAssetManager::MAX_RETRY_ATTEMPS);
    EXPECT_NE(entry->DownloadError.find("CRC Mismatch"), std::string::npos);
    EXPECT_FALSE(AssetArchiveCache::Has(gServer->Url("/good.zip"), 2)) << "a refused archive is never cached";
    // 20 frames of half a second are ten seconds of game time, well past another three-second
    // wait, so a further retry or a second report would show up.
    Frames(20, 0.5f);
    EXPECT_EQ(failed.size(), 1u);
}

TEST_F(OrvelAssetManagerTest, AForbiddenArchiveIsNotRetried)
{
    auto entry = Entry("/forbidden.zip", 0);
    const int before = gServer->forbiddenHits;
    // A null callback is accepted; the failure is heard through the event instead.
    OrvelAssetManager::DownloadAsset(entry, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !failed.empty(); }));
    Frames(20, 0.5f);
    // Ten seconds of game time have passed, so a retry would have reached the server by now. A 403
    // is final after one attempt, unlike the CRC mismatch.
    EXPECT_EQ(gServer->forbiddenHits, before + 1);
    EXPECT_EQ(entry->DownloadAttempt, 1);
    EXPECT_NE(entry->DownloadError.find("403 Forbidden"), std::string::npos);
}

TEST_F(OrvelAssetManagerTest, AnArchiveWithAClimbingMemberLoadsNothing)
{
    auto entry = Entry("/escape.zip", 0);
    bool reported = false;
    // The downloader calls back on failure too, so the caller has to look at DownloadedAsset and
    // DownloadError. The manager, in contrast, calls back only for the download that worked.
    OrvelAssetDownloader::DownloadAsset(entry, [&](const auto&) { reported = true; });
    ASSERT_TRUE(RunUntil([&] { return reported; }));
    EXPECT_FALSE(entry->DownloadedAsset);
    EXPECT_NE(entry->DownloadError.find("unsafe member name"), std::string::npos);
    // This is where "../x" would land if it were joined to the cache folder.
    EXPECT_FALSE(std::filesystem::exists(AssetArchiveCache::Folder().parent_path() / "x"));
    EXPECT_FALSE(AssetArchiveCache::Has(gServer->Url("/escape.zip"), 2));
}

TEST_F(OrvelAssetManagerTest, TwoDownloadsOfOneAddressMakeOneRequestAndTellTheLaterCaller)
{
    const int before = gServer->goodHits;
    int first = 0;
    int second = 0;
    OrvelAssetDownloader::DownloadAsset(Entry("/good.zip", 0), [&](const auto&) { ++first; });
    // No frame has run since the first call, so its request is still pending when the second asks
    // for the same address.
    OrvelAssetDownloader::DownloadAsset(Entry("/good.zip", 0), [&](const auto&) { ++second; });
    ASSERT_TRUE(RunUntil([&] { return second > 0; }));
    // The later caller has been told by now; these frames give the earlier one a chance to be
    // called as well.
    Frames(4, 0.5f);
    // The later callback takes the place of the earlier one, so the first caller hears nothing and
    // must not wait for an answer.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(gServer->goodHits, before + 1);
}

TEST_F(OrvelAssetManagerTest, PicturesAndClipsAreDecodedAndABrokenMemberIsLeftOut)
{
    // Written out by hand because Entry() has fixed names. The list under "an" says which members
    // to load, and it includes two broken ones on purpose.
    Engine::Json doc = {{"id", "a2"}, {"bn", "looks"}, {"an", {"pic", "torn", "walk", "limp"}}, {"v", 1},
                        {"f", "dance"}, {"ap", "/looks.zip"}, {"cs", AssetArchive::Crc32(gServer->looks)}, {"tp", "model"}};
    auto entry = std::make_shared<OrvelAssetModel>(Orvel::Core::DocRef::Make(std::move(doc)));
    bool reported = false;
    OrvelAssetManager::DownloadAsset(entry, [&](const auto&) { reported = true; });
    ASSERT_TRUE(RunUntil([&] { return reported; }));
    ASSERT_NE(entry->Load("pic", "img"), nullptr);
    EXPECT_TRUE(entry->Load("pic", "img")->picture);
    ASSERT_NE(entry->Load("walk", "clip"), nullptr);
    ASSERT_TRUE(entry->Load("walk", "clip")->clip);
    // The clip's JSON has no name of its own; the name comes from the member walk.json.
    EXPECT_EQ(entry->Load("walk", "clip")->clip->name(), "walk");
    // torn.png is plain text and limp.json is cut off. Each is dropped alone: the entry still
    // reports and keeps its good members.
    EXPECT_FALSE(entry->dictAssets.contains("torn"));
    EXPECT_FALSE(entry->dictAssets.contains("limp"));
}

TEST_F(OrvelAssetManagerTest, AModelIsDecodedAndOneWithABadIndexIsLeftOut)
{
    // These two members have no extension in the archive, so their bare names serve as asset
    // names.
    Engine::Json doc = {{"id", "a3"}, {"bn", "looks"}, {"an", {"coat", "rags"}}, {"v", 1},
                        {"f", "dance"}, {"ap", "/looks.zip"}, {"cs", AssetArchive::Crc32(gServer->looks)}, {"tp", "model"}};
    auto entry = std::make_shared<OrvelAssetModel>(Orvel::Core::DocRef::Make(std::move(doc)));
    bool reported = false;
    OrvelAssetManager::DownloadAsset(entry, [&](const auto&) { reported = true; });
    ASSERT_TRUE(RunUntil([&] { return reported; }));
    const LoadedAsset* coat = entry->Load("coat", "model");
    ASSERT_NE(coat, nullptr);
    ASSERT_TRUE(coat->model && coat->model->root);
    // Two names are in play: the asset is found as "coat", after its member, while the root node
    // keeps the name from the document.
    EXPECT_EQ(coat->model->root->name, "Coat_Top");
    EXPECT_EQ(coat->model->root->mesh->triangleCount(), 1u);
    // Its mesh has eight numbers, so one vertex, yet one index is 7. Decoding refuses the model
    // and the rest of the archive is kept.
    EXPECT_FALSE(entry->dictAssets.contains("rags"));
}

TEST_F(OrvelAssetManagerTest, TheDownloadCheckFillsItsBarOnceEveryEntryReported)
{
    const auto copy = TestSupport::Persistent() / "jsons" / "orvelassetbundle_android";
    const Engine::Json catalogue = {
        {"orvelassetbundle_android",
         {{{"id", "1"}, {"bn", "good"}, {"an", {"coin", "pic"}}, {"v", 3}, {"ap", "/good.zip"},
           {"cs", AssetArchive::Crc32(gServer->good)}, {"tp", "sound"}},
          {{"id", "2"}, {"bn", "looks"}, {"an", {"pic", "walk", "coat"}}, {"v", 3}, {"ap", "/looks.zip"},
           {"cs", AssetArchive::Crc32(gServer->looks)}, {"tp", "model"}}}}};
    TestSupport::WriteFile(copy, catalogue.dump());
    // Clear() comes after the file is written, so that the next call to Assets() reads this
    // catalogue and not one loaded before.
    OrvelAssetManager::Instance()->Clear();
    ASSERT_EQ(OrvelAssetManager::Assets().size(), 2u);

    auto* object = Engine::GameObject::Create("AssetDownloadTest");
    auto* bar = object->AddComponent<Engine::UIProgressBar>();
    auto* check = object->AddComponent<AssetDownloadTest>();
    check->ProgressBar = bar;
    // The check works through the catalogue by itself as frames run; the test only watches its
    // counter reach the two entries.
    ASSERT_TRUE(RunUntil([&] { return check->m_DownloadedAssets == 2; }));
    // Two reports out of two entries make a full bar.
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    for (const auto& entry : check->reported()) {
        EXPECT_FALSE(entry->DownloadedAsset) << "the archive is released";
        EXPECT_FALSE(entry->dictAssets.empty()) << "what it brought is kept";
    }
    // The model it names is shown once, at the origin.
    const Engine::GameObject* coat = Engine::GameObject::Find("Coat_Top");
    ASSERT_NE(coat, nullptr);
    EXPECT_EQ(coat->transform().position(), Engine::Vector3{});

    std::error_code ec;
    // The file goes first and the loaded entries after it, so a later test that loads the
    // catalogue cannot pick up this one.
    std::filesystem::remove(copy, ec);
    OrvelAssetManager::Instance()->Clear();
}
