/*
 * Checks which services GameInitializer starts, in what order and at which stage. The real
 * services are replaced by functions that write to one shared log, so a test can compare the whole
 * sequence. Boot() creates the component, which does its first part at once; Frames() runs the
 * part that waits for a frame, and InitializePlugins() is the step that a first launch needs
 * before analytics and ads start. A stored install date makes a launch count as a later one, so
 * tests that want this must write it before Boot().
 */
#include "framework/startup/GameInitializer.h"

#include "framework/storage/LocalStorage.h"
#include "framework/startup/Etcetera.h"
#include "framework/support/FrameworkFixtures.h"
#include "framework/util/Dispatcher.h"
#include "framework/util/Util.h"
#include "platform/sdk/android/AndroidStandIn.h"
#include "support/EngineFixture.h"

using Sdk::AndroidStandIn;

namespace {

class GameInitializerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        AndroidStandIn::Reset();
        Etcetera::ResetForTests();
        LocalStorage::Instance().DeleteAll();
        // Comes before the assignments below, since resetting afterwards would drop the logging
        // functions again.
        GameInitializer::ResetServices();
        auto& s = GameInitializer::services();
        s.activateFacebook = [this] { log.Add("facebook"); };
        s.cancelAllNotifications = [this] { log.Add("cancelNotifications"); };
        s.initAnalytics = [this] { log.Add("analytics"); };
        // The host's name is logged too, so a test can see on which object each ad manager was
        // started.
        s.initVideoAds = [this](Engine::GameObject& host) { log.Add("video@" + host.name()); };
        s.initInterstitialAds = [this](Engine::GameObject& host) { log.Add("interstitial@" + host.name()); };
        s.finishFirstRun = [this] { log.Add("finishFirstRun"); };
    }
    void TearDown() override
    {
        // The functions set in SetUp capture this fixture, so they must be gone before it is
        // destroyed.
        GameInitializer::ResetServices();
        Etcetera::ResetForTests();
        AndroidStandIn::Reset();
        EngineFixture::TearDown();
    }

    // When this returns, the early stage is over: Instance is set and "facebook" is already
    // logged. Everything else needs a frame or InitializePlugins().
    GameInitializer* Boot()
    {
        return Engine::GameObject::Create("GameInitializer")->AddComponent<GameInitializer>();
    }

    CallLog log;
};

}  // namespace

TEST_F(GameInitializerTest, TheFirstLaunchMarksTheInstallAndDefersAnalyticsAndAdsUntilThePermissionStep)
{
    // Taken on both sides of Boot(), so the stored date can be checked as a range without a fixed
    // clock.
    const std::int64_t before = Orvel::Util::CurrentUTCTimestamp();
    GameInitializer* init = Boot();
    const std::int64_t after = Orvel::Util::CurrentUTCTimestamp();

    EXPECT_EQ(GameInitializer::Instance, init);
    EXPECT_TRUE(init->IsFirstTime);
    EXPECT_NE(Orvel::Dispatcher::Instance(), nullptr);
    const std::int32_t installed = LocalStorage::Instance().GetInt(GameInitializer::INSTALLED_DATE_KEY);
    EXPECT_GE(installed, before);
    EXPECT_LE(installed, after);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"facebook"}));

    // Two frames pass and only the notifications are cancelled. On a first launch, frames alone
    // never start analytics or ads.
    Frames(2);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"facebook", "cancelNotifications"}));
    EXPECT_EQ(Engine::GameObject::Find("VideoManager"), nullptr);
    EXPECT_FALSE(init->IsPluginInitialized());

    init->InitializePlugins();
    // The order matters: the first run is finished before analytics starts, and the ad managers
    // come last.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"facebook", "cancelNotifications", "finishFirstRun", "analytics",
                                                     "video@VideoManager", "interstitial@IntersitialManager"}));
    EXPECT_NE(Engine::GameObject::Find("IntersitialManager"), nullptr);

    // A second answer only saves the profile again.
    log.entries.clear();
    init->InitializePlugins();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"finishFirstRun"}));
}

TEST_F(GameInitializerTest, ALaterLaunchKeepsTheInstallDateAndStartsAnalyticsAndAdsOnItsFirstFrame)
{
    // The stored date is what turns this into a later launch, and it must come through unchanged.
    LocalStorage::Instance().SetInt(GameInitializer::INSTALLED_DATE_KEY, 1'700'000'000);
    GameInitializer* init = Boot();
    EXPECT_FALSE(init->IsFirstTime);
    EXPECT_EQ(LocalStorage::Instance().GetInt(GameInitializer::INSTALLED_DATE_KEY), 1'700'000'000);

    Frames(1);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"facebook", "cancelNotifications", "analytics",
                                                     "video@VideoManager", "interstitial@IntersitialManager"}));
    EXPECT_TRUE(init->IsPluginInitialized());
    // The hosts outlive the scene.
    Engine::GameObject* video = Engine::GameObject::Find("VideoManager");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->sceneName(), "DontDestroyOnLoad");
}

// One object named "VideoManager" is enough to skip both ad managers, even though no interstitial
// host exists. Analytics is not affected.
TEST_F(GameInitializerTest, AnExistingAdHostMeansNeitherManagerIsStartedHere)
{
    LocalStorage::Instance().SetInt(GameInitializer::INSTALLED_DATE_KEY, 1'700'000'000);
    Engine::GameObject::Create("VideoManager");
    Boot();
    Frames(1);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"facebook", "cancelNotifications", "analytics"}));
    EXPECT_EQ(Engine::GameObject::Find("IntersitialManager"), nullptr);
}

TEST_F(GameInitializerTest, ASecondStartUpComponentRemovesItselfAndStartsNothing)
{
    LocalStorage::Instance().SetInt(GameInitializer::INSTALLED_DATE_KEY, 1'700'000'000);
    GameInitializer* first = Boot();
    Frames(1);
    // Cleared so that anything logged from here on could only come from the second component.
    log.entries.clear();
    Boot();
    Frames(2);
    EXPECT_EQ(GameInitializer::Instance, first);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(GameInitializerTest, PermissionsAreAskedOnADeviceAndNotOffIt)
{
    {
        TestSupport::LogCapture captured;
        Boot();
        Frames(1);
        EXPECT_TRUE(AndroidStandIn::Record().permissionRequests.empty());
        EXPECT_FALSE(captured.Contains("ERROR")) << captured.All();
    }
    // Removes the first component, as the next Boot() would otherwise be treated as a duplicate
    // and start nothing.
    Engine::ResetWorld();
    AndroidStandIn::Configure(Engine::Json{{"isAndroid", true}});
    GameInitializer* init = Boot();
    Frames(1);
    ASSERT_EQ(AndroidStandIn::Record().permissionRequests.size(), 1u);
    // No permission is granted on this device, so the first frame makes one request and this step
    // makes another.
    init->InitializePlugins();
    EXPECT_EQ(AndroidStandIn::Record().permissionRequests.size(), 2u);
}

TEST_F(GameInitializerTest, LocalNotificationHandlersCanBeAddedRaisedAndRemoved)
{
    GameInitializer* init = Boot();
    std::vector<Engine::Json> seen;
    // Add returns an id, and that id is the only handle for taking the handler off again. After
    // Remove the second Raise reaches nobody, so only "x" is seen.
    const auto id = init->OnLocalNotificationReceived.Add([&](const Engine::Json& data) { seen.push_back(data); });
    init->OnLocalNotificationReceived.Raise(Engine::Json{{"UserData", "x"}});
    init->OnLocalNotificationReceived.Remove(id);
    init->OnLocalNotificationReceived.Raise(Engine::Json{{"UserData", "y"}});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0]["UserData"], "x");
}
