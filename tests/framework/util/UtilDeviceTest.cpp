/*
 * Checks the plain calculations for screen layout, colour codes and the coin arc, with no frames
 * or jobs involved. The screen size is the one piece of global state here, and its test puts it
 * back by hand.
 */
#include "framework/util/Util.h"

#include "platform/engine/Screen.h"

#include <gtest/gtest.h>

#include <cmath>

using Orvel::Util;

TEST(UtilScreenTest, VirtualScreenFollowsTheAspectRatio)
{
    // The old size is restored at the end, so the checks in between use EXPECT: a failing ASSERT
    // would return early and leave the changed size to later tests.
    const int width = Engine::Screen::width;
    const int height = Engine::Screen::height;
    Engine::Screen::width = 1280;
    Engine::Screen::height = 720;
    EXPECT_FLOAT_EQ(Util::uiScreenWidth(), 1280.0f);
    EXPECT_FLOAT_EQ(Util::uiScreenHeight(), 720.0f);
    EXPECT_EQ(Util::GetActualPanelWidth(280), 1000);
    EXPECT_FLOAT_EQ(Util::GetScale(280).x, 1000 * 0.00305f);
    Engine::Screen::width = 2160;
    Engine::Screen::height = 1080;
    // The virtual height stays at 720, so a 2:1 screen is 1440 wide, and the argument is taken off
    // that width.
    EXPECT_EQ(Util::GetActualPanelWidth(0), 1440);
    EXPECT_EQ(Util::GetActualPanelWidth(100), 1340);
    Engine::Screen::width = width;
    Engine::Screen::height = height;
}

TEST(UtilColorTest, CodesReadAsOpaqueColours)
{
    const auto orange = Util::GetColorByCode("FF8000");
    ASSERT_TRUE(orange);
    EXPECT_EQ(orange.value, Engine::Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(Util::GetColorByCode("").value, Engine::Color::white());
    EXPECT_TRUE(Util::GetColorByCode("00ff00ff"));  // past six characters is ignored
    // One code is too short, one has a letter that is not a hex digit and one has a blank inside.
    for (const char* bad : {"FF80", "GG0000", "12 456"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Util::GetColorByCode(bad).error, Orvel::ValueError::Format);
    }
}

TEST(UtilArcTest, CoinsAndSpacingFollowTheHorizontalSpeed)
{
    struct Case {
        float vx;
        int coins;
        int spacing;  // vy 10, g 10: the range is 2 vx
    };
    // The coin count goes from 9 to 11 at a speed of 24 and to 13 at 26. Spacing is the range
    // divided by the coins and rounded to nearest: 25.9 gives 51.8 / 11 = 4.7, so 5, while 26
    // gives 52 / 13 = 4.
    for (const Case c : {Case{23.9f, 9, 5}, Case{24.0f, 11, 4}, Case{25.9f, 11, 5}, Case{26.0f, 13, 4},
                         Case{40.0f, 13, 6}, Case{16.0f, 9, 4}}) {
        SCOPED_TRACE(c.vx);
        EXPECT_EQ(Util::GetNumCoins(c.vx), c.coins);
        EXPECT_EQ(Util::GetIntervalLength(c.vx, 10.0f, 10.0f), c.spacing);
    }
    const auto top = Util::GetTrajectoryCoordinate(10.0f, 20.0f, 10.0f, 40.0f);
    EXPECT_FLOAT_EQ(top.x, 10.0f);
    // The climb of 5 and the drop of 0.5 * 40 * 100 / 400 = 5 cancel out, so the expected height
    // is 0.
    EXPECT_FLOAT_EQ(top.y, 5.0f - 0.5f * 40.0f * 100.0f / 400.0f);
    EXPECT_FLOAT_EQ(Util::AngleOfProjectile(1.0f, 1.0f), std::atan(1.0f));
}
