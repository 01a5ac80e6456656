/*
 * Checks which Util log calls reach the engine's log, and at what level. LogDebugMsg and the
 * two-argument Log first ask the function given to SetLogSwitch, while the one-argument Log and
 * LogError write with no switch set. LevelCapture stands in as the engine's log sink while it
 * lives and records the lines for the tests to compare.
 */
#include "framework/util/Util.h"

#include "platform/engine/Debug.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

using Orvel::Util;

namespace {

// The engine's log with levels, for the switched channel's error level.
class LevelCapture {
public:
    // The sink keeps a pointer to this object, so the destructor must put the previous sink back
    // before the object is gone.
    LevelCapture()
    {
        previous_ = Engine::Debug::SetSink([this](Engine::LogLevel level, std::string_view message) {
            std::lock_guard lock(mutex_);
            lines.emplace_back(level, std::string(message));
        });
    }
    ~LevelCapture() { Engine::Debug::SetSink(std::move(previous_)); }
    std::vector<std::pair<Engine::LogLevel, std::string>> lines;

private:
    std::mutex mutex_;
    Engine::Debug::Sink previous_;
};

class UtilLogTest : public ::testing::Test {
protected:
    // The switch outlives a test, and one of them captures a local by reference, so it has to be
    // cleared here.
    void TearDown() override { Util::SetLogSwitch({}); }
};

}  // namespace

TEST_F(UtilLogTest, SwitchedMessagesNeedTheLogSettingOn)
{
    struct Case {
        const char* name;
        Util::LogSwitch logSwitch;
        bool written;
    };
    const Case cases[] = {
        {"no settings yet", {}, false},
        {"log false", [] { return false; }, false},
        {"log true", [] { return true; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Util::SetLogSwitch(c.logSwitch);
        LevelCapture log;
        Util::LogDebugMsg("[AdManager] fetch");
        // The extra nullptr picks the switched form of Log, which writes at Info, whereas
        // LogDebugMsg writes at Error.
        Util::Log("[AdManager] shown", nullptr);
        if (c.written) {
            ASSERT_EQ(log.lines.size(), 2u);
            EXPECT_EQ(log.lines[0], std::make_pair(Engine::LogLevel::Error, std::string("[AdManager] fetch")));
            EXPECT_EQ(log.lines[1], std::make_pair(Engine::LogLevel::Info, std::string("[AdManager] shown")));
        } else {
            EXPECT_TRUE(log.lines.empty());
        }
    }
}

TEST_F(UtilLogTest, PlainMessagesAlwaysWrite)
{
    LevelCapture log;
    Util::Log("a");
    Util::LogError("b");
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].first, Engine::LogLevel::Info);
    EXPECT_EQ(log.lines[1].first, Engine::LogLevel::Error);
}

TEST_F(UtilLogTest, ASwitchThatLogsWhileItIsAskedDoesNotRecurse)
{
    int asked = 0;
    Util::SetLogSwitch([&] {
        ++asked;
        Util::LogDebugMsg("[GameSettings] loading");  // the settings document loads on first use
        return true;
    });
    LevelCapture log;
    Util::LogDebugMsg("shown");
    // The message logged inside the switch neither asks the switch again nor gets written, which
    // leaves one question and one line.
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].second, "shown");
}
