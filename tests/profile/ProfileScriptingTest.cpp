/*
 * Runs small Lua snippets against the real profile to pin down what game scripts may read and what
 * they may not change. The fixture registers the host bindings, a test sets profile values from
 * C++, and a script then reaches them through the global playerProfile. Refusal takes two forms
 * here: a blocked write lets the script finish and leaves a log entry, while a call to a wiping
 * routine makes the script function fail.
 */
#include "profile/ProfileScripting.h"

#include "profile/GameStats.h"
#include "profile/support/ProfileFixture.h"

#include "framework/support/FrameworkFixtures.h"

#include <gtest/gtest.h>

namespace {

class ProfileScriptingTest : public TestSupport::ProfileTest {
protected:
    // gtest builds a new fixture for each test, but the registrations go to GameScriptManager
    // through a static call. The function-local flag limits that to one pass per process, so later
    // tests in the same run do not add them again.
    ProfileScriptingTest()
    {
        static bool wired = false;
        if (!wired) {
            wired = true;
            for (auto& r : ProfileScripting::Registrations()) {
                GameScriptManager::AddHostRegistration(std::move(r));
            }
        }
    }
};

}  // namespace

TEST_F(ProfileScriptingTest, AScriptReadsTheProfileThroughItsGlobal)
{
    // 100 sits exactly on the script's >= 100 limit, so isVisible holds here and fails at 99. The
    // level function adds 4 and a completed mission count of 0, giving 4.
    PlayerProfile::SetCoins(100);
    PlayerProfile::SetLevelComplete(4);
    auto script = GameScriptManager::CreateScript("offer-coins", R"(
        function isVisible() return playerProfile.Coins >= 100 and playerProfile.CurrentOutfitId == nil end
        function owns() return playerProfile.IsPurchased('nothing_like_this') end
        function level() return playerProfile.LevelComplete + playerProfile.CompletedMissionCount end
        function flush() playerProfile.Save() playerProfile.PersistMissionCompletion() return true end
    )");
    EXPECT_TRUE(script->IsMethodPresent("playerProfile"));
    EXPECT_TRUE(script->Execute<bool>("isVisible"));
    EXPECT_FALSE(script->Execute<bool>("owns"));
    EXPECT_EQ(script->Execute<int>("level"), 4);
    EXPECT_TRUE(script->Execute<bool>("flush"));
    // The same script object is asked again after the change, so the binding has to read the live
    // value and not one captured when the script was created.
    PlayerProfile::SetCoins(99);
    EXPECT_FALSE(script->Execute<bool>("isVisible"));
}

// Each would grant something, reset the profile at the next launch or rewrite
// the player's progress.
const char* const kRefusedProfileWrites[] = {
    "playerProfile.Coins = 2000000000",
    "playerProfile.UpdateCoins(2000000000)",
    "playerProfile.UpdateCoins(-30)",
    "playerProfile.UpdateMirsels(500)",
    "playerProfile.UpdateMysteryBoxes(9)",
    "playerProfile.IsFirstTime = true",
    "playerProfile.PlayerName = 'Hijacked'",
    "playerProfile.AddFeatureToInventory('IGC-002')",
    "playerProfile.UnlockAllCharacters()",
    "playerProfile.UpdateLevel(40)",
    "playerProfile.AddMissionToCompletedList('M-001', 'c')",
    "playerProfile.Claim(function(ok) claimed = ok end, 3)",
    "playerProfile.AllowPlayOn(0)",
};

TEST_F(ProfileScriptingTest, AScriptCannotChangeTheProfile)
{
    // Known values go in before the snapshot so that a leaked write would show: UpdateCoins(-30)
    // would leave 70, and IsFirstTime = true would flip a stored false.
    PlayerProfile::SetCoins(100);
    PlayerProfile::SetIsFirstTime(false);
    const std::string before = Store().GetSerializedDataJSON();
    for (const char* code : kRefusedProfileWrites) {
        auto script = GameScriptManager::CreateScript("greedy", std::string("function write() ") + code + " end");
        // Created anew for each snippet, so a log line left by an earlier refusal cannot satisfy
        // the check for this one.
        TestSupport::LogCapture log;
        const auto r = script->ExecuteResult("write");
        // Refused quietly for the script, loudly in the log: the rest of it goes on.
        EXPECT_TRUE(r.ok()) << code << ": " << r.error;
        EXPECT_EQ(Store().GetSerializedDataJSON(), before) << code;
        EXPECT_TRUE(log.Contains("[GameScriptManager] script 'greedy'")) << code;
        // Matters for the Claim snippet, whose callback would set this global; nil shows the
        // callback did not run.
        EXPECT_TRUE(script->GetGlobal("claimed").isNil()) << code;
    }
    EXPECT_EQ(PlayerProfile::Coins(), 100);
    EXPECT_FALSE(PlayerProfile::IsFirstTime());
    EXPECT_FALSE(PlayerProfile::IsPurchased("IGC-002"));
}

TEST_F(ProfileScriptingTest, TheSaveWipingRoutinesAreOutOfReach)
{
    PlayerProfile::SetCoins(5);
    auto script = GameScriptManager::CreateScript("greedy", R"(
        function wipe() playerProfile.LogoutAndClearAll() end
        function reset() playerProfile.Initialize() end
        function storeWipe() localStorage:DeleteAll() end
    )");
    for (const char* fn : {"wipe", "reset", "storeWipe"}) {
        EXPECT_FALSE(script->ExecuteResult(fn).ok()) << fn;
    }
    EXPECT_EQ(PlayerProfile::Coins(), 5);
}
