/*
 * Checks lookup by language code in a hand-filled list, where a miss gives a null pointer.
 */
#include "ui/frontend/BMFontCharacterTestManager.h"

#include <gtest/gtest.h>

TEST(BMFontCharacterTestManagerTest, TheFirstEntryOfALanguageIsFoundAndAnUnknownOneIsNone)
{
    BMFontCharacterTestManager manager;
    manager.AllLangugages = {{"de", "äöüß", "DejaVuSans", "Latin"}, {"ru", "жщ", "DejaVuSans", "Cyrillic"},
                             {"de", "x", "", ""}};
    ASSERT_NE(manager.GetDataList("ru"), nullptr);
    EXPECT_EQ(manager.GetDataList("ru")->bitmapFont, "Cyrillic");
    // Two entries share "de"; the one listed first wins, so "x" is not returned.
    EXPECT_EQ(manager.GetDataList("de")->charcters, "äöüß");
    EXPECT_EQ(manager.GetDataList("fr"), nullptr);
    EXPECT_EQ(manager.GetDataList(""), nullptr);
}
