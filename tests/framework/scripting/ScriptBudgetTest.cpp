#include "framework/scripting/GameScriptManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

// A data script that runs away is stopped inside the call that started it,
// the caller gets an error result, and the same script object answers the
// next call as if nothing had happened.
TEST(ScriptBudgetTest, ARunawayCallEndsWithAnErrorAndTheScriptAnswersAgain)
{
    auto script = GameScriptManager::CreateScript("runaway", R"(
        calls = 0
        text = string.rep('a', 20000)
        function spin() calls = calls + 1 while true do end end
        function backtrack() calls = calls + 1 return text:find('(.-)%1b') ~= nil end
        function caught() calls = calls + 1 return pcall(spin) end
        function getCompletionPercentage() calls = calls + 1 return 0.5 end
    )");
    for (const char* fn : {"spin", "backtrack", "caught"}) {
        const auto started = std::chrono::steady_clock::now();
        const auto r = script->ExecuteResult<bool>(fn);
        const auto took = std::chrono::steady_clock::now() - started;
        EXPECT_FALSE(r.ok()) << fn;
        EXPECT_FALSE(r.value) << fn;
        // Generous for sanitizer builds; unbounded, each would hold the game for good.
        EXPECT_LT(took, std::chrono::seconds(5)) << fn;
        const auto next = script->ExecuteResult<float>("getCompletionPercentage");
        EXPECT_TRUE(next.ok()) << fn << ": " << next.error;
        EXPECT_FLOAT_EQ(next.value, 0.5f) << fn;
    }
    // Seven: caught ran spin as well.
    EXPECT_EQ(script->GetGlobal("calls").AsNumber(), 7.0);
}
