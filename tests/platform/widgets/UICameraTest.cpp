/*
 * Checks how mouse and touch input turns into presses, clicks, drags and button states on widgets.
 * Tests place widgets, run a frame, then feed input through the fixture's helpers or as raw
 * touches, and compare the events noted in a shared log. They cover which overlapping widget wins,
 * how far a pointer may move before a click becomes a drag, and the hook for objects outside the
 * interface. The last two follow a button through its colours, sprites and handlers.
 */
#include "WidgetFixture.h"

#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIEventListener.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UISprite.h"

using namespace Engine;

namespace {

class UICameraTest : public WidgetFixture {
protected:
    // A tappable widget that records what reached it.
    UIWidget* Target(const std::string& name, Vector3 pos, int depth, GameObject* parent = nullptr)
    {
        auto* w = Add<UIWidget>(name, pos, 100, 100, depth, parent);
        w->gameObject()->AddComponent<UICollider>();
        auto* l = UIEventListener::Get(w->gameObject());
        // The name is copied into each callback because the parameter is gone by the time events
        // arrive. The log and drag total are reached through the fixture itself.
        l->onClick = [this, name](GameObject*) { log.Add(name + ":click"); };
        l->onPress = [this, name](GameObject*, bool down) { log.Add(name + (down ? ":down" : ":up")); };
        l->onDragStart = [this, name](GameObject*) { log.Add(name + ":dragstart"); };
        l->onDrag = [this, name](GameObject*, Vector2 d) {
            log.Add(name + ":drag");
            dragged += d;
        };
        l->onDragEnd = [this, name](GameObject*) { log.Add(name + ":dragend"); };
        return w;
    }
    CallLog log;
    Vector2 dragged;
};

}  // namespace

TEST_F(UICameraTest, AClickOnOverlappingWidgetsReachesOnlyTheTopOne)
{
    struct Case {
        int panelA, depthA, panelB, depthB;
        const char* winner;
    };
    const Case cases[] = {
        {0, 1, 0, 2, "B"},  // same panel: the deeper widget
        {0, 5, 0, 2, "A"},
        {3, 0, 1, 9, "A"},  // the panel's depth comes first
        {0, 0, 2, 0, "B"},
    };
    for (const Case& c : cases) {
        // Every case needs an empty world, or the panels of the case before would compete for the
        // same tap. SetUp is called by hand to build a new root for them.
        ResetWorld();
        SetUp();
        auto* pa = GameObject::Create("PA", &rootObject->transform());
        pa->AddComponent<UIPanel>()->depth = c.panelA;
        auto* pb = GameObject::Create("PB", &rootObject->transform());
        pb->AddComponent<UIPanel>()->depth = c.panelB;
        Target("A", {0, 0, 0}, c.depthA, pa);
        Target("B", {30, 30, 0}, c.depthB, pb);
        Frames(1);
        // This point lies inside both widgets, so depth alone decides.
        Tap(Screen({10, 10, 0}));
        const std::string w = c.winner;
        const std::string l = w == "A" ? "B" : "A";
        EXPECT_EQ(log.Count(w + ":click"), 1) << c.panelA << c.depthA << c.panelB << c.depthB;
        EXPECT_EQ(log.Count(l + ":click"), 0);
        // The covered widget must not even see the press, not just miss the click.
        EXPECT_EQ(log.Count(l + ":down"), 0);
        // The log belongs to the fixture and outlives the world reset, so it is emptied for the
        // next case.
        log.entries.clear();
    }
}

TEST_F(UICameraTest, ADragPastTheThresholdCancelsTheClick)
{
    Target("A", {0, 0, 0}, 0);
    Frames(1);
    const Vector2 at = Screen({0, 0, 0});

    // A wobble under the click threshold still clicks (and starts no drag).
    Press(at);
    // Three pixels stay within the mouse's click allowance.
    MoveTo(at + Vector2{3, 0});
    Release();
    EXPECT_EQ(log.Count("A:click"), 1);
    EXPECT_EQ(log.Count("A:dragstart"), 0);

    // A real drag: press, drag start, drags (even off the widget), end; no click.
    log.entries.clear();
    // The pointer ends 200 pixels away, well outside the widget, yet the events keep going to the
    // widget where the press began.
    Swipe(at, at + Vector2{0, 200}, 4);
    EXPECT_EQ(log.Count("A:click"), 0);
    EXPECT_EQ(log.Count("A:dragstart"), 1);
    EXPECT_EQ(log.Count("A:dragend"), 1);
    EXPECT_GE(log.Count("A:drag"), 3);
    // The distance used up before the drag was recognised must be included in the total, or
    // dragged content would lag behind the pointer.
    EXPECT_NEAR(dragged.y, 200.0f, 0.01f);  // every pixel of the way is reported
    EXPECT_LT(log.IndexOf("A:down"), log.IndexOf("A:dragstart"));
    // The release is reported before the drag's end, an order that handlers can build on.
    EXPECT_LT(log.IndexOf("A:up"), log.IndexOf("A:dragend"));
}

TEST_F(UICameraTest, TouchesWorkLikeTheMouseWithTheirOwnThreshold)
{
    Target("A", {0, 0, 0}, 0);
    Frames(1);
    const Vector2 at = Screen({0, 0, 0});
    // A frame runs after each fed phase, so begin, move and end are handled as separate steps.
    Input::FeedTouch(7, TouchPhase::Began, at);
    Frames(1);
    // Selection happens on the press and does not wait for the click.
    EXPECT_EQ(UICamera::selectedObject()->name(), "A");
    Input::FeedTouch(7, TouchPhase::Moved, at + Vector2{12, 0});  // fingers wobble more
    Frames(1);
    Input::FeedTouch(7, TouchPhase::Ended, at + Vector2{12, 0});
    Frames(1);
    EXPECT_EQ(log.Count("A:click"), 1);

    Input::FeedTouch(8, TouchPhase::Began, at);
    Frames(1);
    Input::FeedTouch(8, TouchPhase::Moved, at + Vector2{80, 0});
    Frames(1);
    Input::FeedTouch(8, TouchPhase::Ended, at + Vector2{80, 0});
    Frames(1);
    // Still the first finger's click: 12 pixels count as a tap, while 80 make a drag. The single
    // drag end shows that the first touch never became one.
    EXPECT_EQ(log.Count("A:click"), 1);
    EXPECT_EQ(log.Count("A:dragend"), 1);
}

TEST_F(UICameraTest, ThePickHookReceivesTapsWhereNoWidgetIs)
{
    Target("A", {0, 0, 0}, 0);
    auto* thing = GameObject::Create("Thing3D");
    int clicks = 0;
    UIEventListener::Get(thing)->onClick = [&](GameObject* g) {
        EXPECT_EQ(g, thing);
        ++clicks;
    };
    std::vector<Vector2> asked;
    // Records the positions it is asked about, so the test can tell a hook that was never called
    // from one whose answer was ignored.
    UICamera::pick3D = [&](Vector2 p) {
        asked.push_back(p);
        return thing;
    };
    Frames(1);
    Tap(Screen({0, 0, 0}));  // the widget covers it: the hook is not asked
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(log.Count("A:click"), 1);

    // No widget lies here, so the hook is asked and its object gets the click through the same
    // listener type widgets use. It also becomes the selection, although the pointer does not
    // count as over the interface.
    Tap({20, 20});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(UICamera::isOverUI());
    EXPECT_EQ(UICamera::selectedObject(), thing);
}

TEST_F(UICameraTest, ButtonsRunTheirHandlersInOrderOnlyWhileEnabled)
{
    auto* w = Add<UIWidget>("Btn", {}, 100, 60);
    w->SetColor({0.2f, 0.4f, 0.6f, 1});
    auto* child = Add<UIWidget>("Label", {}, 80, 30, 1, w->gameObject());
    child->SetColor({1, 1, 1, 1});
    auto* b = w->gameObject()->AddComponent<UIButton>();
    // Without a fade, colours reach their final value at once and can be checked right after the
    // input.
    b->duration = 0;
    std::vector<int> order;
    EventDelegate::Add(b->onClick, [&] {
        EXPECT_EQ(UIButton::current(), b);
        order.push_back(1);
    });
    // The last argument makes this handler run once and then drop out, so two taps give 1, 2 and
    // then 1.
    EventDelegate::Add(b->onClick, [&] { order.push_back(2); }, true);
    Frames(1);
    const Vector2 at = Screen({});
    Tap(at);
    Tap(at);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1}));

    b->SetIsEnabled(false);
    Tap(at);
    // The tap on the disabled button adds nothing to the three entries.
    EXPECT_EQ(order.size(), 3u);
    EXPECT_EQ(b->state(), UIButton::State::Disabled);
    // The target shows the disabled colour; the child is dimmed in proportion.
    EXPECT_NEAR(w->color().r, b->disabledColor.r, 1e-4f);
    // The child follows the ratio between the button's new and original colour, with 1 as the
    // ceiling. A disabled red of 0.1 against the original 0.2 would halve the child's red, while
    // 0.5 would give 2.5 and be capped.
    EXPECT_NEAR(child->color().r, b->disabledColor.r / 0.2f > 1 ? 1.0f : b->disabledColor.r / 0.2f, 1e-4f);
    EXPECT_NEAR(child->color().b, b->disabledColor.b / 0.6f, 1e-4f);

    b->SetIsEnabled(true);
    Press(at);
    EXPECT_EQ(b->state(), UIButton::State::Pressed);
    EXPECT_NEAR(w->color().r, b->pressed.r, 1e-4f);
    Release();
    EXPECT_EQ(b->state(), UIButton::State::Hover);  // the mouse is still over it
    MoveTo({5, 5});
    EXPECT_EQ(b->state(), UIButton::State::Normal);
    // Leaving brings back the original green values of both widgets, so the earlier dimming has
    // not been multiplied in for good.
    EXPECT_NEAR(w->color().g, 0.4f, 1e-4f);
    EXPECT_NEAR(child->color().g, 1.0f, 1e-4f);
}

TEST_F(UICameraTest, ButtonsSwapSpritesPerState)
{
    auto* face = Add<UISprite>("Face", {}, 100, 60);
    face->SetAtlas("Toolkit");
    face->SetSpriteName("Button");
    auto* b = face->gameObject()->AddComponent<UIButton>();
    b->pressedSprite = "WhiteSquare";
    b->disabledSprite = "PanelFrame";
    b->hoverSprite = "ProgressFill";
    Frames(1);
    // Never set here: the button took the sprite the face was already showing, and returns to it
    // in the normal state.
    EXPECT_EQ(b->normalSprite, "Button");
    const Vector2 at = Screen({});
    MoveTo(at);
    EXPECT_EQ(face->spriteName(), "ProgressFill");
    Press(at);
    EXPECT_EQ(face->spriteName(), "WhiteSquare");
    Release();
    // Moving away is needed before checking the normal sprite, since a release over the button
    // leaves it in the hover state.
    MoveTo({5, 5});
    EXPECT_EQ(face->spriteName(), "Button");
    b->SetIsEnabled(false);
    EXPECT_EQ(face->spriteName(), "PanelFrame");
    // Disabling the button switches off its collider as well as changing the sprite.
    EXPECT_FALSE(face->gameObject()->GetComponent<UICollider>()->enabled());
}
