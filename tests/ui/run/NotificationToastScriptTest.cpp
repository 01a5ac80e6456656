// The sliding toast: its timing on real time, the owner's callback at the
// start of the hide, chaining two toasts, and the frame following its text.

#include "ui/run/NotificationToastScript.h"

#include "platform/widgets/WidgetFixture.h"

#include "platform/engine/Time.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/UILabel.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Exercises the sliding toast by stepping frames of 1/60 s and reading the frame's x between its
// hidden place at -310 and its shown place at 0. MakeToast wires a frame, a disabled position
// tween and two labels into one toast; ShowToast then starts the slide and, for an automatic
// toast, the hide timer. When the timer runs out or HideToast is called, the owner's OnToastHidden
// callback runs as the slide-out begins, which lets one toast start another. The global time scale
// is shared by all tests here, so TearDown puts it back.
class NotificationToastScriptTest : public WidgetFixture {
protected:
    void TearDown() override
    {
        // Some tests stop scaled time, and a failed ASSERT can leave a test before it restores the
        // scale itself. Resetting it here keeps a scale of 0 from reaching the next test.
        Time::timeScale = 1.0f;
        WidgetFixture::TearDown();
    }

    // A sideways toast: a 300 x 80 frame that slides in 0.5 s from x -310 to
    // x 0, with a main and a second label.
    NotificationToastScript* MakeToast(const std::string& name, bool automatic)
    {
        // The hidden x of -310 is the frame's width of 300 plus a gap of 10 to the left of the
        // shown place at 0. The resize test relies on the same gap.
        auto* frame = Add<UIWidget>(name, {-310, 0, 0}, 300, 80);
        auto* slide = frame->gameObject()->AddComponent<TweenPosition>();
        slide->from = {-310, 0, 0};
        slide->to = {0, 0, 0};
        slide->duration = 0.5f;
        // The tween starts disabled so that the frame rests at its hidden place until the toast
        // itself begins the slide.
        slide->SetEnabled(false);
        auto* toast = frame->gameObject()->AddComponent<NotificationToastScript>();
        toast->tweenPosition = slide;
        toast->TweenContainer = frame;
        // Both labels are children of the frame, so they travel with it and the tests need to
        // follow only the frame's position.
        toast->ToastLabel = Add<UILabel>(name + "Text", {}, 280, 40, 1, frame->gameObject());
        toast->ExtraLabel = Add<UILabel>(name + "Extra", {0, -20, 0}, 280, 30, 1, frame->gameObject());
        toast->ShouldHideAutomatically = automatic;
        return toast;
    }

    static float X(NotificationToastScript* toast) { return toast->transform().localPosition().x; }
    // Frames of 1/60 s that make up `seconds`.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

}  // namespace

TEST_F(NotificationToastScriptTest, AnAutomaticToastHidesAfterItsSlideAndDelayEvenWhilePaused)
{
    // At scale 0 the scaled clock does not advance, so a slide or timer that used it would stay
    // put and fail the second pass. The same expectations must hold at both scales.
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        // The scale goes into the name because the toast of the first pass is not destroyed before
        // the second pass makes its own.
        auto* toast = MakeToast("Toast" + std::to_string(scale), true);
        int hidden = 0;
        toast->OnToastHidden = [&] { ++hidden; };
        // The new components get one frame at normal speed before the scale is changed and the
        // toast is shown.
        Frames(1);
        Time::timeScale = scale;
        toast->ShowToast(true);
        Seconds(0.6f);
        EXPECT_FLOAT_EQ(X(toast), 0.0f);  // slid in
        Seconds(1.8f);                    // 2.4 s after the show
        // The hide is due at 2.5 s, so the checks at 2.4 s and 2.6 s bracket it with six frames on
        // either side.
        EXPECT_EQ(hidden, 0);
        Seconds(0.2f);                    // 2.6 s: 0.5 s slide + 2 s delay have passed
        EXPECT_EQ(hidden, 1);
        EXPECT_LT(X(toast), 0.0f);        // sliding out
        // The slide-out started near 2.5 s and takes 0.5 s, so it is over well before this point,
        // 3.6 s after the show.
        Seconds(1.0f);
        EXPECT_FLOAT_EQ(X(toast), -310.0f);
        // The long wait shows that the timer does not arm itself again after it has fired.
        Seconds(5.0f);
        EXPECT_EQ(hidden, 1);
        Time::timeScale = 1.0f;
    }
}

TEST_F(NotificationToastScriptTest, ShowingAgainRestartsTheTimerAndHidesOnce)
{
    auto* toast = MakeToast("Toast", true);
    int hidden = 0;
    toast->OnToastHidden = [&] { ++hidden; };
    Frames(1);
    toast->ShowToast(true);
    Seconds(2.0f);
    // The first show alone would hide the toast at 2.5 s. Showing again at 2 s moves that to 4.5
    // s, so nothing may have fired at 4 s and exactly one hide must have come by 4.6 s.
    toast->ShowToast(true);
    Seconds(2.0f);  // 4 s after the first show, 2 s after the second
    EXPECT_EQ(hidden, 0);
    Seconds(0.6f);
    EXPECT_EQ(hidden, 1);
    Seconds(5.0f);
    EXPECT_EQ(hidden, 1);
}

TEST_F(NotificationToastScriptTest, AToastThatIsNotAutomaticStaysUntilHidden)
{
    auto* toast = MakeToast("Toast", false);
    int hidden = 0;
    toast->OnToastHidden = [&] { ++hidden; };
    Frames(1);
    toast->ShowToast(true);
    // Ten seconds is four times the 2.5 s after which an automatic toast would have gone.
    Seconds(10.0f);
    EXPECT_EQ(hidden, 0);
    EXPECT_FLOAT_EQ(X(toast), 0.0f);
    // The callback runs inside HideToast itself: no frame passes between this call and the checks.
    toast->HideToast();
    // The owner hears of it before the slide-out has moved.
    EXPECT_EQ(hidden, 1);
    EXPECT_FLOAT_EQ(X(toast), 0.0f);
}

TEST_F(NotificationToastScriptTest, ASecondToastChainedOnTheFirstsHideOverlapsItsSlideOut)
{
    auto* letter = MakeToast("Letter", true);
    auto* daily = MakeToast("Daily", true);
    CallLog log;
    // The second toast is filled and shown from within the first one's callback. As that runs at
    // the start of the slide-out, both toasts move at the same time.
    letter->OnToastHidden = [&] {
        log.Add("letter hidden");
        daily->SetToast("Daily mission done", "+50");
        daily->ShowToast(true);
    };
    daily->OnToastHidden = [&] { log.Add("daily hidden"); };
    Frames(1);
    Time::timeScale = 0.0f;
    letter->SetToast("New letter", "");
    letter->ShowToast(true);
    Seconds(2.6f);
    // This must be fatal, since the positions below mean nothing unless the first toast has begun
    // to hide and has started the second.
    ASSERT_EQ(log.entries, (std::vector<std::string>{"letter hidden"}));
    // Both slides began about 2.5 s after the first show and last 0.5 s. At 2.85 s each has run
    // for some 0.35 s, so neither frame has reached its end.
    Seconds(0.25f);
    // Both are moving: one out, one in.
    EXPECT_LT(X(letter), 0.0f);
    EXPECT_GT(X(letter), -310.0f);
    EXPECT_GT(X(daily), -310.0f);
    EXPECT_LT(X(daily), 0.0f);
    EXPECT_EQ(daily->ToastLabel->text(), "Daily mission done");
    // The second toast was shown near 2.5 s and hides 2.5 s later, at about 5 s. This wait ends at
    // 5.45 s.
    Seconds(2.6f);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"letter hidden", "daily hidden"}));
}

TEST_F(NotificationToastScriptTest, ShowingWithoutAnimationPutsTheFrameAtItsHiddenPlace)
{
    auto* toast = MakeToast("Toast", false);
    // The frame is moved away from its hidden place first, so that the expected x can only come
    // from ShowToast. Its y of 40 must survive, because a sideways toast is placed along x alone.
    toast->transform().SetLocalPosition({25, 40, 0});
    toast->ShowToast(false);
    EXPECT_FLOAT_EQ(X(toast), -10.0f - 300.0f);
    EXPECT_FLOAT_EQ(toast->transform().localPosition().y, 40.0f);
}

TEST_F(NotificationToastScriptTest, SetToastFillsOnlyTheLabelsThatExist)
{
    auto* toast = MakeToast("Toast", false);
    toast->SetToast("Level 3 complete", "+100 coins");
    EXPECT_EQ(toast->ToastLabel->text(), "Level 3 complete");
    EXPECT_EQ(toast->ExtraLabel->text(), "+100 coins");
    Destroy(toast->ExtraLabel->gameObject());
    // A frame passes so that the destruction has taken effect before SetToast meets the missing
    // label.
    Frames(1);
    toast->SetToast("Daily mission", "ignored");
    EXPECT_EQ(toast->ToastLabel->text(), "Daily mission");
    toast->ToastLabel = nullptr;
    toast->SetToast("nowhere", "nowhere");  // no label left: nothing happens
}

TEST_F(NotificationToastScriptTest, TheFrameFollowsItsContentAndMovesItsHiddenPlace)
{
    // The content size w by h goes in; the wanted frame size and the wanted hidden place come out.
    // Padding is added only along the slide's axis: sideways 300 + 40 = 340 and x = -(340 + 10) =
    // -350, vertical 80 + 40 = 120 and y = -(120 + 10) = -130.
    struct Case {
        bool horizontal;
        int w, h;
        int wantW, wantH;
        Vector3 wantStart;
    };
    const Case cases[] = {
        {true, 300, 80, 340, 80, {-350, 0, 0}},
        {false, 300, 80, 300, 120, {0, -130, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.horizontal ? "sideways" : "vertical");
        auto* toast = MakeToast(c.horizontal ? "Side" : "Down", true);
        toast->isHorizontal = c.horizontal;
        toast->padding = 40;
        Frames(1);
        // Showing the automatic toast arms its hide timer, which gives the last check of the loop
        // something to drop.
        toast->ShowToast(true);
        // Distinct values on the two axes reveal which one the resize overwrites: the slide's axis
        // jumps to the new hidden place and the other keeps its 5 or 7.
        toast->transform().SetLocalPosition({5, 7, 0});
        toast->UpdateContainer(c.w, c.h);
        EXPECT_EQ(toast->TweenContainer->width(), c.wantW);
        EXPECT_EQ(toast->TweenContainer->height(), c.wantH);
        // In the vertical case this also proves that the start was written on both axes, since
        // MakeToast had left its x at -310 and 0 is wanted.
        EXPECT_FLOAT_EQ(toast->tweenPosition->from.x, c.wantStart.x);
        EXPECT_FLOAT_EQ(toast->tweenPosition->from.y, c.wantStart.y);
        EXPECT_FLOAT_EQ(toast->tweenPosition->to.x, 0.0f);  // the shown place stays
        const Vector3 p = toast->transform().localPosition();
        EXPECT_FLOAT_EQ(c.horizontal ? p.x : p.y, c.horizontal ? c.wantStart.x : c.wantStart.y);
        EXPECT_FLOAT_EQ(c.horizontal ? p.y : p.x, c.horizontal ? 7.0f : 5.0f);
        // A resize also drops the pending hide.
        EXPECT_LT(toast->hideTimeLeft(), 0.0f);
    }
}
