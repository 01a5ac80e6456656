// The start-up check of the save, and the starting profile as one save.

#include "profile/PlayerProfile.h"

#include "profile/support/ProfileFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using SavedState = PlayerProfile::SavedState;

class PlayerProfileSavedStateTest : public TestSupport::ProfileTest {};

TEST_F(PlayerProfileSavedStateTest, TheStartingProfileIsWrittenAsOneSave)
{
    const auto before = Store().FileWrites();
    PlayerProfile::Initialize();
    EXPECT_EQ(Store().FileWrites() - before, 1u);
    EXPECT_FALSE(PlayerProfile::IsFirstTime());
    EXPECT_EQ(Store().GetInt("coins"), 500);
}

TEST_F(PlayerProfileSavedStateTest, AFirstRunGetsTheStartingProfileAndALaterOneKeepsIt)
{
    EXPECT_EQ(PlayerProfile::PrepareSavedState(), SavedState::FirstRun);
    Store().SetInt("coins", 1234);
    PlayerProfile::ResetStaticState();

    EXPECT_EQ(PlayerProfile::PrepareSavedState(), SavedState::Loaded);
    EXPECT_EQ(Store().GetInt("coins"), 1234);
}

// A save cut short by an older build: the flag says the first run is over,
// but some of the starting keys never arrived.
TEST_F(PlayerProfileSavedStateTest, MissingStartingKeysGetTheirStartingValuesAndOnlyThose)
{
    PlayerProfile::Initialize();
    Store().SetInt("coins", 77);
    Store().DeleteKey("current_board");
    Store().DeleteKey("unlocked_items");
    Store().DeleteKey("IS_SOUND_FX_ON");
    PlayerProfile::ResetStaticState();

    const std::vector<std::string> filled = PlayerProfile::RepairMissingKeys();

    EXPECT_EQ(filled, (std::vector<std::string>{"current_board", "unlocked_items", "IS_SOUND_FX_ON"}));
    EXPECT_EQ(Store().GetString("current_board"), "IGF-009");
    EXPECT_EQ(PlayerProfile::UnlockedItems().size(), 7u);
    EXPECT_TRUE(Store().GetBool("IS_SOUND_FX_ON"));
    EXPECT_EQ(Store().GetInt("coins"), 77);
    EXPECT_TRUE(Store().ValidateStorage());
    EXPECT_TRUE(PlayerProfile::RepairMissingKeys().empty());
}

TEST_F(PlayerProfileSavedStateTest, ASaveThatFailsItsCheckStartsAfresh)
{
    PlayerProfile::Initialize();
    Store().SetFloat("coins", 999999.0f);  // a float write leaves the digest stale
    PlayerProfile::ResetStaticState();

    EXPECT_EQ(PlayerProfile::PrepareSavedState(), SavedState::Reset);
    EXPECT_EQ(Store().GetInt("coins"), 500);
    EXPECT_TRUE(Store().ValidateStorage());
}

}  // namespace
