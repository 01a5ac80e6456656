/*
 * Checks that the logger's compile-time flag decides whether a message is written at all. A
 * message may be passed as a callable, which is run only when logging is on, so the counter in the
 * first test shows that a disabled logger never builds its text.
 */
#include "framework/messaging/DebugLogger.h"
#include "framework/messaging/DummyLogger.h"

#include "framework/support/FrameworkFixtures.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(DebugLoggerTest, WithoutTheFlagAMessageIsNeitherBuiltNorWritten)
{
    int built = 0;
    const auto message = [&] {
        ++built;
        return std::string("expensive");
    };
    TestSupport::LogCapture log;
    Orvel::BasicDebugLogger<false>::Log(message);
    Orvel::BasicDebugLogger<false>::LogError(message, "context");
    Orvel::DummyLogger::Log(message);
    Orvel::DummyLogger::LogException(std::runtime_error("x"));
    EXPECT_EQ(built, 0);
    EXPECT_EQ(log.Count(), 0u);
}

TEST(DebugLoggerTest, WithTheFlagMessagesReachTheEngineLogAsText)
{
    TestSupport::LogCapture log;
    // The callable returns a number, not a string, so its result has to be turned into text as
    // well.
    Orvel::BasicDebugLogger<true>::Log([] { return 1.5; });
    Orvel::BasicDebugLogger<true>::LogWarning(true);
    Orvel::BasicDebugLogger<true>::LogException(std::runtime_error("boom"));
    EXPECT_TRUE(log.Contains("1.5"));
    EXPECT_TRUE(log.Contains("True"));
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(Orvel::DebugLogger::DEBUG_FLAG, "DEBUG");
    EXPECT_EQ(Orvel::DummyLogger::DUMMY_LOGGER_FLAG, "ENABLE_DUMMY_LOGGER");
}
