#include "profile/PlayerProfile.h"

#include "profile/support/ProfileFixture.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using ProfileRestartTest = TestSupport::ProfileTest;

// A child process plays a first session and exits; this process then opens
// the save file afresh, as the next launch would.
TEST_F(ProfileRestartTest, AnotherProcessReadsWhatTheFirstWrote)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        LocalStorage::ResetInstance();
        PlayerProfile::ResetStaticState();
        PlayerProfile::Initialize();
        PlayerProfile::UpdateCoins(-100);
        PlayerProfile::AddToSkippedMissions("MIS7", "s");
        PlayerProfile::PersistMissionCompletion();
        PlayerProfile::AddToUnlockedItems("IGC-004");
        PlayerProfile::SetServerTime(1'234);
        ::_exit(PlayerProfile::Coins() == 400 ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    LocalStorage::ResetInstance();
    PlayerProfile::ResetStaticState();
    EXPECT_TRUE(LocalStorage::Instance().ValidateStorage());
    EXPECT_FALSE(PlayerProfile::IsFirstTime());
    EXPECT_EQ(PlayerProfile::Coins(), 400);
    EXPECT_EQ(PlayerProfile::CoinsSpent(), 100);
    EXPECT_EQ(PlayerProfile::Mirsels(), 5);
    EXPECT_EQ(PlayerProfile::PlayerName(), "Kodran");
    EXPECT_TRUE(PlayerProfile::IsMissionSkipped("MIS7"));
    EXPECT_TRUE(PlayerProfile::IsPurchased("IGC-004"));
    EXPECT_EQ(PlayerProfile::UnlockedItems().size(), 8u);
    EXPECT_EQ(PlayerProfile::ServerTime(), 1'234);
    EXPECT_EQ(PlayerProfile::AdjustedTime(), now);  // the new launch waits for its own server answer
}

}  // namespace
