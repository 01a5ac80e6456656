#include "platform/render/Fonts.h"

#include <SDL_ttf.h>

#include <gtest/gtest.h>

#include <map>
#include <utility>

using Engine::Fonts;

// More sizes than a typeface keeps fonts for, asked in turn and out of turn:
// each answer is a font at the size asked, as a font opened at that size alone.
TEST(FontsTest, EverySizeAskedGetsAFontOfThatSizeHoweverManyAreInUse)
{
    if (!Fonts::Available()) {
        GTEST_SKIP() << "no font files on this machine";
    }
    std::map<std::pair<int, bool>, int> heights;
    for (bool bold : {false, true}) {
        for (int size = 10; size <= 30; size += 2) {
            Fonts::Shutdown();
            TTF_Font* alone = Fonts::Get(size, bold);
            ASSERT_NE(alone, nullptr);
            heights[{size, bold}] = TTF_FontHeight(alone);
        }
    }
    Fonts::Shutdown();
    for (int round = 0; round < 3; ++round) {
        for (const auto& [key, height] : heights) {
            TTF_Font* font = Fonts::Get(key.first, key.second);
            ASSERT_NE(font, nullptr);
            EXPECT_EQ(TTF_FontHeight(font), height) << key.first << (key.second ? " bold" : "");
        }
        // The same sizes backwards, so fonts are taken over in another order.
        for (auto it = heights.rbegin(); it != heights.rend(); ++it) {
            EXPECT_EQ(TTF_FontHeight(Fonts::Get(it->first.first, it->first.second)), it->second);
        }
    }
    const float wide = Fonts::Width("Kodran runs", 30, true);
    Fonts::Get(12, true);
    EXPECT_FLOAT_EQ(Fonts::Width("Kodran runs", 30, true), wide);
    EXPECT_GT(wide, Fonts::Width("Kodran runs", 12, true));
}
