/*
 * Checks how a label turns text into laid out lines: colour tags become spans, and each overflow
 * mode settles the conflict between text and box in its own way. Sizes are compared with what
 * Fonts measures, not with fixed numbers, so the tests need a real font. The shrink test states
 * the rule as a property and checks it with separate probe labels.
 */
#include "WidgetFixture.h"

#include "platform/render/Fonts.h"
#include "platform/widgets/UILabel.h"

using namespace Engine;

namespace {

class UILabelTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so a missing font is reported
        // once here and not as a row of wrong sizes.
        ASSERT_TRUE(Fonts::Available()) << "fonts-dejavu-core is part of the build machine";
    }
};

}  // namespace

TEST_F(UILabelTest, ColourMarkupMakesSpansAndIsNotShown)
{
    auto* label = Add<UILabel>("L", {}, 400, 40);
    label->SetOverflow(UILabel::Overflow::ResizeFreely);
    // Colours nest: each [-] drops the latest one. After "e" the first [-] goes back to red, and
    // the second to the untagged state the text began in. The last two hex digits of the second
    // tag are alpha, 80 being 128 of 255.
    label->SetText("ab[ff0000]cd[00ff0080]e[-]f[-]g");
    const auto lines = label->Layout(24, 0);
    ASSERT_EQ(lines.size(), 1u);
    const auto& spans = lines[0].spans;
    ASSERT_EQ(spans.size(), 5u);
    EXPECT_EQ(spans[0].text, "ab");
    EXPECT_FALSE(spans[0].tagged);
    EXPECT_EQ(spans[1].text, "cd");
    EXPECT_EQ(spans[1].color, Color::red());
    EXPECT_EQ(spans[2].text, "e");
    EXPECT_NEAR(spans[2].color.a, 128 / 255.0f, 1e-4f);
    EXPECT_EQ(spans[3].text, "f");  // back to red
    EXPECT_EQ(spans[3].color, Color::red());
    EXPECT_EQ(spans[4].text, "g");
    EXPECT_FALSE(spans[4].tagged);
    EXPECT_EQ(label->processedLines(), std::vector<std::string>{"abcdefg"});

    struct Case {
        const char* in;
        const char* out;
    };
    // Whatever is not a well formed tag stays as plain text: five digits, digits that are not hex,
    // a bracket that is never closed. A [-] with no colour open is still removed.
    const Case cases[] = {
        {"[F7D900]WO[-]RD", "WORD"},
        {"[b]bold[/b] [-]x", "bold x"},
        {"[12345]not a colour", "[12345]not a colour"},
        {"[gg0000]x", "[gg0000]x"},
        {"tail[", "tail["},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UILabel::StripSymbols(c.in), c.out) << c.in;
    }
}

TEST_F(UILabelTest, OverflowShrinksClampsOrResizes)
{
    const std::string text = "one two three four five six seven eight nine ten";
    // No overflow mode is set here, so this label shows that shrinking is the default.
    auto* shrink = Add<UILabel>("S", {}, 200, 40);
    shrink->SetFontSize(30);
    shrink->SetText(text);
    EXPECT_LT(shrink->finalFontSize(), 30);
    EXPECT_LE(shrink->printedSize().x, 200.0f);
    EXPECT_LE(shrink->printedSize().y, 40.0f);

    auto* clamp = Add<UILabel>("C", {}, 200, 70);
    clamp->SetOverflow(UILabel::Overflow::ClampContent);
    clamp->SetFontSize(24);
    clamp->SetText(text);
    // The cast drops the fraction because a line that fits in part is not kept. A line height of
    // 28, say, would give 70 / 28 = 2.5 and so 2 lines.
    const int fits = static_cast<int>(70 / Fonts::LineHeight(24, false));
    EXPECT_EQ(static_cast<int>(clamp->processedLines().size()), fits);
    EXPECT_EQ(clamp->finalFontSize(), 24);

    auto* grow = Add<UILabel>("G", {}, 10, 10);
    grow->SetOverflow(UILabel::Overflow::ResizeFreely);
    grow->SetText("wide text");
    // The 10 by 10 box gives way to the measured text. No font size is set, so these numbers rest
    // on a default of 24, and the tolerance covers rounding to whole units.
    EXPECT_NEAR(static_cast<float>(grow->width()), Fonts::Width("wide text", 24, false), 1.0f);
    EXPECT_NEAR(static_cast<float>(grow->height()), Fonts::LineHeight(24, false), 1.0f);

    auto* tall = Add<UILabel>("T", {}, 120, 10);
    tall->SetOverflow(UILabel::Overflow::ResizeHeight);
    tall->SetText(text);
    EXPECT_EQ(tall->width(), 120);
    // The width holds and the text wraps, so the height must reach three lines. The 1 taken off
    // allows for rounding.
    EXPECT_GT(tall->height(), static_cast<int>(3 * Fonts::LineHeight(24, false)) - 1);
}

// A shrinking label takes the largest size whose layout fits its box: the
// size it ends at fits, the next one up does not, from the set size down to
// the floor, whatever the text and the box.
TEST_F(UILabelTest, ShrinkTakesTheLargestSizeThatFits)
{
    struct Case {
        const char* text;
        int width;
        int height;
        int fontSize;
        int maxLines = 0;
    };
    const Case cases[] = {
        {"short", 200, 60, 30},                                              // fits at once
        {"one two three four five six seven eight nine ten", 200, 40, 30},   // wraps, then shrinks
        {"one two three four five six seven eight nine ten", 300, 200, 40},  // wraps and fits larger
        {"Unbreakablewordthatneverwraps", 90, 40, 36},                       // one word, shrinks to fit
        {"Unbreakablewordthatneverwraps", 20, 40, 36},                       // never fits: the floor
        {"a\nb\nc\nd", 100, 30, 24},                                          // lines, by height
        {"tiny", 4, 4, 5},                                                    // below the floor: kept
        {"tiny", 4, 4, UILabel::kMinShrinkSize + 1},                          // one size above the floor
        {"one two three four five six", 240, 400, 40, 2},                     // room enough, too many lines
    };
    int n = 0;
    // Tells whether the text fits the box of the case at a given size, without relying on the
    // shrink search. The probe wraps at the same width but may grow in height, so its font size
    // stays as set and the printed size can be compared with the box. A maxLines of 0 means no
    // limit on lines.
    const auto fitsAt = [&](const Case& c, int size) {
        auto* probe = Add<UILabel>("P" + std::to_string(n++), {}, c.width, 1);
        probe->SetOverflow(UILabel::Overflow::ResizeHeight);
        probe->SetFontSize(size);
        probe->SetText(c.text);
        return probe->printedSize().x <= static_cast<float>(c.width) &&
               probe->printedSize().y <= static_cast<float>(c.height) &&
               (c.maxLines == 0 || static_cast<int>(probe->processedLines().size()) <= c.maxLines);
    };
    for (const Case& c : cases) {
        auto* label = Add<UILabel>("S" + std::to_string(n++), {}, c.width, c.height);
        label->maxLineCount = c.maxLines;
        label->SetFontSize(c.fontSize);
        label->SetText(c.text);
        const int size = label->finalFontSize();
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width) + "x" + std::to_string(c.height));
        // A set size at or below the floor is kept as it is, even if the text overflows, so there
        // is no search to check.
        if (c.fontSize <= UILabel::kMinShrinkSize) {
            EXPECT_EQ(size, c.fontSize);
            continue;
        }
        EXPECT_GE(size, UILabel::kMinShrinkSize);
        EXPECT_LE(size, c.fontSize);
        // At the floor the text may still not fit, as with the long word in a width of 20, so
        // fitting is asked for above it alone.
        if (size > UILabel::kMinShrinkSize) {
            EXPECT_TRUE(fitsAt(c, size));
        }
        // This proves the result is the largest: one size up must fail. At the set size there is
        // nothing larger to try.
        if (size < c.fontSize) {
            EXPECT_FALSE(fitsAt(c, size + 1));
        }
    }
}
