// The background sync over the real client and HTTP layer, against a local
// listener that answers Data/Status and Data/Sync the way the server does.

#include "server/ApiClient.h"
#include "server/ApiSession.h"
#include "server/BackgroundSync.h"
#include "server/QuormKodranTarvoApi.h"

#include "framework/storage/LocalStorage.h"
#include "framework/util/Util.h"
#include "platform/engine/Http.h"
#include "platform/engine/MainThread.h"
#include "profile/PlayerProfile.h"
#include "wire/ConfigDigest.h"

#include "framework/support/FrameworkFixtures.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Orvel::Api::BackgroundSync;
using Orvel::Api::kSyncTable;
using Json = Engine::Json;

// Runs whole BackgroundSync passes through real HTTP requests to a listener on this machine. SetUp
// ships one resource per kSyncTable entry, and the status reply gives the matching digest for each
// except the store, so a pass has one file to fetch. RunPass drives frames until the completion
// callback reports. The tests then compare the recorded sync payload and the file under jsons. The
// mutex guards that record, which the listener's handler fills while the test's thread runs
// frames.
Json Data(std::string_view key) { return Json::array({std::string(key)}); }

class BackgroundSyncWiringTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        LocalStorage::Instance().DeleteAll();
        BackgroundSync::ResetForTests();
        Orvel::Api::QuormKodranTarvoApi::ResetForTests();
        Orvel::Api::ApiSession::ResetForTests();
        // Copies left by an earlier test would spoil both the digest comparison and the check that
        // a failed pass writes no file.
        std::filesystem::remove_all(TestSupport::Persistent() / "jsons");
        std::filesystem::remove_all(TestSupport::Persistent() / "Levels");
        for (const auto& e : kSyncTable) {
            Json doc = Json::object();
            doc[std::string(e.key)] = Data(e.key);
            data.AddResource(e.filename, Engine::JsonIO::Dump(doc));
        }
        PlayerProfile::SetPlayerId("player-1");

        local.server().Post("/Data/Status", [this](const httplib::Request&, httplib::Response& res) {
            Json result = Json::object();
            for (const auto& e : kSyncTable) {
                // The digest covers the value under the key, not the whole file: for a key "k" the
                // resource holds {"k":["k"]} and the digest is taken of ["k"].
                result[e.ServerName()] = Orvel::Wire::ConfigDigest(Data(e.key));
            }
            // The server's store differs from the shipped one.
            result["store:1.01"] = Orvel::Wire::ConfigDigest(Json::array({"new"}));
            res.set_content(Json{{"error", false}, {"msg", ""}, {"result", result}}.dump(), "application/json");
        });
        local.server().Post("/Data/Sync", [this](const httplib::Request& req, httplib::Response& res) {
            const auto body = Engine::JsonIO::Parse(req.body);
            std::string payload;
            // A body that does not parse, or has no payload, is still recorded as an empty string,
            // so the number of requests stays right.
            if (body && body.value->contains("payload")) {
                // The payload travels as URL-escaped text inside a JSON string, so it is unescaped
                // here before the test can parse it.
                payload = Engine::Http::UnEscapeURL((*body.value)["payload"].get<std::string>());
            }
            {
                std::lock_guard lock(mutex);
                syncPayloads.push_back(payload);
            }
            res.set_content(R"({"error":false,"msg":"","result":{"store":["new"],"vr":"1.01"}})", "application/json");
        });
        local.Start();
        Orvel::Util::IsInternetReachable(true);
        // Shorter than the ten seconds RunPass waits, so one stalled request times out before the
        // loop gives up.
        Orvel::Util::SetRequestTimeout(5000ms);
        Orvel::Api::ApiClient::Configure({local.Url(""), "testsalt0123456789abcde"});
        BackgroundSync::UseGameServer();
    }
    void TearDown() override
    {
        // Requests in flight finish first and their main-thread work runs next, while the listener
        // and the members its handlers capture still exist.
        Engine::Http::WaitIdle(5000ms);
        Engine::MainThread::Drain();
        local.Stop();
        BackgroundSync::ResetForTests();
        EngineFixture::TearDown();
        Orvel::Api::ApiClient::Configure({});
        Orvel::Api::QuormKodranTarvoApi::ResetForTests();
        Orvel::Util::SetRequestTimeout(0ms);
        LocalStorage::Instance().DeleteAll();
    }

    // Gives the callback's value, or nullopt after ten seconds without one; a pass that never
    // reports therefore fails a comparison with true and with false alike.
    std::optional<bool> RunPass()
    {
        std::optional<bool> result;
        BackgroundSync::SyncData([&](bool ok) { result = ok; });
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (!result && std::chrono::steady_clock::now() < until) {
            Frames(1);
            std::this_thread::sleep_for(2ms);
        }
        return result;
    }

    TestSupport::TempDataRoot data;
    LocalHttpServer local;
    std::mutex mutex;
    std::vector<std::string> syncPayloads;
};

}  // namespace

TEST_F(BackgroundSyncWiringTest, OnlyTheChangedFileIsRequestedAndItsWholeResultBecomesTheCopy)
{
    EXPECT_EQ(RunPass(), true);
    std::lock_guard lock(mutex);
    ASSERT_EQ(syncPayloads.size(), 1u);
    const auto payload = Engine::JsonIO::Parse(syncPayloads[0]);
    ASSERT_TRUE(payload) << syncPayloads[0];
    EXPECT_EQ((*payload.value)["tp"], "store");
    EXPECT_EQ((*payload.value)["lbl"], "1.01");
    EXPECT_EQ((*payload.value)["lc"], "en-us");
    EXPECT_EQ((*payload.value)["_id"], "player-1");
    // The text is compared exactly: vr is kept beside store, so the copy is the reply's result
    // object and not just the changed list.
    EXPECT_EQ(TestSupport::ReadFile(TestSupport::Persistent() / "jsons/store"), R"({"store":["new"],"vr":"1.01"})");
}

TEST_F(BackgroundSyncWiringTest, AServerThatIsNotThereEndsThePassWithFalse)
{
    // With the listener stopped and the client pointed at a free port, nothing answers the
    // connection, and the pass must still report.
    local.Stop();
    Orvel::Api::ApiClient::Configure({"http://127.0.0.1:" + std::to_string(LocalHttpServer::FreePort()),
                                      "testsalt0123456789abcde"});
    EXPECT_EQ(RunPass(), false);
    EXPECT_FALSE(std::filesystem::exists(TestSupport::Persistent() / "jsons/store"));
}
