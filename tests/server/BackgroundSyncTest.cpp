// The background sync pass and its configuration-file sync, against a
// scripted server that answers at once, later, or never.

#include "server/BackgroundSync.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/storage/SaveFileIO.h"
#include "profile/GameElementManager.h"
#include "wire/ConfigDigest.h"

#include "framework/support/FrameworkFixtures.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Orvel::Api::BackgroundSync;
using Orvel::Api::kSyncTable;
using Orvel::Api::SyncEntry;
using Json = Engine::Json;

// The built-in data member every entry starts with.
Json BuiltInData(std::string_view key) { return Json::array({Json{{"id", std::string(key) + "-1"}}}); }

// Wraps data the way a configuration file holds it: the key "store" with ["s"] gives
// {"store":["s"]}.
Json Document(std::string_view key, Json data)
{
    Json doc = Json::object();
    doc[std::string(key)] = std::move(data);
    return doc;
}

// Dereferences the lookup directly, so only keys that are in the sync table may be passed.
const SyncEntry& Entry(std::string_view key) { return *BackgroundSync::FindEntry(key); }

// The server's side of the status and sync requests. A held reply waits
// until the test releases it; an unscripted download fails.
struct ScriptedServer {
    // Maps each entry's server name to the digest of its data. The files below are looked up by
    // the plain key instead.
    Json status = Json::object();
    bool statusFails = false;
    bool holdStatus = false;
    std::map<std::string, Json> files;
    std::vector<std::string> downloads;
    int statusRequests = 0;
    // Oldest first, so a test can answer an abandoned request after a newer one has been made.
    std::deque<BackgroundSync::ReplyCallback> heldStatus;

    void Install()
    {
        // The services keep a pointer to this object, so it must outlive their use and stay at the
        // same address.
        auto& s = BackgroundSync::services();
        s.fetchStatus = [this](BackgroundSync::ReplyCallback reply) {
            ++statusRequests;
            if (holdStatus) {
                heldStatus.push_back(std::move(reply));
                return;
            }
            // Answers inside the request itself, so the sync has to cope with a reply that arrives
            // before the call returns.
            reply(statusFails ? std::nullopt : std::optional<Json>(status));
        };
        s.download = [this](std::string_view key, std::string_view, BackgroundSync::ReplyCallback reply) {
            // Recorded before the lookup, so a download that fails is counted as well.
            downloads.emplace_back(key);
            const auto it = files.find(std::string(key));
            reply(it == files.end() ? std::nullopt : std::optional<Json>(it->second));
        };
    }
    // Lists every entry with the digest of the given data.
    void ListAll(const std::map<std::string, Json>& data = {})
    {
        for (const SyncEntry& e : kSyncTable) {
            const auto it = data.find(std::string(e.key));
            // The digest covers the data member alone, not the document around it. The name listed
            // can carry a version, as "store:1.01" does.
            status[e.ServerName()] = Orvel::Wire::ConfigDigest(it == data.end() ? BuiltInData(e.key) : it->second);
        }
    }
    // A new version of one file on the server.
    void Change(std::string_view key, Json data)
    {
        // The digest is taken first, because the next line moves the data away.
        status[Entry(key).ServerName()] = Orvel::Wire::ConfigDigest(data);
        files[std::string(key)] = Document(key, std::move(data));
    }
};

// Fails the rename of every staged copy, as a full disk or a crash would.
class FailingRename : public SaveFileIO {
public:
    std::error_code Rename(const std::filesystem::path&, const std::filesystem::path&) override
    {
        // Only the rename is replaced; the staged copy is still written by the real code, so the
        // failure comes at the last step.
        return std::make_error_code(std::errc::no_space_on_device);
    }
};

// Starts from a player whose built-in files all match the server, so a plain pass downloads
// nothing and each test changes just what it is about. The services append to one call list, which
// shows their order, and time moves only when a test moves it.
class BackgroundSyncTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Tests that loop over cases call SetUp again for each one, so everything a case may have
        // changed is put back here.
        BackgroundSync::ResetForTests();
        server = ScriptedServer{};
        calls.clear();
        // With no saved copies from an earlier test, the entries are compared by their built-in
        // data.
        std::filesystem::remove_all(TestSupport::Persistent() / "jsons");
        std::filesystem::remove_all(TestSupport::Persistent() / "Levels");
        for (const SyncEntry& e : kSyncTable) {
            data.AddResource(e.filename, Engine::JsonIO::Dump(Document(e.key, BuiltInData(e.key))));
        }
        auto& s = BackgroundSync::services();
        // Timeouts run on this hand-set clock, so stepping frames alone never reaches one.
        s.clockSeconds = [this] { return clock; };
        s.utcNow = [this] { return utc; };
        s.isRegistered = [] { return true; };
        s.playerUpdate = [this](BackgroundSync::ResultCallback cb) {
            calls.push_back("update");
            // A held update drops its callback, so the update never answers and only the player
            // timeout can end the wait.
            if (!holdUpdate) {
                cb(true);
            }
        };
        s.versionCheck = [this] { calls.push_back("version"); };
        s.uploadStats = [this](BackgroundSync::ResultCallback cb) {
            calls.push_back("stats");
            cb(true);
        };
        server.Install();
        // Lists the digests of the very data registered as resources above.
        server.ListAll();
    }
    void TearDown() override
    {
        BackgroundSync::ResetForTests();
        EngineFixture::TearDown();
    }

    // Runs one pass to its end and gives its result; nothing if it never ended.
    std::optional<bool> Pass()
    {
        std::optional<bool> result;
        BackgroundSync::SyncData([&](bool ok) { result = ok; });
        // The limit turns a pass that hangs into an empty result, which differs from both true and
        // false and so fails either expectation.
        for (int i = 0; i < 200 && !result; ++i) {
            Frames(1);
        }
        return result;
    }
    static std::filesystem::path Copy(std::string_view key) { return BackgroundSync::FilePathFor(Entry(key)); }
    static std::optional<Json> ReadCopy(std::string_view key)
    {
        // A missing copy and one that does not parse both come back as nothing.
        if (!std::filesystem::exists(Copy(key))) {
            return std::nullopt;
        }
        auto parsed = Engine::JsonIO::Parse(TestSupport::ReadFile(Copy(key)));
        return parsed ? std::optional<Json>(*parsed.value) : std::nullopt;
    }

    TestSupport::TempDataRoot data;
    ScriptedServer server;
    std::vector<std::string> calls;
    bool holdUpdate = false;
    double clock = 100.0;
    // Wall-clock seconds, kept apart from the timeout clock: only the daily rule for the level
    // patterns is tested by moving it.
    std::int64_t utc = 1'700'000'000;
};

}  // namespace

TEST_F(BackgroundSyncTest, CopiesThatMatchTheServersDigestsAreNotDownloaded)
{
    EXPECT_EQ(Pass(), true);
    EXPECT_TRUE(server.downloads.empty());
}

TEST_F(BackgroundSyncTest, AStoreEntryIsDownloadedUnlessTheServerListsItsVersionedNameWithTheLocalDigest)
{
    struct Case {
        const char* what;
        std::function<void(Json&)> edit;
        bool downloads;
    };
    const std::vector<Case> cases = {
        {"listed with the local digest", [](Json&) {}, false},
        {"another digest", [](Json& s) { s["store:1.01"] = std::string(40, '0'); }, true},
        {"not listed", [](Json& s) { s.erase("store:1.01"); }, true},
        {"listed without its version only",
         [](Json& s) {
             // Moves the right digest to the bare name, so only the name is wrong; an entry is
             // found by its full versioned name or not at all.
             s["store"] = s["store:1.01"];
             s.erase("store:1.01");
         },
         true},
        {"a digest that is not text", [](Json& s) { s["store:1.01"] = 12; }, true},
        // Digests are lower-case hex: another case is another digest.
        {"the digest in upper case",
         [](Json& s) {
             std::string d = s["store:1.01"];
             std::transform(d.begin(), d.end(), d.begin(), ::toupper);
             s["store:1.01"] = d;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BackgroundSync::ResetForTests();
        // Starts each case over; the edit must follow, because SetUp lists the full status again.
        SetUp();
        c.edit(server.status);
        // The server offers the same data the client already has, so the pass succeeds either way
        // and only the download record tells the cases apart.
        server.files["store"] = Document("store", BuiltInData("store"));
        EXPECT_EQ(Pass(), true);
        EXPECT_EQ(server.downloads, c.downloads ? std::vector<std::string>{"store"} : std::vector<std::string>{});
    }
}

TEST_F(BackgroundSyncTest, AnEmptyStatusDownloadsEveryFileInTableOrderAndWritesItWhole)
{
    // An entry the status does not list counts as changed, so an empty one asks for every file.
    server.status = Json::object();
    for (const SyncEntry& e : kSyncTable) {
        Json doc = Document(e.key, Json::array({"new"}));
        // A member beyond the data shows that the received document is saved whole and not rebuilt
        // from its data.
        doc["extra"] = "kept as received";
        server.files[std::string(e.key)] = doc;
    }
    EXPECT_EQ(Pass(), true);
    std::vector<std::string> expected;
    for (const SyncEntry& e : kSyncTable) {
        expected.emplace_back(e.key);
    }
    EXPECT_EQ(server.downloads, expected);
    EXPECT_EQ(TestSupport::ReadFile(TestSupport::Persistent() / "jsons/store"),
              R"({"store":["new"],"extra":"kept as received"})");
    EXPECT_TRUE(ReadCopy("itemPatterns_v3").has_value());
    // The pattern files are saved under Levels, while the store file goes to jsons.
    EXPECT_TRUE(std::filesystem::exists(TestSupport::Persistent() / "Levels/itemPatterns_v3"));
    // The staged copy is gone once it has been renamed into place.
    EXPECT_FALSE(std::filesystem::exists(TestSupport::Persistent() / "jsons/store.tmp"));
}

TEST_F(BackgroundSyncTest, TheNamesTheServerListsNeverChooseAFile)
{
    server.ListAll();
    // The pass walks its own table and looks names up in the status, so names it does not know are
    // passed over even when a file is on offer for them.
    server.status["../../outside"] = "x";
    server.status["jsons/evil:1.0"] = "x";
    server.files["../../outside"] = Document("../../outside", Json::array());
    EXPECT_EQ(Pass(), true);
    EXPECT_TRUE(server.downloads.empty());
    // A pass never gets as far as writing such a key, so the write is called directly with a
    // made-up entry. It must answer with an error text and leave nothing outside the data folder.
    EXPECT_NE(BackgroundSync::WriteSyncedFile(SyncEntry{"../../outside", "../../outside", ""},
                                              Document("../../outside", Json::array())),
              "");
    EXPECT_FALSE(std::filesystem::exists(TestSupport::Persistent().parent_path() / "outside"));
}

TEST_F(BackgroundSyncTest, ACachedCopyWithoutItsDataMemberIsRepairedByTheNextSync)
{
    // The status still lists the built-in digest, and the file is fetched all the same: a saved
    // copy that parses but lacks its member does not fall back on the built-in data.
    TestSupport::WriteFile(Copy("store"), R"({"somethingElse":[]})");
    server.files["store"] = Document("store", BuiltInData("store"));
    EXPECT_EQ(Pass(), true);
    EXPECT_EQ(server.downloads, std::vector<std::string>{"store"});
    EXPECT_EQ(ReadCopy("store"), Document("store", BuiltInData("store")));
}

TEST_F(BackgroundSyncTest, ANonAsciiChangeIsDetected)
{
    TestSupport::WriteFile(Copy("me"), Engine::JsonIO::Dump(Document("me", Json::array({"Café"}))));
    // The two words differ only in the accent on the last letter, so the digest has to cover that
    // character's exact bytes.
    server.Change("me", Json::array({"Cafè"}));
    EXPECT_EQ(Pass(), true);
    EXPECT_EQ(server.downloads, std::vector<std::string>{"me"});
    EXPECT_EQ(ReadCopy("me"), Document("me", Json::array({"Cafè"})));
}

TEST_F(BackgroundSyncTest, TheConfigurationsTheRunningGameMustSeeAreReloadedAfterTheirWrite)
{
    std::vector<std::string> reloaded;
    for (const char* key : {"adconfigsettings", "gameelement", "store", "luamission", "spinrewards"}) {
        // Each hook keeps its own copy of the key. The order they are registered in differs from
        // the order expected below.
        BackgroundSync::services().reloads[key] = [&reloaded, key] {
            // The new copy is on disk before anything reloads it.
            EXPECT_TRUE(std::filesystem::exists(Copy(key)));
            reloaded.emplace_back(key);
            return true;
        };
    }
    server.Change("store", Json::array({"s"}));
    // This entry has no reload hook, so it is written and nothing more happens.
    server.Change("me", Json::array({"m"}));
    server.Change("adconfigsettings", Json::array({"a"}));
    EXPECT_EQ(Pass(), true);
    // Reloads follow the order of the downloads, and the hooks of the three unchanged entries are
    // not called.
    EXPECT_EQ(reloaded, (std::vector<std::string>{"store", "adconfigsettings"}));
}

TEST_F(BackgroundSyncTest, WhileAnAdShowsTheCopyIsWrittenButNotReloaded)
{
    int reloads = 0;
    // Counts the call and reports success, so the pass could not fail through this hook even if it
    // ran.
    BackgroundSync::services().reloads["store"] = [&] { return ++reloads > 0; };
    BackgroundSync::services().isShowingAd = [] { return true; };
    server.Change("store", Json::array({"s"}));
    EXPECT_EQ(Pass(), true);
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(ReadCopy("store"), Document("store", Json::array({"s"})));
}

TEST_F(BackgroundSyncTest, AReloadThatFailsFailsTheSync)
{
    BackgroundSync::services().reloads["store"] = [] { return false; };
    server.Change("store", Json::array({"s"}));
    server.Change("me", Json::array({"m"}));
    EXPECT_EQ(Pass(), false);
    // The store file comes before me in the table, so its failed reload stops the pass before me
    // is asked for.
    EXPECT_EQ(server.downloads, std::vector<std::string>{"store"});
}

TEST_F(BackgroundSyncTest, AFailedDownloadEndsTheSyncWithFalseAndTheRestWaitsForTheNextOne)
{
    server.Change("store", Json::array({"s"}));
    server.Change("me", Json::array({"m"}));
    // The new digest stays listed while the file is gone, which makes the download fail.
    server.files.erase("store");
    EXPECT_EQ(Pass(), false);
    EXPECT_EQ(server.downloads, std::vector<std::string>{"store"});
    EXPECT_FALSE(ReadCopy("me").has_value());

    // Puts the file back. Nothing was saved by the failed pass, so the next one finds both entries
    // still different and fetches them in table order.
    server.Change("store", Json::array({"s"}));
    server.downloads.clear();
    EXPECT_EQ(Pass(), true);
    EXPECT_EQ(server.downloads, (std::vector<std::string>{"store", "me"}));
}

TEST_F(BackgroundSyncTest, ADownloadedDocumentIsCheckedBeforeAnythingIsWritten)
{
    struct Case {
        const char* what;
        Json reply;
        std::string checkError;
    };
    // The first two replies are refused for their shape although the game's check has no
    // complaint. The third has its member and is refused by the check's text alone.
    const std::vector<Case> cases = {
        {"no member named after the key", Json{{"other", Json::array()}}, ""},
        {"a null member", Json{{"store", nullptr}}, ""},
        {"refused by the game's check", Document("store", Json::object()), "no item list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BackgroundSync::ResetForTests();
        SetUp();
        TestSupport::WriteFile(Copy("store"), R"({"store":["old"]})");
        // Lists a digest that differs from the old copy's, so the pass downloads the file and
        // reaches the checks.
        server.status["store:1.01"] = std::string(40, 'a');
        server.files["store"] = c.reply;
        BackgroundSync::services().checks["store"] = [&](const Json&) { return c.checkError; };
        EXPECT_EQ(Pass(), false);
        // The old text must be unchanged to the byte, so nothing may be written before the checks
        // have passed.
        EXPECT_EQ(TestSupport::ReadFile(Copy("store")), R"({"store":["old"]})");
    }
}

TEST_F(BackgroundSyncTest, AFailedRenameLeavesTheOldCopyWholeAndFailsTheSync)
{
    TestSupport::WriteFile(Copy("store"), R"({"store":["old"]})");
    server.Change("store", Json::array({"new"}));
    BackgroundSync::services().fileIO = std::make_shared<FailingRename>();
    EXPECT_EQ(Pass(), false);
    EXPECT_EQ(TestSupport::ReadFile(Copy("store")), R"({"store":["old"]})");
    // The staged copy is removed after the failed rename and does not stay behind.
    EXPECT_FALSE(std::filesystem::exists(TestSupport::Persistent() / "jsons/store.tmp"));
}

TEST_F(BackgroundSyncTest, AFailedStatusRequestFailsTheSyncAndDownloadsNothing)
{
    // A failed request must be kept apart from an empty status, which would ask for every file.
    server.statusFails = true;
    server.status = Json::object();
    EXPECT_EQ(Pass(), false);
    EXPECT_TRUE(server.downloads.empty());
}

TEST_F(BackgroundSyncTest, AStatusRequestWithoutAReplyTimesOutAsAFailure)
{
    server.holdStatus = true;
    std::optional<bool> result;
    BackgroundSync::SyncData([&](bool ok) { result = ok; });
    Frames(3);
    // Frames alone do not end the wait; the clock has to pass the limit.
    EXPECT_FALSE(result.has_value());
    // Half a second beyond the limit avoids testing the exact boundary.
    clock += BackgroundSync::settings().statusTimeoutSeconds + 0.5;
    Frames(3);
    EXPECT_EQ(result, false);
    EXPECT_FALSE(BackgroundSync::IsSyncing());
}

TEST_F(BackgroundSyncTest, ALateStatusReplyOfAnAbandonedSyncIsIgnoredByTheNextOne)
{
    server.holdStatus = true;
    std::optional<bool> first;
    BackgroundSync::SyncData([&](bool ok) { first = ok; });
    Frames(3);
    clock += BackgroundSync::settings().statusTimeoutSeconds + 0.5;
    Frames(3);
    ASSERT_EQ(first, false);

    std::optional<bool> second;
    // Status replies are still held, so this pass waits for its own while the first request's
    // callback is also kept.
    BackgroundSync::SyncData([&](bool ok) { second = ok; });
    Frames(2);
    ASSERT_EQ(server.heldStatus.size(), 2u);
    // The first request's reply, late, says every file changed.
    server.heldStatus.front()(Json::object());
    Frames(3);
    // Had the late reply been taken, the empty status would have started a download of every file.
    EXPECT_FALSE(second.has_value());
    EXPECT_TRUE(server.downloads.empty());
    // The second's own reply is the one that counts.
    server.ListAll();
    // This reply lists matching digests, so the second pass ends well with nothing to fetch.
    server.heldStatus.back()(server.status);
    Frames(3);
    EXPECT_EQ(second, true);
    EXPECT_TRUE(server.downloads.empty());
}

TEST_F(BackgroundSyncTest, ADownloadWithoutAReplyTimesOutAsAFailure)
{
    server.Change("store", Json::array({"s"}));
    // Takes the request and drops its callback. The status has already answered by then, so only
    // the download's own limit can end the pass.
    BackgroundSync::services().download = [](std::string_view, std::string_view, BackgroundSync::ReplyCallback) {};
    std::optional<bool> result;
    BackgroundSync::SyncData([&](bool ok) { result = ok; });
    Frames(3);
    EXPECT_FALSE(result.has_value());
    clock += BackgroundSync::settings().downloadTimeoutSeconds + 0.5;
    Frames(3);
    EXPECT_EQ(result, false);
}

TEST_F(BackgroundSyncTest, ASecondCallDuringAPassIsIgnoredAndTheNextAfterItRuns)
{
    // Keeps the first pass waiting for the player update, so the calls below meet a pass that is
    // still running.
    holdUpdate = true;
    int firstCalls = 0;
    int secondCalls = 0;
    BackgroundSync::SyncData([&](bool) { ++firstCalls; });
    BackgroundSync::SyncData([&](bool) { ++secondCalls; });
    // A refused call gives back no job, and its callback is never called, not even with false.
    EXPECT_EQ(BackgroundSync::SyncGameData([&](bool) { ++secondCalls; }), nullptr);
    Frames(3);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "update"), 1);
    EXPECT_EQ(firstCalls, 0);
    // The missing update ends only that wait. The pass goes on to the file sync and then reports
    // to the first caller.
    clock += BackgroundSync::settings().playerTimeoutSeconds + 0.5;
    Frames(5);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);

    holdUpdate = false;
    EXPECT_EQ(Pass(), true);
    // One update from the first pass and one from this last, so the ignored calls sent none.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "update"), 2);
}

TEST_F(BackgroundSyncTest, ARegisteredPassSendsUpdateVersionAndStatsTogetherThenSyncsWhateverTheUpdateSaid)
{
    BackgroundSync::services().playerUpdate = [this](BackgroundSync::ResultCallback cb) {
        calls.push_back("update");
        cb(false);
    };
    // Keeps the installed request and wraps it, so the status request joins the same call list and
    // its place in the order can be checked.
    auto fetch = BackgroundSync::services().fetchStatus;
    BackgroundSync::services().fetchStatus = [&](BackgroundSync::ReplyCallback reply) {
        calls.push_back("status");
        fetch(std::move(reply));
    };
    EXPECT_EQ(Pass(), true);
    // The status is asked for after the other three, and the update's false does not keep the pass
    // from succeeding.
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "version", "stats", "status"}));
}

TEST_F(BackgroundSyncTest, AnUnregisteredPassRegistersAnnouncesThePlayerThenSyncs)
{
    bool registered = false;
    auto& s = BackgroundSync::services();
    s.isRegistered = [&] { return registered; };
    s.playerRegister = [&](BackgroundSync::ResultCallback cb) {
        calls.push_back("register");
        // The player counts as registered before the callback runs, as the rest of the pass may
        // ask again.
        registered = true;
        cb(true);
    };
    auto fetch = s.fetchStatus;
    s.fetchStatus = [&](BackgroundSync::ReplyCallback reply) {
        calls.push_back("status");
        fetch(std::move(reply));
    };
    auto announced = Orvel::MessageBroker::Subscribe("//app/player_registered",
                                                     [&](std::string_view, const auto*) { calls.push_back("topic"); });
    EXPECT_EQ(Pass(), true);
    // A pass that registers sends no update, version check or stats; the topic goes out before the
    // sync starts.
    EXPECT_EQ(calls, (std::vector<std::string>{"register", "topic", "status"}));
}

TEST_F(BackgroundSyncTest, ARegistrationWithoutAPlayerEndsThePassWithFalseAndTheNextPassTriesAgain)
{
    int attempts = 0;
    auto& s = BackgroundSync::services();
    s.isRegistered = [] { return false; };
    s.playerRegister = [&](BackgroundSync::ResultCallback cb) {
        ++attempts;
        cb(false);
    };
    EXPECT_EQ(Pass(), false);
    // Without a player the pass stops before the file sync, so the server is not even asked for
    // its status.
    EXPECT_EQ(server.statusRequests, 0);
    EXPECT_EQ(Pass(), false);
    EXPECT_EQ(attempts, 2);
}

TEST_F(BackgroundSyncTest, LevelPatternsTakePartOncePerDayAndAgainAfterAFailedSync)
{
    // Counts over the whole test, since the download record is never cleared here.
    const auto patternDownloads = [this] {
        return std::count_if(server.downloads.begin(), server.downloads.end(),
                             [](const std::string& k) { return k.find("itemPatterns") != std::string::npos; });
    };
    server.Change("itemPatterns_v1", Json{{"a", 1}});
    // The change stays listed but its file is gone, so the download is tried and fails.
    server.files.erase("itemPatterns_v1");
    // The first sync of the process compares them; this one fails its download.
    EXPECT_EQ(Pass(), false);
    EXPECT_EQ(patternDownloads(), 1);

    server.Change("itemPatterns_v1", Json{{"a", 1}});
    EXPECT_EQ(Pass(), true);
    // The failed sync did not use up the day: with no time passed the patterns are compared again.
    EXPECT_EQ(patternDownloads(), 2);

    // Within the day the patterns are left out, changed or not.
    server.Change("itemPatterns_v2", Json{{"b", 2}});
    // Exactly 86400 seconds after the last good sync still belongs to the same day, so the changed
    // file waits; one second more, 86401, lets it through.
    utc += 86400;
    EXPECT_EQ(Pass(), true);
    EXPECT_EQ(patternDownloads(), 2);
    utc += 1;
    EXPECT_EQ(Pass(), true);
    EXPECT_EQ(patternDownloads(), 3);
}

TEST_F(BackgroundSyncTest, AWatchedCatalogueRefusesADownloadWithoutItsItemListAndTakesAGoodOneAtOnce)
{
    BackgroundSync::WatchConfiguration<GameElementManager>("gameelement", true);
    // Loads the built-in catalogue first, so the check below is made on a filled one.
    GameElementManager::Instance()->Refresh();
    // The item must be unknown at the start, or finding it at the end would prove nothing.
    ASSERT_EQ(GameElementManager::GetGameElementById("new-coins"), nullptr);

    // The catalogue's own rule: its item list must be an array.
    server.Change("gameelement", Json{{"_id", "new-coins"}});
    // The document has its member, but that member is an object, so it passes the general shape
    // check and is refused by the catalogue's own.
    EXPECT_EQ(Pass(), false);
    EXPECT_FALSE(ReadCopy("gameelement").has_value());

    server.Change("gameelement", Json::array({Json{{"_id", "new-coins"}, {"tp", "coins"}, {"va", 10}}}));
    EXPECT_EQ(Pass(), true);
    // The test does not refresh the catalogue again, so the item can only be there through the
    // reload the pass made.
    EXPECT_NE(GameElementManager::GetGameElementById("new-coins"), nullptr);
    // The catalogue is a shared instance, so it is emptied to keep this item out of later tests.
    GameElementManager::Instance()->Clear();
}
