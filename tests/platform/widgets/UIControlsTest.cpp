// Toggles, text inputs and bars: the controls that hold a value.

#include "WidgetFixture.h"

#include "platform/widgets/UIInput.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIProgressBar.h"
#include "platform/widgets/UIScrollBar.h"
#include "platform/widgets/UISlider.h"
#include "platform/widgets/UIToggle.h"

using namespace Engine;

namespace {

class UIControlsTest : public WidgetFixture {
protected:
    // Builds a 60 by 60 toggle whose 40 by 40 child is the activeSprite. Group and starting state
    // are set before the test runs a frame, and the handler writes name:on or name:off to the log,
    // so a test can check the order of changes across several toggles.
    UIToggle* Toggle(const std::string& name, Vector3 pos, int group, bool startsActive)
    {
        auto* w = Add<UIWidget>(name, pos, 60, 60);
        auto* mark = Add<UIWidget>(name + "Mark", {}, 40, 40, 1, w->gameObject());
        auto* t = w->gameObject()->AddComponent<UIToggle>();
        t->group = group;
        t->startsActive = startsActive;
        t->activeSprite = mark;
        // The name is captured by value because the parameter is gone once this helper returns,
        // while the handler runs later.
        EventDelegate::Add(t->onChange, [this, t, name] {
            EXPECT_EQ(UIToggle::current(), t);
            log.Add(name + (t->value() ? ":on" : ":off"));
        });
        return t;
    }
    CallLog log;
};

}  // namespace

TEST_F(UIControlsTest, TogglesInAGroupAreExclusive)
{
    auto* a = Toggle("A", {-100, 0, 0}, 1, true);
    auto* b = Toggle("B", {0, 0, 0}, 1, false);
    auto* solo = Toggle("Solo", {100, 0, 0}, 0, false);
    Frames(1);
    EXPECT_TRUE(a->value());
    EXPECT_TRUE(log.entries.empty()) << "starting values raise no change";

    // The tap lands on B. A has to go off before B reports on, which is why the log is compared as
    // an ordered list.
    Tap(Screen({0, 0, 0}));
    EXPECT_TRUE(b->value());
    EXPECT_FALSE(a->value());
    EXPECT_EQ(log.entries, (std::vector<std::string>{"A:off", "B:on"}));
    EXPECT_EQ(UIToggle::GetActiveToggle(1), b);
    EXPECT_FLOAT_EQ(a->activeSprite->alpha(), 0.0f);

    Tap(Screen({0, 0, 0}));  // the one that is on stays on
    EXPECT_TRUE(b->value());
    // Group 0 ties the toggle to no others, so unlike B it can be tapped off again: the first tap
    // gives on, the second off.
    Tap(Screen({100, 0, 0}));
    Tap(Screen({100, 0, 0}));
    EXPECT_FALSE(solo->value());
    EXPECT_EQ(log.Count("Solo:on"), 1);
    EXPECT_EQ(log.Count("Solo:off"), 1);
}

TEST_F(UIControlsTest, AnInputTakesTypedTextWhileSelected)
{
    auto* box = Add<UIWidget>("Box", {}, 300, 50);
    auto* label = Add<UILabel>("Text", {}, 280, 40, 1, box->gameObject());
    auto* input = box->gameObject()->AddComponent<UIInput>();
    input->defaultText = "Your name";
    input->characterLimit = 6;
    int submits = 0;
    EventDelegate::Add(input->onSubmit, [&] {
        EXPECT_EQ(UIInput::current(), input);
        ++submits;
    });
    Frames(1);
    EXPECT_EQ(label->text(), "Your name");

    // This frame uses up the text, so it must not turn up in the value once the box is selected.
    Input::FeedText("ignored");  // not selected yet
    Frames(1);
    EXPECT_EQ(input->value(), "");

    Tap(Screen({}));
    EXPECT_TRUE(input->isSelected());
    EXPECT_EQ(label->text(), "");
    Input::FeedText("Jos\xC3\xA9");  // UTF-8: four characters
    Frames(1);
    EXPECT_EQ(input->value(), "Jos\xC3\xA9");
    Input::FeedKey(KeyCode::Backspace, true);
    Frames(1);
    // The key is let go so that later frames do not see Backspace still held.
    Input::FeedKey(KeyCode::Backspace, false);
    EXPECT_EQ(input->value(), "Jos") << "a whole character goes";
    // Three characters are already there and the limit is 6, so "eph" fits and "ine" is dropped.
    Input::FeedText("ephine");
    Frames(1);
    EXPECT_EQ(input->value(), "Joseph") << "the limit counts characters";
    Input::FeedKey(KeyCode::Return, true);
    Frames(1);
    EXPECT_EQ(submits, 1);
    EXPECT_EQ(label->text(), "Joseph");

    Tap({5, 5});  // elsewhere: nothing selected
    EXPECT_FALSE(input->isSelected());
}

TEST_F(UIControlsTest, BarsShowTheirValueAndSlidersFollowThePointer)
{
    auto* back = Add<UIWidget>("Back", {}, 200, 20);
    auto* fill = Add<UIWidget>("Fill", {}, 200, 20, 1, back->gameObject());
    // With the pivot on the left, a change of width leaves the left edge where it is.
    fill->SetPivot(Pivot::Left);
    auto* bar = back->gameObject()->AddComponent<UIProgressBar>();
    bar->foregroundWidget = fill;
    bar->backgroundWidget = back;
    // Five steps are the stops 0, 0.25, 0.5, 0.75 and 1. 0.3 goes to 0.25, which makes the 200
    // wide fill 50 wide, and 0.26 goes to the same stop.
    bar->numberOfSteps = 5;
    int changes = 0;
    EventDelegate::Add(bar->onChange, [&] { ++changes; });
    Frames(1);
    bar->SetValue(0.3f);  // steps of a quarter
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    EXPECT_EQ(fill->width(), 50);
    EXPECT_NEAR(fill->worldRect().xMin(), back->worldRect().xMin(), 0.01f) << "fills from the left edge";
    bar->SetValue(0.26f);
    EXPECT_EQ(changes, 1) << "the same step is no change";
    bar->SetValue(0.0f);
    EXPECT_FLOAT_EQ(fill->alpha(), 0.0f);
    bar->SetValue(1.0f);
    EXPECT_FLOAT_EQ(fill->alpha(), 1.0f);

    auto* track = Add<UIWidget>("Track", {0, -100, 0}, 200, 30);
    auto* slider = track->gameObject()->AddComponent<UISlider>();
    slider->backgroundWidget = track;
    Frames(1);
    // The track runs from -100 to 100, so x = -50 is 50 / 200 = 0.25. The drag ends at 90, which
    // is 190 / 200 = 0.95.
    Press(Screen({-50, -100, 0}));
    EXPECT_NEAR(slider->value(), 0.25f, 0.01f);
    MoveTo(Screen({60, -100, 0}));
    MoveTo(Screen({90, -100, 0}));
    Release();
    EXPECT_NEAR(slider->value(), 0.95f, 0.01f);
}
