/*
 * Checks what a script may do to the saved game through localStorage: read freely, write only
 * certain keys, and store no value above a size bound. Each test builds a script whose functions
 * return the result of the storage call, runs them, and then looks at the store from the host
 * side. A refusal shows as false without a script error, an unchanged store and a log line that
 * leaves the value out. The store is a process-wide singleton, so the fixture fills it before each
 * test and empties it afterwards.
 */
#include "framework/scripting/GameScriptManager.h"

#include "framework/storage/LocalStorage.h"
#include "framework/support/FrameworkFixtures.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

class ScriptLocalStorageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears whatever other tests in the same process saved, so the three values below are the
        // whole store.
        Store().DeleteAll();
        Store().SetInt("coins", 250);
        Store().SetInt("is_first_time", 1);
        Store().SetString("player_name", "Mira");
    }
    void TearDown() override { Store().DeleteAll(); }

    static LocalStorage& Store() { return LocalStorage::Instance(); }
    // An optional, so that a key with no saved string can be compared before and after like one
    // that has it.
    static std::optional<std::string> Saved(const char* key) { return Store().GetString(key); }
};

// One forbidden call with the key it aims at.
struct RefusedWrite {
    // Becomes the body of write(), so it has to return the call's result.
    const char* code;
    const char* key;
    // For Increment and Decrement this is the number that would result from 250, namely 251 and
    // 249. DeleteKey carries no value, so its entry is just a word that must be absent.
    const char* value;  // what must never reach the log
};

// Grants, the first-run flag and the other keys the game owns.
const RefusedWrite kRefused[] = {
    {"return localStorage:SetInt('coins', 2000000000)", "coins", "2000000000"},
    {"return localStorage:SetLong('coins', 2000000001)", "coins", "2000000001"},
    {"return localStorage:SetFloat('coins', 1234567.5)", "coins", "1234567.5"},
    {"return localStorage:Increment('coins')", "coins", "251"},
    {"return localStorage:Decrement('coins')", "coins", "249"},
    {"return localStorage:DeleteKey('is_first_time')", "is_first_time", "deleted"},
    {"return localStorage:SetBool('is_first_time', false)", "is_first_time", "false"},
    {"return localStorage:SetString('player_name', 'Hijacked')", "player_name", "Hijacked"},
    {"return localStorage:SetStringArray('unlocked_items', {'IGC-001', 'IGC-002'})", "unlocked_items", "IGC-002"},
    {"return localStorage:SetString('hash_key', 'forged')", "hash_key", "forged"},
};

}  // namespace

TEST_F(ScriptLocalStorageTest, AScriptCannotWriteTheKeysTheGameOwns)
{
    for (const auto& c : kRefused) {
        const std::optional<std::string> before = Saved(c.key);
        // Created anew in each round and before the script runs, so a line from an earlier case
        // cannot satisfy the checks.
        TestSupport::LogCapture log;
        auto script = GameScriptManager::CreateScript("greedy", std::string("function write() ") + c.code + " end");
        const auto r = script->ExecuteResult<bool>("write");
        // Refused, not failed: the rest of the script goes on.
        EXPECT_TRUE(r.ok()) << c.code << ": " << r.error;
        // false is how the script itself learns of the refusal.
        EXPECT_FALSE(r.value) << c.code;
        EXPECT_EQ(Saved(c.key), before) << c.code;
        EXPECT_TRUE(log.Contains("[GameScriptManager]")) << c.code;
        // The log must name the key in quotes and the script, enough to find the culprit without
        // showing the value.
        EXPECT_TRUE(log.Contains(std::string("'") + c.key + "'")) << c.code;
        EXPECT_TRUE(log.Contains("greedy")) << c.code;
        EXPECT_FALSE(log.Contains(c.value)) << c.code;
    }
    EXPECT_EQ(Store().GetInt("coins"), 250);
    // Asks for the key directly, since a deletion is the one refused call that would remove it.
    EXPECT_TRUE(Store().HasKey("is_first_time"));
}

TEST_F(ScriptLocalStorageTest, AScriptReadsEverythingAndWritesItsMissionData)
{
    // The conditions are chained with "and", which stops at the first false result, so true means
    // that each call in the chain succeeded.
    auto script = GameScriptManager::CreateScript("mission", R"(
        function read()
            return localStorage:GetInt('coins') == 250 and localStorage:GetString('player_name') == 'Mira'
                and localStorage:HasKey('is_first_time') and localStorage:GetStringOrDefault('nothing') == ''
        end
        function write()
            return localStorage:SetString('curr_scrmiss_data', '{"runs":3}')
                and localStorage:SetString('curr_miss_data', '{"letters":"AB"}')
                and localStorage:SetString('word_data', 'AB')
                and localStorage:SetString('curr_miss_ut', 'Runs: 3 of 5')
                and localStorage:SetFloat('curr_miss_comp', 0.5)
        end
        function clear() return localStorage:DeleteKey('word_data') end
    )");
    EXPECT_TRUE(script->Execute<bool>("read"));
    EXPECT_TRUE(script->Execute<bool>("write"));
    EXPECT_EQ(Saved("curr_scrmiss_data"), R"({"runs":3})");
    EXPECT_EQ(Saved("curr_miss_data"), R"({"letters":"AB"})");
    EXPECT_EQ(Saved("word_data"), "AB");
    EXPECT_EQ(Saved("curr_miss_ut"), "Runs: 3 of 5");
    EXPECT_FLOAT_EQ(Store().GetFloat("curr_miss_comp"), 0.5f);
    // Deleting follows the same key rule as writing: word_data may go, while is_first_time in the
    // test above may not.
    EXPECT_TRUE(script->Execute<bool>("clear"));
    EXPECT_FALSE(Store().HasKey("word_data"));
}

TEST_F(ScriptLocalStorageTest, AValueLargerThanTheBoundIsRefusedEvenUnderAWritableKey)
{
    auto script = GameScriptManager::CreateScript("bulky", R"(
        function write(n) return localStorage:SetString('curr_scrmiss_data', string.rep('x', n)) end
        function writeList(n) return localStorage:SetStringArray('word_data', {string.rep('y', n), 'z'}) end
    )");
    // 65536 bytes, and the bound is inclusive: a string of exactly this size is stored.
    const double limit = 64 * 1024;
    EXPECT_TRUE(script->Execute<bool>("write", limit));
    EXPECT_EQ(Saved("curr_scrmiss_data")->size(), 64u * 1024u);
    TestSupport::LogCapture log;
    // One byte over and far over. The size check after each shows that the earlier value stays
    // whole and is neither cut nor replaced.
    for (const double n : {limit + 1, 1024.0 * 1024.0}) {
        EXPECT_FALSE(script->Execute<bool>("write", n)) << n;
        EXPECT_EQ(Saved("curr_scrmiss_data")->size(), 64u * 1024u) << n;
    }
    // The list is stored joined by commas: its joined size is what counts.
    EXPECT_FALSE(script->Execute<bool>("writeList", limit - 1));
    // 65535 letters, a comma and one z make 65537, one over the bound, though neither item alone
    // exceeds it.
    EXPECT_FALSE(Store().HasKey("word_data"));
    EXPECT_TRUE(log.Contains("'curr_scrmiss_data'"));
    // A run of eight x would mean that part of the refused value had reached the log.
    EXPECT_FALSE(log.Contains("xxxxxxxx"));
}
