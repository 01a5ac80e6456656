/*
 * Checks that the language choice defaults to Hinglish, turns English on the first run and
 * survives a reload, and that the text lookup returns its argument.
 */
#include "profile/PlayerProfile.h"
#include "profile/ScriptLocalization.h"

#include "profile/support/ProfileFixture.h"

#include <gtest/gtest.h>

namespace {

using PlayerProfileLanguageTest = TestSupport::ProfileTest;

TEST_F(PlayerProfileLanguageTest, HinglishUntilTheFirstRunChoosesEnglish)
{
    EXPECT_FALSE(PlayerProfile::IsLanguageEnglish());
    PlayerProfile::Initialize();
    EXPECT_TRUE(PlayerProfile::IsLanguageEnglish());
}

TEST_F(PlayerProfileLanguageTest, TheChoiceSurvivesAStoreReload)
{
    PlayerProfile::Initialize();
    for (const bool english : {false, true, false}) {
        SCOPED_TRACE(english);
        PlayerProfile::SetIsLanguageEnglish(english);
        // Both the store and the profile's static state are dropped, so the value must come from
        // the saved data.
        LocalStorage::ResetInstance();
        PlayerProfile::ResetStaticState();
        EXPECT_TRUE(LocalStorage::Instance().ValidateStorage());
        EXPECT_EQ(PlayerProfile::IsLanguageEnglish(), english);
        EXPECT_EQ(Store().GetBool("is_english"), english);
    }
}

TEST_F(PlayerProfileLanguageTest, TheLookupHandsEveryTextBack)
{
    // Empty text, an unfilled {0} and outer spaces must come back unchanged.
    for (const char* term : {"", "OK", "Max Friends Limit {0}", "Aapka free reward taiyaar hai!", "  padded  "}) {
        EXPECT_EQ(ScriptLocalization::Get(term), term);
    }
}

}  // namespace
