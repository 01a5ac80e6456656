// Which seams the game fills for its server: all of them once an address is
// known, none without one or with an address it refuses, so an offline game
// is the game as it always was.

#include "game/wiring/ServerWiring.h"

#include "profile/ProfileServices.h"
#include "run/RunServices.h"
#include "economy/store/Store.h"
#include "server/BackgroundSync.h"
#include "server/ServerSettings.h"
#include "ui/frontend/settings/SettingsScript.h"
#include "ui/frontend/splash/SplashScript.h"
#include "support/EngineFixture.h"

#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

using Orvel::Api::BackgroundSync;

// The seams are static hooks shared by the whole process, and the address and salt may come from
// the environment. Both variables are therefore unset before each test, and the wiring is reset on
// either side of it.
class ServerWiringTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        ::unsetenv(Orvel::Api::ServerSettings::kUrlVariable);
        ::unsetenv(Orvel::Api::ServerSettings::kSaltVariable);
        ServerWiring::ResetForTests();
    }
    void TearDown() override
    {
        ServerWiring::ResetForTests();
        EngineFixture::TearDown();
    }
    // True as soon as one seam is set, so the offline test can demand with a single check that all
    // of these are empty.
    static bool AnySeamFilled()
    {
        const auto& sync = BackgroundSync::services();
        return SplashScript::services().syncData || RunServices::Get().syncData ||
               RunServices::Get().getServerTime || ProfileServices::Get().addUnlockedContent || sync.download ||
               !sync.reloads.empty() || !sync.checks.empty();
    }
};

TEST_F(ServerWiringTest, WithoutAnUsableAddressNothingIsFilled)
{
    struct Case {
        const char* what;
        std::optional<std::string> flag;
    };
    // nullopt means that no flag was given, which differs from a flag given as empty text. With
    // the variables unset in SetUp, neither case has another source for an address.
    for (const Case& c : {Case{"no address anywhere", std::nullopt}, Case{"an empty flag", std::string()},
                          Case{"an address that is no web address", std::string("ftp://127.0.0.1:9")}}) {
        ServerWiring::ResetForTests();
        EXPECT_FALSE(ServerWiring::Install(c.flag)) << c.what;
        EXPECT_FALSE(ServerWiring::Online()) << c.what;
        EXPECT_FALSE(AnySeamFilled()) << c.what;
        EXPECT_TRUE(Orvel::Api::ServerSettings::Current().baseUrl.empty()) << c.what;
    }
}

TEST_F(ServerWiringTest, AnAddressFillsTheSyncItsReloadsAndTheRunsHooks)
{
    ::setenv(Orvel::Api::ServerSettings::kSaltVariable, "wiring-salt", 1);
    // The address comes with a trailing slash and is stored without it. The salt has to be in the
    // environment before this call, which takes it over as the secret.
    ASSERT_TRUE(ServerWiring::Install(std::string("http://127.0.0.1:9/")));
    EXPECT_EQ(Orvel::Api::ServerSettings::Current().baseUrl, "http://127.0.0.1:9");
    EXPECT_EQ(Orvel::Api::ServerSettings::Current().secret, "wiring-salt");
    EXPECT_TRUE(SplashScript::services().syncData);
    EXPECT_TRUE(RunServices::Get().syncData);
    EXPECT_TRUE(ProfileServices::Get().addUnlockedContent);
    const auto& sync = BackgroundSync::services();
    EXPECT_TRUE(sync.download && sync.fetchStatus && sync.isShowingAd);
    for (const char* key : {"gameelement", "luamission", "adconfigsettings"}) {
        EXPECT_TRUE(sync.reloads.count(key)) << key;
    }
    // Every level-pattern copy is judged before it replaces a good one.
    for (const auto& entry : Orvel::Api::kSyncTable) {
        if (entry.IsLevelPattern()) {
            ASSERT_TRUE(sync.checks.count(entry.key)) << entry.key;
            // A check returns the reason for refusal, and empty text means accepted. Here an
            // object without any data must be refused.
            EXPECT_FALSE(sync.checks.at(std::string(entry.key))(Engine::Json::object()).empty()) << entry.key;
        }
    }
    const auto& missions = sync.checks.find("luamission");
    ASSERT_NE(missions, sync.checks.end());
    EXPECT_FALSE(missions->second(Engine::Json{{"luamission", "not a list"}}).empty());
    // An empty list passes where a string did not: the check looks at the shape of the data, not
    // at how much there is.
    EXPECT_TRUE(missions->second(Engine::Json{{"luamission", Engine::Json::array()}}).empty());
    ::unsetenv(Orvel::Api::ServerSettings::kSaltVariable);
}

// A synced copy replaces the built-in document whole, so each is judged by
// the rule its reader applies before it is written, and the store and the
// spin draws are taken at once, as the missions are.
TEST_F(ServerWiringTest, EverySyncedDocumentIsCheckedBeforeItIsWrittenAndTheStoreAndSpinsReloadAtOnce)
{
    ASSERT_TRUE(ServerWiring::Install(std::string("http://127.0.0.1:9")));
    auto& sync = BackgroundSync::services();
    for (const auto& entry : Orvel::Api::kSyncTable) {
        const std::string key(entry.key);
        ASSERT_TRUE(sync.checks.count(key)) << key;
        // The right key with a string as its value, so the refusal comes from the data and not
        // from a missing key.
        Engine::Json broken = Engine::Json::object();
        broken[key] = "not the data";
        EXPECT_FALSE(sync.checks.at(key)(broken).empty()) << key;
    }
    for (const char* key : {"store", "spinrewards"}) {
        EXPECT_TRUE(sync.reloads.count(key)) << key;
    }
    // These documents are checked like the others but have no reload hook, so a pass has nothing
    // to call for them.
    for (const char* key : {"upgradeconfig", "gamesettings", "me", "pickups", "pickuplocs", "analytics"}) {
        EXPECT_FALSE(sync.reloads.count(key)) << key;
    }

    // A pass that finds only the store changed, as a server would send it.
    Engine::Json status = Engine::Json::object();
    // Reports the local digest of each document back as the server's, which makes it look
    // unchanged. Taking the store's entry out afterwards leaves the store as the one to download.
    for (const auto& entry : Orvel::Api::kSyncTable) {
        if (const auto digest = BackgroundSync::LocalDigest(entry)) {
            status[entry.ServerName()] = *digest;
        }
    }
    status.erase(BackgroundSync::FindEntry("store")->ServerName());
    Engine::Json served;
    sync.fetchStatus = [&status](BackgroundSync::ReplyCallback reply) { reply(status); };
    // Hands out whatever served holds at that moment. It is captured by reference, so each pass
    // below can be given another document without replacing the hook.
    sync.download = [&served](std::string_view, std::string_view, BackgroundSync::ReplyCallback reply) {
        reply(served);
    };
    sync.isShowingAd = [] { return false; };
    // Steps up to 100 frames until the sync reports back. An answer given within the call needs no
    // frame at all, and a sync that never answers returns nullopt, which equals neither true nor
    // false in the checks below.
    const auto pass = [this] {
        std::optional<bool> result;
        BackgroundSync::SyncGameData([&](bool ok) { result = ok; });
        for (int i = 0; i < 100 && !result; ++i) {
            Frames(1);
        }
        return result;
    };
    // The item must be unknown at first, or finding it after the pass would prove nothing.
    ASSERT_FALSE(Orvel::Store::GetStoreItemById("IAC-NEW"));
    served = Engine::Json{{"store", Engine::Json::array({Engine::Json{{"id", "IAC-NEW"}, {"nm", "Bag of Coins"}}})}};
    EXPECT_EQ(pass(), std::optional<bool>(true));
    ASSERT_TRUE(Orvel::Store::GetStoreItemById("IAC-NEW"));

    // A store document its loader would refuse is never written: the copy
    // and the items the game shows stay as they were.
    const auto copy = BackgroundSync::FilePathFor(*BackgroundSync::FindEntry("store"));
    const auto before = Engine::JsonIO::ParseFile(copy);
    ASSERT_TRUE(before);
    // An object where the loader wants a list. The status still lacks the store, so this pass
    // downloads it again, and the refusal makes the whole pass report false.
    served = Engine::Json{{"store", Engine::Json{{"id", "IAC-BAD"}}}};
    EXPECT_EQ(pass(), std::optional<bool>(false));
    const auto after = Engine::JsonIO::ParseFile(copy);
    ASSERT_TRUE(after);
    EXPECT_EQ(*after.value, *before.value);
    EXPECT_TRUE(Orvel::Store::GetStoreItemById("IAC-NEW"));

    // The copy goes first, so the refresh cannot read it again and later tests do not meet
    // IAC-NEW.
    std::filesystem::remove(copy);
    Orvel::Store::Instance()->Refresh();
}

TEST_F(ServerWiringTest, TheNameSeamsGoToTheServerOnlyWhenThereIsOne)
{
    auto* object = Engine::GameObject::Create("Settings");
    auto* script = object->AddComponent<SettingsScript>();
    ServerWiring::FillNameSeams(*script);
    EXPECT_FALSE(script->checkName);
    EXPECT_FALSE(script->updateName);

    ASSERT_TRUE(ServerWiring::Install(std::string("http://127.0.0.1:9")));
    // The seams are filled by the state at the time of the call, so the same script has to be
    // filled again after Install.
    ServerWiring::FillNameSeams(*script);
    EXPECT_TRUE(script->checkName);
    EXPECT_TRUE(script->updateName);
}

}  // namespace
