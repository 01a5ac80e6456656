/*
 * Drives coroutines frame by frame and checks when they advance and what ends them. Each test
 * starts a Routine on a Host component, lets Frames step the world at 60 frames a second, and
 * reads what the routine left in ticks, order or finished. Waits are measured in scaled time, real
 * time, frames or a condition. A routine belongs to its component, so deactivating or destroying
 * the object ends it.
 */
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class Host : public Component {
public:
    int ticks = 0;
    bool finished = false;
    std::vector<int> order;

    Routine CountSeconds(float seconds, int times)
    {
        for (int i = 0; i < times; ++i) {
            co_await WaitForSeconds{seconds};
            ++ticks;
        }
        finished = true;
    }
    Routine CountRealtime(float seconds)
    {
        co_await WaitForSecondsRealtime{seconds};
        finished = true;
    }
    // Leaves a gap between 1 and 3, which the test fills with 2 to show that control came back to
    // the caller at the first wait.
    Routine FirstStepAtOnce()
    {
        order.push_back(1);
        co_await NextFrame{};
        order.push_back(3);
    }
    Routine Inner()
    {
        order.push_back(2);
        co_await WaitForSeconds{0.1f};
        order.push_back(3);
    }
    Routine Outer()
    {
        order.push_back(1);
        co_await Inner();
        order.push_back(4);
    }
    Routine Forever()
    {
        while (true) {
            ++ticks;
            co_await NextFrame{};
        }
    }
    // Stops the routine whose body is running just then; execution still goes on to the next
    // co_await, and ends there.
    Routine StopsItself()
    {
        ++ticks;
        StopAllCoroutines();
        co_await NextFrame{};
        ++ticks;  // never reached
    }
    Routine Throws()
    {
        co_await NextFrame{};
        // Thrown after one frame, so the exception comes up while the world steps its routines and
        // not inside StartCoroutine.
        throw std::runtime_error("boom");
    }
};

}  // namespace

class RoutineTest : public EngineFixture {
protected:
    Host* host = nullptr;
    void SetUp() override
    {
        EngineFixture::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
};

TEST_F(RoutineTest, FirstStepRunsInsideStartCoroutine)
{
    host->StartCoroutine(host->FirstStepAtOnce());
    EXPECT_EQ(host->order, (std::vector<int>{1}));
    host->order.push_back(2);
    Frames(1);
    EXPECT_EQ(host->order, (std::vector<int>{1, 2, 3}));
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScale)
{
    struct Case {
        float scale;
        int framesAt60;
        int expectedTicks;
    };
    // Two waits of 0.5 s take 60 frames at full speed. At half speed each wait takes 60 frames, so
    // 60 give one tick, and 121 give both with a frame to spare. At scale 0 scaled time stands
    // still.
    for (const Case c : {Case{1.0f, 60, 2}, Case{0.5f, 60, 1}, Case{0.5f, 121, 2}, Case{0.0f, 600, 0}}) {
        Engine::ResetWorld();
        // The reset comes first in each case, so the host is made anew and the time scale set
        // after it.
        host = GameObject::Create("host")->AddComponent<Host>();
        Time::timeScale = c.scale;
        host->StartCoroutine(host->CountSeconds(0.5f, 2));
        Frames(c.framesAt60);
        EXPECT_EQ(host->ticks, c.expectedTicks) << "scale " << c.scale << " frames " << c.framesAt60;
    }
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTimeScaleZero)
{
    Time::timeScale = 0.0f;
    host->StartCoroutine(host->CountRealtime(1.0f));
    // 50 frames are 0.83 s, short of the one second; with 20 more it is 1.17 s.
    Frames(50);
    EXPECT_FALSE(host->finished);
    Frames(20);
    EXPECT_TRUE(host->finished);
}

TEST_F(RoutineTest, NestedRoutineRunsToTheEndBeforeTheOuterGoesOn)
{
    host->StartCoroutine(host->Outer());
    EXPECT_EQ(host->order, (std::vector<int>{1, 2}));
    // 12 frames are 0.2 s, enough for the 0.1 s wait inside Inner.
    Frames(12);
    EXPECT_EQ(host->order, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesForGood)
{
    host->StartCoroutine(host->Forever());
    Frames(3);
    const int before = host->ticks;
    host->gameObject()->SetActive(false);
    Frames(3);
    host->gameObject()->SetActive(true);
    Frames(3);
    EXPECT_EQ(host->ticks, before);
    EXPECT_EQ(World::Get().runningRoutineCount(), 0u);
    // An inactive object can't start one either.
    host->gameObject()->SetActive(false);
    EXPECT_FALSE(host->StartCoroutine(host->Forever()));
}

TEST_F(RoutineTest, StopByHandleByNameAndFromInside)
{
    Coroutine c = host->StartCoroutine(host->Forever());
    Frames(2);
    host->StopCoroutine(c);
    const int afterStop = host->ticks;
    Frames(2);
    EXPECT_EQ(host->ticks, afterStop);

    struct Named : Host {
        // Starting by name needs a factory registered under it, because every start calls for a
        // new Routine. An unregistered name gives an empty handle.
        Named() { RegisterRoutine("Forever", [this] { return Forever(); }); }
    };
    auto* named = GameObject::Create("named")->AddComponent<Named>();
    EXPECT_TRUE(named->StartCoroutine("Forever"));
    EXPECT_FALSE(named->StartCoroutine("Unknown"));
    Frames(2);
    named->StopCoroutine("Forever");
    const int namedTicks = named->ticks;
    Frames(2);
    EXPECT_EQ(named->ticks, namedTicks);

    host->ticks = 0;
    host->StartCoroutine(host->StopsItself());
    Frames(3);
    EXPECT_EQ(host->ticks, 1);
}

TEST_F(RoutineTest, DestroyingTheComponentEndsItsRoutinesAndAThrowEndsOnlyItself)
{
    host->StartCoroutine(host->Forever());
    host->StartCoroutine(host->Throws());
    Frames(3);
    // The throwing routine is gone, and Forever on the same component runs on.
    EXPECT_EQ(World::Get().runningRoutineCount(), 1u);
    Destroy(host->gameObject());
    Frames(1);
    EXPECT_EQ(World::Get().runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, WaitUntilAndWhile)
{
    bool flag = false;
    int steps = 0;
    struct Waiter : Component {
        // The parameters are references to locals of the test, which the routine reads on later
        // frames, so those locals must live until it ends.
        Routine Run(bool& f, int& s)
        {
            co_await WaitUntil{[&] { return f; }};
            ++s;
            co_await WaitWhile{[&] { return f; }};
            ++s;
        }
    };
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartCoroutine(w->Run(flag, steps));
    Frames(5);
    EXPECT_EQ(steps, 0);
    flag = true;
    Frames(1);
    EXPECT_EQ(steps, 1);
    Frames(3);
    EXPECT_EQ(steps, 1);
    flag = false;
    Frames(1);
    EXPECT_EQ(steps, 2);
}
