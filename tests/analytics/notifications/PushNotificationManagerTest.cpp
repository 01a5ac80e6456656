/*
 * Tests push registration, launch data and message delivery against the GCM plugin. The profile's
 * popup flag decides whether Register reaches the plugin at all. A successful registration puts
 * the token into local storage, and a refused one reports an error and leaves the stored token
 * alone. Delivered messages pass from the plugin through the manager to the added handlers.
 * Manager, plugin and profile keep static state, so each test starts by resetting them.
 */
#include "analytics/notifications/PushNotificationManager.h"

#include "framework/storage/LocalStorage.h"
#include "framework/storage/LocalStorageKeys.h"
#include "platform/engine/Debug.h"
#include "platform/sdk/push/GcmPlugin.h"
#include "profile/PlayerProfile.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PushNotificationManagerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        LocalStorage::Instance().DeleteAll();
        PlayerProfile::ResetStaticState();
        Sdk::GcmPlugin::ResetForTests();
        PushNotificationManager::ResetForTests();
    }
    void TearDown() override
    {
        PushNotificationManager::ResetForTests();
        Sdk::GcmPlugin::ResetForTests();
        EngineFixture::TearDown();
    }
    static std::string StoredToken()
    {
        return LocalStorage::Instance().GetStringOrDefault(LocalStorageKeys::GCM_TOKEN);
    }
};

TEST_F(PushNotificationManagerTest, AcceptedNoticeRegistersAndKeepsTheTokenOutOfTheLog)
{
    // False is the consent here: the flag must have been set, and set to false, before Register
    // will contact the plugin.
    PlayerProfile::SetShowNotificationPopup(false);
    std::vector<std::string> lines;
    // The sink writes into the local list by reference, so the previous sink goes back straight
    // after the one call being watched.
    const Engine::Debug::Sink previous =
        Engine::Debug::SetSink([&](Engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    PushNotificationManager::Register();
    Engine::Debug::SetSink(previous);

    EXPECT_EQ(Sdk::GcmPlugin::Instance().registrations(), 1);
    const std::string token = StoredToken();
    // An empty token has to stop the test here, because searching for an empty string succeeds in
    // every line and would make the log check meaningless.
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(PushNotificationManager::GCMToken(), token);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(token), std::string::npos) << line;
    }
}

// No, and a notice never answered, are both no consent.
TEST_F(PushNotificationManagerTest, NoRegistrationWithoutAYes)
{
    // The profile is fresh at this point, so this call covers the player who was never asked, and
    // the next one covers a refusal.
    PushNotificationManager::Register();
    PlayerProfile::SetShowNotificationPopup(true);
    PushNotificationManager::Register();
    EXPECT_EQ(Sdk::GcmPlugin::Instance().registrations(), 0);
    EXPECT_TRUE(StoredToken().empty());
}

TEST_F(PushNotificationManagerTest, ARegistrationErrorKeepsTheOldToken)
{
    PlayerProfile::SetShowNotificationPopup(false);
    // An earlier token is stored first, so that a failed registration has something it could
    // wrongly overwrite.
    LocalStorage::Instance().SetString(LocalStorageKeys::GCM_TOKEN, "earlier");
    Sdk::GcmPlugin::Instance().refuseRegistration = true;
    std::string failure;
    PushNotificationManager::Register([](const std::string&) { FAIL() << "no token expected"; },
                                      [&](const std::string& error) { failure = error; });
    EXPECT_EQ(failure, "SERVICE_NOT_AVAILABLE");
    // The second attempt passes no callbacks: the error must be handled without them and must
    // still leave the token in place.
    PushNotificationManager::Register();
    EXPECT_EQ(StoredToken(), "earlier");
}

TEST_F(PushNotificationManagerTest, ClearingRoomOptionsKeepsTheScene)
{
    PushNotificationManager::SetLaunchNotification(
        Engine::Json{{"scene", "store"}, {"room", "r1"}, {"un", "ann"}, {"scene_section", nullptr}});
    EXPECT_EQ(PushNotificationManager::LaunchSceneName(), "store");
    EXPECT_EQ(PushNotificationManager::LaunchRoomName(), "r1");
    EXPECT_EQ(PushNotificationManager::LaunchSceneSection(), std::nullopt) << "a null value reads as none";
    // Room and user name are dropped together, while the scene has to survive because it is still
    // needed to choose where to go.
    PushNotificationManager::ClearRoomOptions();
    EXPECT_EQ(PushNotificationManager::LaunchRoomName(), std::nullopt);
    EXPECT_EQ(PushNotificationManager::LaunchUserName(), std::nullopt);
    EXPECT_EQ(PushNotificationManager::LaunchSceneName(), "store");
}

TEST_F(PushNotificationManagerTest, ReceivedMessagesReachEveryHandlerUntilRemoved)
{
    int first = 0;
    int second = 0;
    // The returned handle is the only way this test removes a single handler. Both handlers refer
    // to local counters, so no message may be delivered to them after the test body ends.
    const auto a = PushNotificationManager::AddNotificationReceived([&](const Engine::Json& m) {
        EXPECT_EQ(m.value("text", ""), "hi");
        ++first;
    });
    PushNotificationManager::AddNotificationReceived([&](const Engine::Json&) { ++second; });
    Sdk::GcmPlugin::Instance().Deliver(Engine::Json{{"text", "hi"}});
    PushNotificationManager::RemoveNotificationReceived(a);
    Sdk::GcmPlugin::Instance().Deliver(Engine::Json{{"text", "hi"}});
    // The first handler saw only the delivery before its removal, the second saw both.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

}  // namespace
