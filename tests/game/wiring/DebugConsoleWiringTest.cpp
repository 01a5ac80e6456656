/*
 * Checks when the debug console may start in either kind of build. Each of the two start tests
 * skips itself by kCompiledIn, so one build runs just one of them, and the analytics test is
 * compiled only where KODRAN_DEVELOPER_BUILD is defined. That last test follows an event from
 * AnalyticsManager to the lists the running console's services hand out.
 */
#include "game/wiring/DebugConsoleWiring.h"

#include "framework/util/Dispatcher.h"
#include "support/EngineFixture.h"
#include "support/ScopedEnvironment.h"

class DebugConsoleWiringTest : public EngineFixture {
protected:
    void TearDown() override
    {
        // Comes before the engine fixture's own teardown, so a console a test started, or left
        // behind at a failed assertion, stops while the fixture is still up.
        DebugConsoleWiring::Stop();
        EngineFixture::TearDown();
    }
};

TEST_F(DebugConsoleWiringTest, APlayersBuildNeverStartsTheConsole)
{
    if (DebugConsoleWiring::kCompiledIn) {
        GTEST_SKIP() << "a developer build";
    }
    TestSupport::ScopedEnvironment asked("KODRAN_DEBUG_CONSOLE", "0");
    EXPECT_FALSE(DebugConsoleWiring::Start());
}

TEST_F(DebugConsoleWiringTest, ADeveloperBuildStartsItOnlyWhenAsked)
{
    if (!DebugConsoleWiring::kCompiledIn) {
        GTEST_SKIP() << "a player's build";
    }
    Orvel::Dispatcher::Initialize();
    {
        // nullptr stands for an unset variable. The "0" further down does ask for the console:
        // being set is what counts, not a true-looking value.
        TestSupport::ScopedEnvironment unset("KODRAN_DEBUG_CONSOLE", nullptr);
        EXPECT_FALSE(DebugConsoleWiring::Start());
    }
    TestSupport::ScopedEnvironment asked("KODRAN_DEBUG_CONSOLE", "0");
    EXPECT_TRUE(DebugConsoleWiring::Start());
    EXPECT_TRUE(DebugConsoleWiring::Start()) << "a second start keeps the one console";
}

#if defined(KODRAN_DEVELOPER_BUILD)
#include "analytics/AnalyticsManager.h"
#include "analytics/AnalyticsSettingsManager.h"
#include "devtools/console/DebugConsoleServices.h"
#include "framework/support/FrameworkFixtures.h"

TEST_F(DebugConsoleWiringTest, TheAnalyticsPageListsAnEventTheGameSent)
{
    using Orvel::Analytics::AnalyticsManager;
    Orvel::Dispatcher::Initialize();
    const auto copy = TestSupport::Persistent() / "jsons" / "analytics";
    TestSupport::WriteFile(copy, R"({"analytics":[{"prov":"Flurry","isact":true}]})");
    // Clearing follows the write, so settings held from an earlier test cannot hide the Flurry
    // entry just put on disk.
    Orvel::Analytics::AnalyticsSettingsManager::Instance()->Clear();
    AnalyticsManager::ResetForTests();
    TestSupport::ScopedEnvironment asked("KODRAN_DEBUG_CONSOLE", "0");
    ASSERT_TRUE(DebugConsoleWiring::Start());

    const std::string sent = AnalyticsManager::EVENTS().front().Name;
    AnalyticsManager::LogEvent(sent);
    const auto& services = Orvel::DebugConsole::DebugConsoleServices::Instance();
    ASSERT_TRUE(services.analyticsProviders && services.analyticsEvents);
    const Engine::Json providers = services.analyticsProviders();
    ASSERT_TRUE(providers.contains("Flurry")) << providers.dump();
    EXPECT_EQ(providers["Flurry"]["sent"], Engine::Json::array({sent})) << providers.dump();
    EXPECT_TRUE(services.analyticsEvents().contains(sent));

    AnalyticsManager::ResetForTests();
    // The error_code overload keeps a failed removal from throwing out of the test.
    std::error_code ec;
    std::filesystem::remove(copy, ec);
    Orvel::Analytics::AnalyticsSettingsManager::Instance()->Clear();
}
#endif
