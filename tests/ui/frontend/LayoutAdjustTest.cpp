// The layout adjusters: a toast frame that follows its text, a widget fitted
// to its parent once, and a widget fitted to the safe area.

#include "ui/frontend/ResizeWidget.h"
#include "ui/frontend/SafeAreaAdjust.h"
#include "ui/frontend/TweenAnchorAdjust.h"
#include "ui/frontend/WidgetAnchorAdjust.h"

#include "platform/widgets/WidgetFixture.h"

#include "framework/messaging/MessageBroker.h"
#include "platform/widgets/TweenPosition.h"

using namespace Engine;

namespace {

// Builds small widget trees, lets the adjusters start, then changes a size or an inset and checks
// the exact numbers that come out. The toast frame and the fitted child react inside SetDimensions
// itself, with no frame run in between, while the safe-area tests look after one frame. The tablet
// margins are applied by calling Adjust directly. The fields an adjuster works from are set before
// the activation or frame that starts it.
class LayoutAdjustTest : public WidgetFixture {};

}  // namespace

TEST_F(LayoutAdjustTest, AToastFrameFollowsTheSizeOfItsText)
{
    auto* frame = Add<UIWidget>("Toast", {}, 100, 50);
    auto* slide = frame->gameObject()->AddComponent<TweenPosition>();
    slide->SetEnabled(false);
    auto* toast = frame->gameObject()->AddComponent<NotificationToastScript>();
    toast->tweenPosition = slide;
    toast->TweenContainer = frame;
    toast->padding = 40;
    auto* text = Add<UIWidget>("Text", {}, 100, 50, 1, frame->gameObject());

    auto* holder = GameObject::Create("Adjust", &rootObject->transform());
    // Inactive while it is filled, so the adjuster wakes with both its text and its toast in
    // place.
    holder->SetActive(false);
    auto* adjust = holder->AddComponent<TweenAnchorAdjust>();
    adjust->AnchorWidget = text;
    adjust->tweenWidget = toast;
    holder->SetActive(true);
    Frames(1);

    text->SetDimensions(300, 80);
    // The width is the text plus the toast's padding, 300 + 40 = 340; the height is taken over as
    // it is.
    EXPECT_EQ(frame->width(), 340);
    EXPECT_EQ(frame->height(), 80);
    EXPECT_FLOAT_EQ(frame->transform().localPosition().x, -350.0f);
    // The slide's start moves with the frame. A start left behind would make the next slide set
    // out from the old place.
    EXPECT_FLOAT_EQ(slide->from.x, -350.0f);
}

TEST_F(LayoutAdjustTest, TheFitScaleMatchesWorkedCases)
{
    struct Case {
        float w, h, W, H, want;
    };
    // The wanted scale is the larger of W/w and H/h: 400/100 = 4 beats 300/200 = 1.5, and 100/100
    // = 1 beats 100/200 = 0.5. In the last case both ratios are 0.1 and the floor comes back
    // instead.
    const Case cases[] = {
        {100, 200, 400, 300, 4.0f},  // height-bound first, then width-bound
        {200, 100, 100, 100, 1.0f},
        {1000, 1000, 100, 100, ResizeWidget::kMinScale},  // far too big: the floor
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ResizeWidget::FitScale(c.w, c.h, c.W, c.H, 0.0f), c.want) << c.w << "x" << c.h;
    }
}

TEST_F(LayoutAdjustTest, AWidgetIsFittedToItsParentOnceAndTheMapIsToldOnce)
{
    auto* parent = Add<UIWidget>("Parent", {}, 10, 10);
    auto* child = Add<UIWidget>("Map", {}, 100, 200, 0, parent->gameObject());
    auto* resize = child->gameObject()->AddComponent<ResizeWidget>();
    resize->parentWidget = parent;
    int updates = 0;
    auto sub = Orvel::MessageBroker::Subscribe(ResizeWidget::kMapUpdateTopic,
                                               [&](std::string_view, const Orvel::MessageParameters*) { ++updates; });
    Frames(1);
    parent->SetDimensions(400, 300);
    EXPECT_FLOAT_EQ(child->transform().localScale().x, 4.0f);
    EXPECT_EQ(updates, 1);
    // A new fit would give 800/100 = 8, so a scale still at 4 shows that the first fit is final.
    parent->SetDimensions(800, 600);
    EXPECT_FLOAT_EQ(child->transform().localScale().x, 4.0f);
    EXPECT_EQ(updates, 1);
}

TEST_F(LayoutAdjustTest, AWholeScreenSafeAreaLeavesTheWidgetScreenSizedAndCentred)
{
    auto* w = Add<UIWidget>("Safe", {30, 40, 0}, 10, 10);
    w->gameObject()->AddComponent<SafeAreaAdjust>();
    Frames(1);
    EXPECT_EQ(w->width(), 1280);
    EXPECT_EQ(w->height(), 720);
    EXPECT_FLOAT_EQ(w->transform().localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(w->transform().localPosition().y, 0.0f);
}

TEST_F(LayoutAdjustTest, ASafeAreaInsetShrinksAndShiftsTheWidget)
{
    // Set before the component is added, so the first fit sees them. Each inset comes off the size
    // once, 1280 - 60 = 1220 and 720 - 20 = 700, and moves the centre by half of itself, to -30
    // and -10.
    UIRoot::SetSafeInsets(60, 0, 20, 0);
    auto* w = Add<UIWidget>("Safe", {}, 10, 10);
    w->gameObject()->AddComponent<SafeAreaAdjust>();
    Frames(1);
    EXPECT_EQ(w->width(), 1220);
    EXPECT_EQ(w->height(), 700);
    EXPECT_FLOAT_EQ(w->transform().localPosition().x, -30.0f);
    EXPECT_FLOAT_EQ(w->transform().localPosition().y, -10.0f);
}

TEST_F(LayoutAdjustTest, TabletMarginsAreTheAdjustmentOnBothSides)
{
    auto* w = Add<UIWidget>("Bar", {}, 100, 20);
    auto* adjust = w->gameObject()->AddComponent<WidgetAnchorAdjust>();
    // Not a tablet here: waking changed nothing.
    EXPECT_EQ(w->leftAnchor.absolute, 0);
    // A direct call applies the margins whatever the device. The signs differ because both edges
    // move inward.
    adjust->Adjust();
    EXPECT_EQ(w->leftAnchor.absolute, 70);
    EXPECT_EQ(w->rightAnchor.absolute, -70);
}
