/*
 * Runs a short Lua chunk on a second thread while the test thread sets breakpoints, waits for a
 * pause, reads the line, locals, call stack and watches, then steps or resumes. Breakpoints and
 * watches go in before Start, and paused state is read only after WaitUntilPaused has returned
 * true. DebuggedRun ties interpreter, debugger and thread together and brings the script to its
 * end when a test leaves early. The listing test needs no thread.
 */
#include "framework/scripting/LUAScriptDebugger.h"

#include <gtest/gtest.h>

// A player's build has no bridge to test.
#if defined(KODRAN_DEVELOPER_BUILD)

#include <atomic>
#include <thread>

using Orvel::GameScripts::LUAScriptDebugger;
using namespace std::chrono_literals;

namespace {

// Breakpoints and CurrentLine use the numbers in the margin, so a line added here shifts the
// expectations below. The values run x = 41, y = 42, z = 84.
constexpr const char* kScript = "local x = 41\n"            // 1
                                "local function twice(v)\n"  // 2
                                "  local w = v * 2\n"        // 3
                                "  return w\n"               // 4
                                "end\n"                      // 5
                                "local y = x + 1\n"          // 6
                                "local z = twice(y)\n"       // 7
                                "result = z\n";              // 8

// The script on a thread of its own, as the bridge expects.
struct DebuggedRun {
    Engine::Lua::LuaState lua{"debugged"};
    LUAScriptDebugger debugger;
    // Atomic because the destructor polls it while the script thread may still be running.
    std::atomic<bool> ended{false};
    // Must be joined before it is destroyed: destroying a joinable std::thread ends the process.
    std::thread thread;

    explicit DebuggedRun(bool freeRun = false) : debugger("test", lua, freeRun)
    {
        debugger.OnExecutionEnded = [this] { ended = true; };
    }
    void Start()
    {
        thread = std::thread([this] { debugger.RunDebugged(kScript, "debugged-chunk"); });
    }
    ~DebuggedRun()
    {
        // Lets the script run to its end from wherever the test left it.
        while (thread.joinable() && !ended) {
            // The wait is short so that the loop looks at ended again soon. One resume may not be
            // enough, since the script can stop at a further breakpoint.
            if (debugger.WaitUntilPaused(10ms)) {
                debugger.DebugRun();
            }
        }
        if (thread.joinable()) {
            thread.join();
        }
    }
};

}  // namespace

TEST(LUAScriptDebuggerTest, StopsAtABreakpointAndReadsTheLocals)
{
    DebuggedRun run;
    run.debugger.AddBreakpoint(7);
    run.Start();
    ASSERT_TRUE(run.debugger.WaitUntilPaused(5s));
    EXPECT_EQ(run.debugger.CurrentLine(), 7);
    EXPECT_EQ(run.debugger.Local("x"), "41");
    EXPECT_EQ(run.debugger.Local("y"), "42");
    EXPECT_EQ(run.debugger.Local("z"), std::nullopt) << "not declared yet at line 7";
    EXPECT_EQ(run.debugger.Local("twice"), "function");

    run.debugger.DebugRun();
    // Joining first means the script thread no longer uses the interpreter when result is read.
    run.thread.join();
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.lua.GetGlobalAs<int>("result").value, 84);
}

TEST(LUAScriptDebuggerTest, StepsInOverAndOutOfAFunction)
{
    DebuggedRun run;
    run.debugger.AddBreakpoint(7);
    run.Start();
    ASSERT_TRUE(run.debugger.WaitUntilPaused(5s));
    run.debugger.DebugStepIn();
    ASSERT_TRUE(run.debugger.WaitUntilPaused(5s));
    EXPECT_EQ(run.debugger.CurrentLine(), 3);
    EXPECT_EQ(run.debugger.Local("v"), "42");
    run.debugger.DebugStepOver();
    ASSERT_TRUE(run.debugger.WaitUntilPaused(5s));
    EXPECT_EQ(run.debugger.CurrentLine(), 4);
    EXPECT_EQ(run.debugger.Local("w"), "84");
    EXPECT_GE(run.debugger.CallStack().size(), 2u);
    run.debugger.DebugStepOut();
    ASSERT_TRUE(run.debugger.WaitUntilPaused(5s));
    EXPECT_EQ(run.debugger.CurrentLine(), 8) << "back in the chunk after the call";
    EXPECT_EQ(run.debugger.Local("z"), "84");
}

TEST(LUAScriptDebuggerTest, AFreeRunAfterAttachPassesTheFirstPauseOnly)
{
    DebuggedRun run(true);
    run.debugger.AddBreakpoint(1);
    run.debugger.AddBreakpoint(6);
    run.Start();
    ASSERT_TRUE(run.debugger.WaitUntilPaused(5s));
    EXPECT_EQ(run.debugger.CurrentLine(), 6);
}

TEST(LUAScriptDebuggerTest, WatchesReadLocalsThenGlobalsAndAreRemovedByText)
{
    DebuggedRun run;
    run.lua.Run("level = 'three'");
    run.debugger.AddWatch("x");
    run.debugger.AddWatch("xx_missing");
    run.debugger.AddWatch("level");
    run.debugger.AddBreakpoint(6);
    run.Start();
    ASSERT_TRUE(run.debugger.WaitUntilPaused(5s));
    const auto watches = run.debugger.WatchValues();
    ASSERT_EQ(watches.size(), 3u);
    EXPECT_EQ(watches[0].value, "41");
    EXPECT_EQ(watches[1].value, "nil");
    EXPECT_EQ(watches[2].value, "three");
    // Takes out "xx_missing" along with "x"; only "level" stays.
    run.debugger.RemoveWatch("x");
    EXPECT_EQ(run.debugger.Watches(), std::vector<std::string>{"level"});
}

TEST(LUAScriptDebuggerTest, TheListingNumbersEachLineInEightHexDigits)
{
    Engine::Lua::LuaState lua{"listing"};
    LUAScriptDebugger debugger("listing", lua, false);
    debugger.SetByteCode({"first", "second"});
    EXPECT_EQ(debugger.ByteCode(), (std::vector<std::string>{"00000000  first", "00000001  second"}));
}

#endif  // KODRAN_DEVELOPER_BUILD
