#include "profile/ProfileScripting.h"

#include "profile/GameStats.h"
#include "profile/support/ProfileFixture.h"

#include <gtest/gtest.h>

namespace {

class ProfileScriptingTest : public TestSupport::ProfileTest {
protected:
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

TEST_F(ProfileScriptingTest, AScriptReadsAndChangesTheProfileThroughItsGlobal)
{
    PlayerProfile::SetCoins(100);
    auto script = GameScriptManager::CreateScript("offer-coins", R"(
        function isVisible() return playerProfile.Coins >= 100 and playerProfile.CurrentOutfitId == nil end
        function spend() playerProfile.UpdateCoins(-30) playerProfile.PlayerName = 'Ana' end
        function claim() playerProfile.Claim(function(ok) claimed = ok end, 3) return playerProfile.LastClaimedDay end
        function owns() return playerProfile.IsPurchased('nothing_like_this') end
    )");
    EXPECT_TRUE(script->IsMethodPresent("playerProfile"));
    EXPECT_TRUE(script->Execute<bool>("isVisible"));
    script->Execute("spend");
    EXPECT_EQ(PlayerProfile::Coins(), 70);
    EXPECT_EQ(PlayerProfile::CoinsSpent(), 30);
    EXPECT_EQ(PlayerProfile::PlayerName(), "Ana");
    EXPECT_FALSE(script->Execute<bool>("isVisible"));
    EXPECT_EQ(script->Execute<int>("claim"), 3);
    EXPECT_TRUE(script->GetGlobal("claimed").AsBool());
    EXPECT_FALSE(script->Execute<bool>("owns"));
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
