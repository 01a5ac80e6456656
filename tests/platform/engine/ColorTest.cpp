/*
 * Checks color conversion between floats, bytes and hex text, then the edge rules of rectangles.
 * Colors are compared either as floats or after ToBytes, which clamps and rounds. The rectangle
 * tests reuse one area, x 10 to 110 and y 20 to 70, in upright and inverted form.
 */
#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"

#include <gtest/gtest.h>

using Engine::Color;
using Engine::Color32;
using Engine::Rect;
using Engine::Vector2;

TEST(ColorTest, ParseHexAcceptsSixOrEightDigits)
{
    const auto orange = Color::ParseHex("FF8000");
    ASSERT_TRUE(orange);
    // Six digits leave alpha at 1; hex 80 is 128, so green is 128/255 and not 0.5.
    EXPECT_EQ(*orange, Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(Color::ParseHex("#ff800080")->ToBytes(), (Color32{255, 128, 0, 128}));
    EXPECT_EQ(Color::ParseHex("#000000"), Color::black());
    for (const char* bad : {"", "#", "FF80", "#FF800", "FF8000F", "#GG8000", "FF 800", "#FF8000FF00", "##FF8000"}) {
        EXPECT_FALSE(Color::ParseHex(bad)) << bad;
    }
}

TEST(ColorTest, BytesAndHexRoundTrip)
{
    for (int v = 0; v < 256; ++v) {
        const auto b = static_cast<std::uint8_t>(v);
        // Green runs opposite to the other channels, so swapping it with one of them shows up.
        const Color c = Color::FromBytes(b, static_cast<std::uint8_t>(255 - v), b, b);
        EXPECT_EQ(c.ToBytes(), (Color32{b, static_cast<std::uint8_t>(255 - v), b, b}));
        EXPECT_EQ(Color::ParseHex(c.ToHex(true))->ToBytes(), c.ToBytes());
    }
    EXPECT_EQ(Color(1.0f, 0.5f, 0.0f).ToHex(), "#FF8000");
    // Out-of-range channels clamp before scaling: 2 gives 255, -1 gives 0. 0.5 * 255 = 127.5
    // rounds up to 128.
    EXPECT_EQ(Color(2.0f, -1.0f, 0.5f, 1.5f).ToBytes(), (Color32{255, 0, 128, 255}));
}

TEST(ColorTest, LerpClampsAndTints)
{
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3.0f), Color::white());
    EXPECT_EQ(Color::Lerp(Color::clear(), Color::red(), -1.0f), Color::clear());
    EXPECT_EQ(Color::white() * Color::red(), Color::red());
    // The scalar scales alpha as well.
    EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST(RectTest, MinEdgesAreInsideAndMaxEdgesAreNot)
{
    const Rect r{10.0f, 20.0f, 100.0f, 50.0f};
    EXPECT_EQ(r.max(), Vector2(110.0f, 70.0f));
    EXPECT_EQ(r.center(), Vector2(60.0f, 45.0f));
    EXPECT_EQ(Rect::MinMaxRect(10.0f, 20.0f, 110.0f, 70.0f), r);
    EXPECT_TRUE(r.Contains({10.0f, 20.0f}));
    EXPECT_FALSE(r.Contains({110.0f, 40.0f}));
    EXPECT_FALSE(r.Contains({50.0f, 70.0f}));
    EXPECT_TRUE(r.Contains({109.9f, 69.9f}));

    // The shared area is x 100 to 110, y 60 to 70.
    EXPECT_TRUE(r.Overlaps({100.0f, 60.0f, 20.0f, 20.0f}));
    EXPECT_TRUE(r.Overlaps({0.0f, 0.0f, 500.0f, 500.0f}));  // containing counts
    EXPECT_FALSE(r.Overlaps({110.0f, 20.0f, 10.0f, 10.0f}));  // only touching
    EXPECT_FALSE(r.Overlaps({10.0f, 70.0f, 10.0f, 10.0f}));
}

TEST(RectTest, InvertedRectsOnlyCountWhenAllowed)
{
    // Negative sizes run back from (110, 70) to (10, 20).
    const Rect inverted{110.0f, 70.0f, -100.0f, -50.0f};
    EXPECT_FALSE(inverted.Contains({50.0f, 40.0f}));
    EXPECT_TRUE(inverted.Contains({50.0f, 40.0f}, true));
    EXPECT_FALSE(inverted.Overlaps({50.0f, 40.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(inverted.Overlaps({50.0f, 40.0f, 1.0f, 1.0f}, true));
    EXPECT_EQ(inverted.Normalized(), Rect(10.0f, 20.0f, 100.0f, 50.0f));
}
