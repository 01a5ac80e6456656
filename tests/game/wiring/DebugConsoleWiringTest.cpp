#include "game/wiring/DebugConsoleWiring.h"

#include "framework/util/Dispatcher.h"
#include "support/EngineFixture.h"
#include "support/ScopedEnvironment.h"

class DebugConsoleWiringTest : public EngineFixture {
protected:
    void TearDown() override
    {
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
        TestSupport::ScopedEnvironment unset("KODRAN_DEBUG_CONSOLE", nullptr);
        EXPECT_FALSE(DebugConsoleWiring::Start());
    }
    TestSupport::ScopedEnvironment asked("KODRAN_DEBUG_CONSOLE", "0");
    EXPECT_TRUE(DebugConsoleWiring::Start());
    EXPECT_TRUE(DebugConsoleWiring::Start()) << "a second start keeps the one console";
}
