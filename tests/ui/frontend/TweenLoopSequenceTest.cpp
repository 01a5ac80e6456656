// The loop sequence: steps in turn with pauses, looping or not, and a step
// that never ends on its own cut after its longest time.

#include "ui/frontend/TweenLoopSequence.h"

#include "platform/widgets/WidgetFixture.h"

#include "platform/engine/Time.h"
#include "platform/widgets/TweenScale.h"

using namespace Engine;

namespace {

class TweenLoopSequenceTest : public WidgetFixture {
protected:
    void TearDown() override
    {
        Time::timeScale = 1.0f;
        WidgetFixture::TearDown();
    }

    // Three pulses of 0.5 s; the loop starts switched off, filled as a scene would.
    TweenLoopSequence* MakeLoop(bool loop, CallLog& log)
    {
        auto* go = GameObject::Create("Loop", &rootObject->transform());
        go->SetActive(false);
        auto* seq = go->AddComponent<TweenLoopSequence>();
        seq->Loop = loop;
        seq->delayBetweenTween = 0.5f;
        for (int i = 0; i < 3; ++i) {
            auto* t = GameObject::Create("Pulse" + std::to_string(i), &rootObject->transform())
                          ->AddComponent<TweenScale>();
            t->duration = 0.5f;
            t->AddOnFinished([&log, i] { log.Add("pulse" + std::to_string(i)); });
            seq->tweenList.emplace_back(t);
        }
        seq->AddOnFinished([&log] { log.Add("done"); });
        return seq;
    }
};

}  // namespace

TEST_F(TweenLoopSequenceTest, WithoutLoopTheStepsRunInTurnWithGapsThenItStops)
{
    CallLog log;
    auto* seq = MakeLoop(false, log);
    Time::timeScale = 0.0f;  // the gaps are real time
    seq->gameObject()->SetActive(true);
    Frames(33);  // 0.55 s: the first pulse is over, the gap runs
    EXPECT_EQ(log.entries, (std::vector<std::string>{"pulse0"}));
    Frames(33);  // 1.1 s: the second pulse plays
    EXPECT_TRUE(seq->tweenList[1]->enabled());
    Frames(200);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"pulse0", "pulse1", "pulse2", "done"}));
    EXPECT_FALSE(seq->enabled());
}

TEST_F(TweenLoopSequenceTest, WithLoopItStartsAgainFromTheFirst)
{
    CallLog log;
    auto* seq = MakeLoop(true, log);
    seq->gameObject()->SetActive(true);
    Frames(60 * 4);  // three pulses and three gaps take 3 s
    EXPECT_EQ(log.Count("pulse0"), 2);
    EXPECT_EQ(log.Count("done"), 0);
    seq->SetEnabled(false);
    for (auto& t : seq->tweenList) {
        EXPECT_FALSE(t->enabled());
    }
    const auto before = log.entries.size();
    Frames(240);
    EXPECT_EQ(log.entries.size(), before);
}

TEST_F(TweenLoopSequenceTest, AStepThatRepeatsForeverIsCutAfterItsLongestTime)
{
    CallLog log;
    auto* seq = MakeLoop(false, log);
    seq->tweenList[0]->style = UITweener::Style::Loop;
    seq->gameObject()->SetActive(true);
    Frames(110);  // 1.83 s
    EXPECT_TRUE(seq->tweenList[0]->enabled());
    EXPECT_FALSE(seq->tweenList[1]->enabled());
    Frames(20);  // past 2 s: cut, and the gap begins
    EXPECT_FALSE(seq->tweenList[0]->enabled());
    Frames(40);
    EXPECT_TRUE(seq->tweenList[1]->enabled());
}
