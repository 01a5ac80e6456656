// The tween coordinators: a sequence plays its children in turn, a concurrent
// group all at once, and either plays every child again when replayed.

#include "ui/frontend/TweenConcurrent.h"
#include "ui/frontend/TweenSequence.h"

#include "platform/widgets/WidgetFixture.h"

#include "platform/widgets/TweenPosition.h"

#include <vector>

using namespace Engine;

namespace {

// Plays three half-second slides under a coordinator and follows them through a shared log, in
// which each slide writes its step and the coordinator writes "done". The coordinator is built
// inactive, given its children, and started by activating its object; switching the component on
// again replays it. Frames are 1/60 s, so a sequence needs about 90 of them and a group as many as
// its longest child. The frame counts in the tests leave a margin around those ends.
class TweenSequenceTest : public WidgetFixture {
protected:
    // Three slides of 0.5 s, each from x 0 to x 100 on its own object.
    std::vector<TweenPosition*> MakeChildren(CallLog& log)
    {
        std::vector<TweenPosition*> children;
        for (int i = 0; i < 3; ++i) {
            auto* go = GameObject::Create("Step" + std::to_string(i), &rootObject->transform());
            auto* t = go->AddComponent<TweenPosition>();
            t->from = {0, 0, 0};
            t->to = {100, 0, 0};
            t->duration = 0.5f;
            // The index is captured by value because the loop moves on; the log is captured by
            // reference, so the entries land in the test's own list.
            t->AddOnFinished([&log, i] { log.Add("step" + std::to_string(i)); });
            children.push_back(t);
        }
        return children;
    }

    // The coordinator is filled in the scene before it wakes.
    template <class T>
    T* MakeCoordinator(const std::vector<TweenPosition*>& children, CallLog& log)
    {
        auto* go = GameObject::Create("Coordinator", &rootObject->transform());
        // Activated later by the test, since waking starts the play and the children have to be
        // listed by then.
        go->SetActive(false);
        auto* c = go->AddComponent<T>();
        for (auto* child : children) {
            c->tweeners.emplace_back(child);
        }
        c->AddOnFinished([&log] { log.Add("done"); });
        return c;
    }

    // Slides run from 0 to 100, so a value below 50 means the first half of a slide.
    static float X(TweenPosition* t) { return t->transform().localPosition().x; }
};

}  // namespace

TEST_F(TweenSequenceTest, ASequencePlaysItsChildrenInTurnAndFinishesOnce)
{
    CallLog log;
    auto children = MakeChildren(log);
    auto* seq = MakeCoordinator<TweenSequence>(children, log);
    seq->gameObject()->SetActive(true);
    Frames(2);
    // Only the first child moves; the others wait, switched off.
    EXPECT_TRUE(children[0]->enabled());
    EXPECT_FALSE(children[1]->enabled());
    EXPECT_FALSE(children[2]->enabled());
    // 62 frames are 1.03 s: two steps of 0.5 s are over and the third has just begun.
    Frames(60);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"step0", "step1"}));
    EXPECT_TRUE(children[2]->enabled());
    Frames(60);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"step0", "step1", "step2", "done"}));
    EXPECT_FALSE(seq->enabled());
    // Another second with nothing to do, to show that the end is not reported again.
    Frames(60);
    EXPECT_EQ(log.Count("done"), 1);
}

TEST_F(TweenSequenceTest, ASequencePlayedTwicePlaysEveryStepTwice)
{
    CallLog log;
    auto children = MakeChildren(log);
    auto* seq = MakeCoordinator<TweenSequence>(children, log);
    seq->gameObject()->SetActive(true);
    Frames(120);
    ASSERT_EQ(log.Count("done"), 1);

    log.entries.clear();
    // Switching the finished sequence on again is the replay. Its children stand at 100 by now, so
    // each has to be rewound before it plays.
    seq->SetEnabled(true);
    Frames(2);
    // The first step slides again from its start rather than ending at once.
    EXPECT_LT(X(children[0]), 50.0f);
    EXPECT_TRUE(children[0]->enabled());
    Frames(120);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"step0", "step1", "step2", "done"}));
    EXPECT_FLOAT_EQ(X(children[2]), 100.0f);
}

TEST_F(TweenSequenceTest, ASequenceStopsAtAMissingStep)
{
    CallLog log;
    auto children = MakeChildren(log);
    auto* seq = MakeCoordinator<TweenSequence>(children, log);
    // Puts an empty entry between the first and second steps.
    seq->tweeners.insert(seq->tweeners.begin() + 1, nullptr);
    seq->gameObject()->SetActive(true);
    Frames(200);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"step0"}));
    EXPECT_FALSE(children[1]->enabled());
    // The sequence neither skips the gap nor finishes: it stays enabled without reporting its end,
    // and the later steps stay off even after 3.3 s.
    EXPECT_TRUE(seq->enabled());
}

TEST_F(TweenSequenceTest, DisablingASequenceStopsItsChildren)
{
    CallLog log;
    auto children = MakeChildren(log);
    auto* seq = MakeCoordinator<TweenSequence>(children, log);
    seq->gameObject()->SetActive(true);
    Frames(10);
    // Ten frames are 0.17 s, in the middle of the first step. That step has to be stopped along
    // with the sequence, or it would run on and log its end.
    seq->SetEnabled(false);
    Frames(120);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_FALSE(children[0]->enabled());
}

TEST_F(TweenSequenceTest, AConcurrentGroupPlaysAllAtOnceAndFinishesWithTheLast)
{
    CallLog log;
    auto children = MakeChildren(log);
    // One child takes twice as long as the others, so the group's end can be told from theirs.
    children[2]->duration = 1.0f;
    auto* group = MakeCoordinator<TweenConcurrent>(children, log);
    group->gameObject()->SetActive(true);
    Frames(2);
    for (auto* c : children) {
        EXPECT_TRUE(c->enabled());
    }
    // 42 frames are 0.7 s: the short slides are over, but the long one still holds the group open.
    Frames(40);
    EXPECT_EQ(log.Count("done"), 0);
    Frames(40);
    // The group reports after its last child, so "done" closes the log.
    EXPECT_EQ(log.entries.back(), "done");
    EXPECT_FALSE(group->enabled());
}

TEST_F(TweenSequenceTest, AConcurrentGroupPlayedTwiceReportsItsEndTwice)
{
    CallLog log;
    auto children = MakeChildren(log);
    auto* group = MakeCoordinator<TweenConcurrent>(children, log);
    group->gameObject()->SetActive(true);
    Frames(60);
    ASSERT_EQ(log.Count("done"), 1);
    group->SetEnabled(true);
    Frames(2);
    // Near the start again after two frames, so the replay rewound the child instead of leaving it
    // at 100.
    EXPECT_LT(X(children[1]), 50.0f);
    Frames(60);
    EXPECT_EQ(log.Count("done"), 2);
    EXPECT_EQ(log.Count("step1"), 2);
}

TEST_F(TweenSequenceTest, CoordinatorsRunWhileTheGameIsPaused)
{
    CallLog log;
    auto children = MakeChildren(log);
    auto* seq = MakeCoordinator<TweenSequence>(children, log);
    // Set before activation, so the whole play happens with game time stopped. 120 frames are 2 s
    // of real time, enough for the 1.5 s sequence.
    Time::timeScale = 0.0f;
    seq->gameObject()->SetActive(true);
    Frames(120);
    // The scale is shared by the whole engine, so it is put back before the test ends.
    Time::timeScale = 1.0f;
    EXPECT_EQ(log.Count("done"), 1);
}
