/*
 * Runs tweens on the frame clock and checks where they leave their targets, how often they report
 * their end and when they switch themselves off. Most tests start a tween, step time with Frames
 * at 1/60 s a frame, then read the transform or widget. Others call Sample, which drives the
 * target at a given factor with no time passing. A small recording tween shows what the base class
 * hands to OnUpdate.
 */
#include "WidgetFixture.h"

#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/TweenColor.h"
#include "platform/widgets/TweenPath.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/TweenRotation.h"
#include "platform/widgets/TweenScale.h"
#include "platform/widgets/UITweener.h"

#include <cmath>

using namespace Engine;

namespace {

// A receiver for the finish-by-name call.
class Receiver : public Component {
public:
    int calls = 0;
    // The tween reaches its receiver by a string, so this name has to match callWhenFinished
    // exactly.
    void Awake() override { RegisterMethod("OnFaded", [this] { ++calls; }); }
};

// A tween that only records what the base hands it.
class Probe : public UITweener {
public:
    std::vector<std::pair<float, bool>> samples;

protected:
    void OnUpdate(float factor, bool isFinished) override { samples.emplace_back(factor, isFinished); }
};

class UITweenerTest : public WidgetFixture {};

}  // namespace

TEST_F(UITweenerTest, WithTimeScaleZeroAnInterfaceTweenStillFinishesOnce)
{
    auto* w = Add<UIWidget>("W", {}, 10, 10);
    auto* receiver = w->gameObject()->AddComponent<Receiver>();
    // Game time stands still, yet the fade gets through its 0.5 s within the 60 frames (1 s),
    // since it counts real time unless ignoreTimeScale is cleared.
    Time::timeScale = 0.0f;
    auto* fade = TweenAlpha::Begin(w->gameObject(), 0.5f, 0.0f);
    int finished = 0;
    fade->AddOnFinished([&] {
        EXPECT_EQ(UITweener::current(), fade);
        ++finished;
    });
    fade->eventReceiver = w->gameObject();
    fade->callWhenFinished = "OnFaded";
    Frames(60);
    EXPECT_FLOAT_EQ(w->alpha(), 0.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(receiver->calls, 1);
    EXPECT_FALSE(fade->enabled());

    // On game time the same tween stands still while the game is paused.
    auto* move = TweenPosition::Begin(w->gameObject(), 0.5f, {100, 0, 0});
    // Cleared before the first frame, so no real time is counted. Once timeScale is back at 1, 40
    // frames give 0.67 s, enough for the 0.5 s move.
    move->ignoreTimeScale = false;
    Frames(60);
    EXPECT_TRUE(move->enabled());
    EXPECT_FLOAT_EQ(w->transform().localPosition().x, 0.0f);
    Time::timeScale = 1.0f;
    Frames(40);
    EXPECT_FALSE(move->enabled());
    EXPECT_FLOAT_EQ(w->transform().localPosition().x, 100.0f);
}

TEST_F(UITweenerTest, APingPongTweenReversesAndALoopWraps)
{
    auto* go = GameObject::Create("T", &rootObject->transform());
    auto* t = UITweener::Begin<TweenPosition>(go, 1.0f);
    t->from = {0, 0, 0};
    t->to = {100, 0, 0};
    t->style = UITweener::Style::PingPong;
    int finished = 0;
    t->AddOnFinished([&] { ++finished; });
    Frames(1);  // the first frame starts the clock
    // 30 frames are 0.5 s of a 1 s tween, so x is 50. After 72 frames the time is 1.2 s and the
    // factor folds back to 1 - 0.2 = 0.8 (x = 80); after 132 frames it is 2.2 s, forward again at
    // 0.2 (x = 20).
    Frames(30, 1.0f / 60.0f);
    EXPECT_NEAR(go->transform().localPosition().x, 50.0f, 1.0f);
    EXPECT_EQ(t->direction(), UITweener::Direction::Forward);
    Frames(42);  // 1.2 s: on the way back
    EXPECT_EQ(t->direction(), UITweener::Direction::Reverse);
    EXPECT_NEAR(go->transform().localPosition().x, 80.0f, 1.5f);
    Frames(60);  // 2.2 s: forward again
    EXPECT_EQ(t->direction(), UITweener::Direction::Forward);
    EXPECT_NEAR(go->transform().localPosition().x, 20.0f, 1.5f);
    // A turn-round is not an end: no finish handler is called and the tween stays enabled.
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(t->enabled());

    t->style = UITweener::Style::Loop;
    t->ResetToBeginning();
    Frames(1 + 60 + 15);  // a frame to start again, then 1.25 s: wrapped to a quarter
    EXPECT_NEAR(go->transform().localPosition().x, 25.0f, 1.5f);
}

TEST_F(UITweenerTest, PlayReverseResetAndDelay)
{
    auto* go = GameObject::Create("T", &rootObject->transform());
    auto* t = TweenScale::Begin(go, 1.0f, {2, 2, 2});
    t->delay = 0.5f;
    t->ResetToBeginning();
    // 20 frames are 0.33 s, inside the 0.5 s delay. With 80 more the total is 1.67 s, past the
    // delay plus the 1 s run.
    Frames(20);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 1.0f) << "still waiting";
    Frames(80);
    EXPECT_FALSE(t->enabled());
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 2.0f);

    int finished = 0;
    // The true makes the handler one-shot: it runs for the reverse play and is gone when the
    // forward play ends, so the count stays at 1.
    t->AddOnFinished([&] { ++finished; }, true);
    t->delay = 0.0f;
    t->PlayReverse();
    EXPECT_TRUE(t->enabled());
    Frames(70);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 1.0f);
    EXPECT_EQ(finished, 1);
    t->PlayForward();
    Frames(70);
    EXPECT_EQ(finished, 1) << "the one-shot handler went after its call";

    // Sample drives the target without playing.
    t->Sample(0.25f, false);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 1.25f);
}

TEST_F(UITweenerTest, EasingMethodsAndCurvesShapeTheFactor)
{
    using M = UITweener::Method;
    struct Case {
        M method;
        float at;
        float expected;
    };
    // EaseIn at 0.5 is 1 - cos(45 degrees) = 0.293 and EaseOut is sin(45 degrees) = 0.707;
    // EaseInOut at 0.25 is (1 - cos(45 degrees)) / 2 = 0.146.
    const Case cases[] = {
        {M::Linear, 0.3f, 0.3f},     {M::EaseIn, 0.5f, 1.0f - std::cos(0.25f * 3.14159265f)},
        {M::EaseOut, 0.5f, std::sin(0.25f * 3.14159265f)}, {M::EaseInOut, 0.5f, 0.5f},
        {M::EaseInOut, 0.25f, 0.1464466f}, {M::BounceOut, 1.0f, 1.0f},
        {M::BounceOut, 0.0f, 0.0f},  {M::BounceIn, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(UITweener::Ease(c.method, c.at), c.expected, 1e-4f) << static_cast<int>(c.method) << " " << c.at;
    }
    // Bounce overshoots nothing and comes down before the end.
    EXPECT_LT(UITweener::Ease(M::BounceOut, 0.82f), UITweener::Ease(M::BounceOut, 0.74f));

    auto* probe = GameObject::Create("P")->AddComponent<Probe>();
    probe->animationCurve = TweenCurve::EaseInOut();
    probe->Sample(0.5f, false);
    probe->Sample(0.1f, true);
    ASSERT_EQ(probe->samples.size(), 2u);
    EXPECT_NEAR(probe->samples[0].first, 0.5f, 1e-5f);
    EXPECT_NEAR(probe->samples[1].first, 0.028f, 1e-5f);  // 3t^2 - 2t^3
    EXPECT_TRUE(probe->samples[1].second);
}

TEST_F(UITweenerTest, ConcreteTweensMoveTheirTargets)
{
    auto* w = Add<UIWidget>("W", {}, 10, 10);
    GameObject* go = w->gameObject();
    auto* colour = TweenColor::Begin(go, 1.0f, Color::red());
    colour->Sample(0.5f, false);
    // Halfway from the widget's white to red: green has fallen from 1 to 0.5 while red stays at 1.
    EXPECT_NEAR(w->color().g, 0.5f, 1e-5f);
    EXPECT_NEAR(w->color().r, 1.0f, 1e-5f);

    auto* spin = TweenRotation::Begin(go, 1.0f, {0, 0, 90});
    spin->Sample(0.5f, false);
    EXPECT_NEAR(go->transform().localEulerAngles().z, 45.0f, 0.01f);

    auto* path = TweenPath::Begin(go, 1.0f, {{0, 0, 0}, {100, 100, 0}, {200, 0, 0}});
    path->Sample(0.5f, false);
    EXPECT_NEAR(go->transform().localPosition().x, 100.0f, 0.01f);
    EXPECT_NEAR(go->transform().localPosition().y, 100.0f, 0.01f);
    path->Sample(1.0f, true);
    EXPECT_NEAR(go->transform().localPosition().x, 200.0f, 0.01f);

    // The last argument makes the target a world position. The root sits at the screen's centre, y
    // = 360, so world y 400 is local y 40.
    auto* world = TweenPosition::Begin(go, 0.0f, {640, 400, 0}, true);
    EXPECT_FALSE(world->enabled()) << "no duration: placed at once";
    EXPECT_NEAR(go->transform().position().y, 400.0f, 0.01f);
    EXPECT_NEAR(go->transform().localPosition().y, 40.0f, 0.01f);
}
