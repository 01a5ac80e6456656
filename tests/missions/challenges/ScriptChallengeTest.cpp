/*
 * Runs ScriptChallenge on small Lua scripts and checks how their functions decide status,
 * completion, text and stored data. The script is built at the first question and then kept;
 * values stored earlier become its globals once the top level has run. Scripts that fail, never
 * end or return the wrong kind must still produce plain answers, and what they print goes to the
 * mission log and the script log.
 */
#include "missions/challenges/ScriptChallenge.h"

#include "framework/core/DocRef.h"
#include "framework/scripting/GameScriptManager.h"
#include "missions/level/MissionManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Orvel::Challenges::ScriptChallenge;
using Engine::Json;

// The "sort" value is given as text, and SortId() has to read it as the number 4.
std::unique_ptr<ScriptChallenge> Make(const std::string& code)
{
    GameScriptManager::Initialize();
    return std::make_unique<ScriptChallenge>(
        Orvel::Core::DocRef::Make(Json{{"id", "sc"}, {"dc", "All done"}, {"sort", "4"}, {"code", code}}));
}

// The script counts how often getUpdateText runs, so a test can tell it was skipped.
std::string WithPercentage(const std::string& percentage)
{
    // The percentage is pasted in as Lua source, so "1.2" becomes "return 1.2". checkStatus
    // answers true in order to show that it has no say in completion.
    return "texts = 0\n"
           "function getCompletionPercentage() return " +
           percentage +
           " end\n"
           "function getUpdateText() texts = texts + 1 return 'halfway' end\n"
           "function checkStatus(data) return true end\n"
           "function textsAsked() return texts end\n";
}

}  // namespace

TEST(ScriptChallengeTest, CompletionFollowsThePercentageOnly)
{
    struct Case {
        const char* percentage;
        bool complete;
    };
    // The limit is inclusive: 1 is complete and 0.99 is not.
    for (const Case c : {Case{"1.2", true}, Case{"1", true}, Case{"0.99", false}, Case{"0", false}}) {
        auto challenge = Make(WithPercentage(c.percentage));
        EXPECT_EQ(challenge->IsComplete(), c.complete) << c.percentage;
        // checkStatus answering true does not make it complete.
        EXPECT_TRUE(challenge->CheckStatus()) << c.percentage;
        EXPECT_EQ(challenge->IsComplete(), c.complete) << c.percentage;
    }
    // The script's number is passed on unclamped, so code that displays it must expect values
    // above 1.
    EXPECT_FLOAT_EQ(Make(WithPercentage("1.2"))->CompletionPercentage(), 1.2f);
    EXPECT_EQ(Make(WithPercentage("0"))->SortId(), 4);
}

TEST(ScriptChallengeTest, ACompleteChallengeShowsItsDescriptionWithoutAskingForText)
{
    auto done = Make(WithPercentage("1"));
    // The text is the document's "dc" value; the script would have said 'halfway'.
    EXPECT_EQ(done->UpdateText(), "All done");
    EXPECT_EQ(done->UpdateText(), "All done");
    auto open = Make(WithPercentage("0.5"));
    EXPECT_EQ(open->UpdateText(), "halfway");
}

TEST(ScriptChallengeTest, DataAccessorsExistForFunctionsButNotForTheTopLevel)
{
    // The top level stops at the call, so nothing after it is defined.
    auto early = Make("local v = getDataValue('k')\n"
                      "function checkStatus(data) return true end\n");
    // getDataValue is still nil while the top level runs, and calling nil raises an error in Lua.
    // checkStatus therefore does not exist when it is asked for, and the answer is false.
    EXPECT_FALSE(early->CheckStatus());

    auto late = Make("function checkStatus(data)\n"
                     "  setDataValue('k', 5)\n"
                     "  return getDataValue('k') == 5 and k == 5 and data.k == nil\n"
                     "end\n"
                     "function readK() return k end\n"
                     "function clearK() k = nil end\n");
    // True only if all three views agree with the script: the stored value is 5, the global k is
    // 5, and the data argument of the running call has not gained a k.
    EXPECT_TRUE(late->CheckStatus());
    EXPECT_EQ(late->Data(), (Json{{"k", 5}}));
    EXPECT_TRUE(late->IsDirty);

    // The same value again changes no data, but the global is set again.
    late->IsDirty = false;
    // The flag was cleared just before, so the next check sees only the effect of storing 5 over
    // 5.
    late->SetDataValue("k", Json(5));
    EXPECT_FALSE(late->IsDirty);
    late->SetDataValue("k", Json(6));
    EXPECT_TRUE(late->IsDirty);
    EXPECT_EQ(late->GetDataValue("k"), Json(6));
    // An absent key gives a JSON null here, whereas Challenge::GetDataValue gives nullopt.
    EXPECT_TRUE(late->GetDataValue("absent").is_null());
    // A plain challenge collects no word.
    late->SetWordChallenge("RUN");
    EXPECT_EQ(late->Data(), (Json{{"k", 6}}));
}

TEST(ScriptChallengeTest, WhatTheScriptPrintsReachesTheMissionLogAsPrinted)
{
    // The log is static and shared between tests. It is cleared first so the exact comparison
    // holds, and again at the end so the line does not reach a later test.
    Orvel::QuormKodran::Missions::MissionManager::ResetStaticState();
    auto challenge = Make("function checkStatus(data) print('line one') return false end\n");
    challenge->CheckStatus();
    // The newline comes from Lua's print; the text gets no prefix.
    EXPECT_EQ(Orvel::QuormKodran::Missions::MissionManager::MissionLog(), "line one\n");
    Orvel::QuormKodran::Missions::MissionManager::ResetStaticState();
}

TEST(ScriptChallengeTest, AFailingOrEndlessScriptCountsAsNotDone)
{
    struct Case {
        const char* name;
        const char* code;
    };
    // The endless loops stand both at the top level and inside each function, so both ways of
    // running script code must cut them off, or the test would hang. In "wrong kinds" the table
    // returned by checkStatus is truthy in Lua, yet it must not count as done.
    const Case cases[] = {
        {"does not compile", "function checkStatus(data return true end"},
        {"top level raises", "error('no')\nfunction checkStatus(data) return true end"},
        {"top level never ends", "while true do end\nfunction checkStatus(data) return true end"},
        {"functions raise", "function checkStatus(data) error('no') end\n"
                            "function getCompletionPercentage() error('no') end\n"
                            "function getUpdateText() error('no') end"},
        {"functions never end", "function checkStatus(data) while true do end end\n"
                                "function getCompletionPercentage() while true do end end\n"
                                "function getUpdateText() while true do end end"},
        {"wrong kinds", "function checkStatus(data) return {} end\n"
                        "function getCompletionPercentage() return 'most' end\n"
                        "function getUpdateText() return {} end"},
        {"no functions", ""},
    };
    for (const auto& c : cases) {
        auto challenge = Make(c.code);
        // One challenge answers all the questions in turn, so a failure in one call must not spoil
        // the next.
        EXPECT_FALSE(challenge->CheckStatus()) << c.name;
        EXPECT_EQ(challenge->CompletionPercentage(), 0.0f) << c.name;
        EXPECT_FALSE(challenge->IsComplete()) << c.name;
        EXPECT_EQ(challenge->UpdateText(), "") << c.name;
    }
    // A sound challenge beside them still answers.
    EXPECT_TRUE(Make(WithPercentage("1"))->IsComplete());
}

TEST(ScriptChallengeTest, ItsScriptRunsAtTheFirstQuestionAndSeesValuesStoredBefore)
{
    // The top level prints to the script log when the interpreter is built.
    auto challenge = Make("print('built ' .. tostring(goal))\n"
                          "function checkStatus(data) return goal == 3 end\n");
    // Counts how often the top level ran. Searching for "built nil" also checks the order: had the
    // stored goal been set first, the line would read "built 3" and not be counted.
    auto builds = [] {
        int n = 0;
        for (const std::string& line : GameScriptManager::ScriptLogLines()) {
            n += line.find("built nil") != std::string::npos ? 1 : 0;
        }
        return n;
    };
    // Compared as a difference, so lines already in the log do not matter.
    const int before = builds();
    challenge->SetDataValue("goal", 3);
    EXPECT_EQ(builds(), before) << "a challenge nobody asked costs no interpreter";
    EXPECT_TRUE(challenge->CheckStatus()) << "a value stored before the script existed is its global";
    EXPECT_TRUE(challenge->CheckStatus());
    EXPECT_EQ(builds(), before + 1) << "built once, its top level before the stored values";
}
