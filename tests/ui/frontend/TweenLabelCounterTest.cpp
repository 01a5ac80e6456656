// The value tweens: a counting label and a moving slider.

#include "ui/frontend/TweenLabelCounter.h"
#include "ui/frontend/TweenSlider.h"

#include "platform/widgets/WidgetFixture.h"

#include "platform/engine/Time.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISlider.h"

using namespace Engine;

namespace {

// Checks tweens that write a whole number into a label or a position into a slider. Some tests
// call Sample with a chosen factor and need no frames; others play the tween and count frames of
// 1/60 s. The current value is read back from the label's text, which is why Begin can start from
// whatever is on show. The time scale is static, so TearDown restores it after the paused test.
class TweenLabelCounterTest : public WidgetFixture {
protected:
    void TearDown() override
    {
        Time::timeScale = 1.0f;
        WidgetFixture::TearDown();
    }

    // Gives back a counter that is switched off, so it moves when a test samples or plays it and
    // not by itself. The label is kept in the fixture for the checks.
    TweenLabelCounter* MakeCounter(int from, int to, std::string format = {})
    {
        label = Add<UILabel>("Count", {}, 100, 30);
        auto* c = label->gameObject()->AddComponent<TweenLabelCounter>();
        c->from = from;
        c->to = to;
        c->formatString = std::move(format);
        c->SetEnabled(false);
        return c;
    }

    UILabel* label = nullptr;
};

}  // namespace

TEST_F(TweenLabelCounterTest, CountsDownRoundingEachStepDown)
{
    auto* c = MakeCounter(7, 0);
    // Halfway from 7 to 0 is 3.5, which is shown as 3.
    for (auto [factor, text] : {std::pair{0.0f, "7"}, {0.5f, "3"}, {1.0f, "0"}}) {
        c->Sample(factor, false);
        EXPECT_EQ(label->text(), text) << factor;
    }
}

TEST_F(TweenLabelCounterTest, AFormatWrapsTheNumber)
{
    // Both ends are 4, so the factor has no effect and the text depends on the format alone. An
    // empty format gives the bare number.
    auto* c = MakeCounter(4, 4, "{0}s");
    c->Sample(0.3f, false);
    EXPECT_EQ(label->text(), "4s");
    c->formatString.clear();
    c->Sample(0.3f, false);
    EXPECT_EQ(label->text(), "4");
}

TEST_F(TweenLabelCounterTest, ACoolDownCountsOnRealTimeWhilePaused)
{
    auto* c = MakeCounter(10, 0, "{0}s");
    c->duration = 10.0f;
    // With the time scale at 0, any progress must come from real time.
    Time::timeScale = 0.0f;
    c->PlayForward();
    Frames(270);  // four and a half real seconds: 5.5 left
    EXPECT_EQ(label->text(), "5s");
    // Now 620 frames, or 10.3 s, have passed, so the 10 s count has ended and switched itself off.
    Frames(350);
    EXPECT_EQ(label->text(), "0s");
    EXPECT_FALSE(c->enabled());
}

TEST_F(TweenLabelCounterTest, BeginWithNoDurationShowsTheEndAtOnce)
{
    label = Add<UILabel>("Coins", {}, 100, 30);
    label->SetText("12");
    // With no duration the end value is written inside Begin. The old text, 12, is still taken as
    // the start.
    auto* c = TweenLabelCounter::Begin(label->gameObject(), 0.0f, 50);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(label->text(), "50");
    EXPECT_EQ(c->from, 12);
    EXPECT_FALSE(c->enabled());
    // With a duration it counts from what the label shows.
    c = TweenLabelCounter::Begin(label->gameObject(), 1.0f, 150);
    EXPECT_EQ(c->from, 50);
    // The first frame starts the tween without moving it. The next 30 are half a second, so the
    // value is 50 + 100 / 2 = 100.
    Frames(1);
    Frames(30);
    EXPECT_EQ(c->Value(), 100);
    EXPECT_EQ(TweenLabelCounter::Begin(nullptr, 1.0f, 3), nullptr);
}

TEST_F(TweenLabelCounterTest, ALabelThatIsNotANumberReadsAsZero)
{
    auto* c = MakeCounter(0, 0);
    // The whole text has to be an integer: "12a" gives 0 and not 12, and "3.5" gives 0 and not 3.
    for (const char* text : {"", "12a", "abc", "3.5"}) {
        label->SetText(text);
        EXPECT_EQ(c->Value(), 0) << text;
    }
    label->SetText("-8");
    EXPECT_EQ(c->Value(), -8);
}

// A replayed tween waits its delay again, and a delay set back to 0 is gone:
// this is how a fade that once waited does not keep waiting.
TEST_F(TweenLabelCounterTest, ADelayIsWaitedOnEveryPlayAndCanBeSetBack)
{
    auto* c = MakeCounter(0, 100);
    c->duration = 0.5f;
    c->delay = 0.3f;
    c->PlayForward();
    Frames(12);  // 0.2 s
    EXPECT_EQ(c->Value(), 0);
    // 52 frames are 0.87 s, past the 0.3 s delay and the 0.5 s run together.
    Frames(40);
    EXPECT_EQ(label->text(), "100");
    c->delay = 0.0f;
    c->ResetToBeginning();
    c->PlayForward();
    // 16 frames are 0.27 s, less than the old delay of 0.3 s.
    Frames(16);
    EXPECT_GT(c->Value(), 0);
}

TEST_F(TweenLabelCounterTest, ASliderMovesFromWhereItStands)
{
    auto* fg = Add<UIWidget>("Fill", {}, 200, 20);
    auto* bar = fg->gameObject()->AddComponent<UISlider>();
    bar->foregroundWidget = fg;
    bar->SetValue(0.25f);
    auto* t = TweenSlider::Begin(bar->gameObject(), 1.0f, 0.75f);
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->from, 0.25f);
    Frames(1);
    Frames(30);
    // One frame moves the slider by 0.5 / 60, about 0.008, so the tolerance allows for two frames
    // either way.
    EXPECT_NEAR(bar->value(), 0.5f, 0.02f);
    Frames(40);
    EXPECT_FLOAT_EQ(bar->value(), 0.75f);
    // No duration again: the slider stands at its end before any frame runs.
    TweenSlider::Begin(bar->gameObject(), 0.0f, 0.1f);
    EXPECT_FLOAT_EQ(bar->value(), 0.1f);
}
