/*
 * Checks that switching, moving or destroying objects in a tree reaches the right components at
 * the right moment. Probes write their callbacks to a shared log, and the tests clear that log
 * after set-up and then compare it with an exact list or count. Hooks inside the probes let a test
 * change the tree while the engine is still walking it. The last two tests do the same for
 * coroutines, which must stop when their object goes inactive, and for updates within a single
 * frame.
 */
#include "support/EngineFixture.h"

#include <functional>
#include <utility>

using namespace Engine;

namespace {

// Each callback logs itself before it runs its hook, so whatever the hook sets off appears after
// it in the log. The log is held by reference and must outlive the probe's last callback.
class Probe : public Component {
public:
    Probe(CallLog& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void Awake() override { log_.Add(tag_ + ".Awake"); }
    void OnEnable() override
    {
        log_.Add(tag_ + ".OnEnable");
        if (onEnable) {
            onEnable();
        }
    }
    void Update() override
    {
        log_.Add(tag_ + ".Update");
        if (onUpdate) {
            onUpdate();
        }
    }
    void OnDisable() override { log_.Add(tag_ + ".OnDisable"); }
    std::function<void()> onEnable;
    std::function<void()> onUpdate;

private:
    CallLog& log_;
    std::string tag_;
};

// Has no end of its own, so a counter that stands still shows that the engine has stopped it. The
// counter is taken by reference and has to live as long as the routine does.
Routine Forever(int& steps)
{
    while (true) {
        ++steps;
        co_await NextFrame{};
    }
}

// Ends without ever waiting. The co_return is what makes this function a coroutine at all, as
// nothing else in it would.
Routine Briefly(int& steps)
{
    ++steps;
    co_return;
}

// Adds no steps itself, so a growing counter means the nested routine is running.
Routine Outer(int& steps)
{
    co_await Forever(steps);
}

}  // namespace

class ActivityTest : public EngineFixture {
protected:
    // root -> a, b; a -> a1; b starts switched off on its own, b -> b1.
    void Build()
    {
        root = GameObject::Create("root");
        a = GameObject::Create("a", &root->transform());
        a1 = GameObject::Create("a1", &a->transform());
        b = GameObject::Create("b", &root->transform());
        b1 = GameObject::Create("b1", &b->transform());
        // Switched off before the probes are added, so pb and pb1 have not had their Awake yet.
        // b1's own switch stays on; it sleeps just because its parent does.
        b->SetActive(false);
        pa = a->AddComponent<Probe>(log, "a");
        pa1 = a1->AddComponent<Probe>(log, "a1");
        pb = b->AddComponent<Probe>(log, "b");
        pb1 = b1->AddComponent<Probe>(log, "b1");
        // Drops the Awake and OnEnable entries that a and a1 wrote while the tree was being built.
        log.entries.clear();
    }
    CallLog log;
    GameObject* root = nullptr;
    GameObject* a = nullptr;
    GameObject* a1 = nullptr;
    GameObject* b = nullptr;
    GameObject* b1 = nullptr;
    Probe* pa = nullptr;
    Probe* pa1 = nullptr;
    Probe* pb = nullptr;
    Probe* pb1 = nullptr;
};

TEST_F(ActivityTest, MovesAndSwitchesReachExactlyTheObjectsWhoseActivityChanges)
{
    Build();
    GameObject* idle = GameObject::Create("idle");
    idle->SetActive(false);
    GameObject* idle2 = GameObject::Create("idle2");
    idle2->SetActive(false);
    GameObject* other = GameObject::Create("other");
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> expected;
    };
    // The cases share one tree and run in order, each starting where the previous one ended, so
    // they can't be reordered. Under the idle holder root's own switch is still on, and a and a1
    // go off through their parent. Root is then switched off itself, which is why taking it back
    // to the top wakes nothing until the next case switches it on.
    const std::vector<Case> cases = {
        {"under another active parent: nothing", [&] { root->transform().SetParent(&other->transform()); }, {}},
        {"under an idle holder: the active part goes off",
         [&] { root->transform().SetParent(&idle->transform(), false); },
         {"a.OnDisable", "a1.OnDisable"}},
        {"between idle holders: nothing", [&] { root->transform().SetParent(&idle2->transform(), false); }, {}},
        {"switched off itself while idle: nothing", [&] { root->SetActive(false); }, {}},
        {"back to the top while switched off: nothing", [&] { root->transform().SetParent(nullptr, false); }, {}},
        {"switched on: parents first, the child switched off stays asleep",
         [&] { root->SetActive(true); },
         {"a.OnEnable", "a1.OnEnable"}},
        {"the sleeping child woken: it and its own child, parents first", [&] { b->SetActive(true); },
         {"b.Awake", "b.OnEnable", "b1.Awake", "b1.OnEnable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.entries.clear();
        c.act();
        EXPECT_EQ(log.entries, c.expected);
    }
    EXPECT_TRUE(pb1->isActiveAndEnabled());
    EXPECT_TRUE(pa->isActiveAndEnabled());
}

TEST_F(ActivityTest, ACallbackThatSwitchesTheRootOffMidWalkLeavesTheRestAsleep)
{
    Build();
    root->SetActive(false);
    // b is switched on while root is off, so the coming walk has a whole second branch left to
    // wake after a. Without this, b and b1 would stay asleep anyway and prove nothing.
    b->SetActive(true);
    log.entries.clear();
    pa->onEnable = [&] { root->SetActive(false); };
    root->SetActive(true);
    // a gets its OnEnable, switches root off from inside it and gets its OnDisable at once. a1, b
    // and b1 were not reached, so they log neither an enable nor a disable.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"a.OnEnable", "a.OnDisable"}));
    EXPECT_FALSE(pa->isActiveAndEnabled());
    EXPECT_FALSE(pa1->isActiveAndEnabled());
    EXPECT_FALSE(pb->isActiveAndEnabled());
    EXPECT_FALSE(pb1->isActiveAndEnabled());
}

TEST_F(ActivityTest, ACallbackThatMovesALaterObjectAwayKeepsItsOwnActivity)
{
    Build();
    GameObject* idle = GameObject::Create("idle");
    idle->SetActive(false);
    root->SetActive(false);
    log.entries.clear();
    // Runs inside a's OnEnable, before the walk has come to a1. By the time it would be a1's turn,
    // a1 hangs under an inactive holder and must be passed over.
    pa->onEnable = [&] { a1->transform().SetParent(&idle->transform(), false); };
    root->SetActive(true);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"a.OnEnable"}));
    EXPECT_FALSE(pa1->isActiveAndEnabled());
    // Waking the holder enables a1, which shows that being passed over did not leave it in a wrong
    // state.
    idle->SetActive(true);
    EXPECT_TRUE(pa1->isActiveAndEnabled());
}

TEST_F(ActivityTest, PuttingAwayStopsRoutinesIncludingNestedOnesAfterEarlierOnesEnded)
{
    GameObject* idle = GameObject::Create("idle");
    idle->SetActive(false);
    struct Case {
        const char* name;
        std::function<void(Probe&, int&)> start;
    };
    // The first case puts an ended routine ahead of a live one, so stopping must still find the
    // live one. The second needs the stop to reach the inner routine as well as the outer one that
    // waits on it.
    const std::vector<Case> cases = {
        {"a plain routine after one that ended", [](Probe& p, int& steps) {
             p.StartCoroutine(Briefly(steps));
             p.StartCoroutine(Forever(steps));
         }},
        {"a routine waiting on a nested one", [](Probe& p, int& steps) { p.StartCoroutine(Outer(steps)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create("runner");
        auto* p = go->AddComponent<Probe>(log, "p");
        int steps = 0;
        c.start(*p, steps);
        Frames(2);
        // Makes sure something is running before the move; otherwise the zero count further down
        // would hold for nothing.
        ASSERT_GT(World::Get().runningRoutineCount(), 0u);
        go->transform().SetParent(&idle->transform(), false);
        // Taken right after the move, so a single later resume of the routine would push the
        // counter past it.
        const int stepsWhenPut = steps;
        Frames(3);
        EXPECT_EQ(steps, stepsWhenPut);
        EXPECT_EQ(World::Get().runningRoutineCount(), 0u);
        // Back in play, a new routine runs and is stopped again.
        go->transform().SetParent(nullptr, false);
        // Uses the same counter, so a value above the snapshot can come only from this new
        // routine.
        p->StartCoroutine(Forever(steps));
        Frames(1);
        EXPECT_GT(steps, stepsWhenPut);
        go->SetActive(false);
        Frames(1);
        // The routine refers to steps, which goes out of scope with this pass of the loop, so it
        // has to be stopped by now.
        EXPECT_EQ(World::Get().runningRoutineCount(), 0u);
        Destroy(go);
        Frames(1);
    }
}

TEST_F(ActivityTest, UpdatesFollowSwitchesMadeEarlierInTheSamePhase)
{
    auto* first = GameObject::Create("first")->AddComponent<Probe>(log, "first");
    auto* second = GameObject::Create("second")->AddComponent<Probe>(log, "second");
    auto* third = GameObject::Create("third")->AddComponent<Probe>(log, "third");
    // Gives the three probes their first frame, so that third counts as started before it is
    // disabled.
    Frames(1);
    third->SetEnabled(false);
    // Relies on updates running in order of creation: first acts before the turn of the other two
    // comes. So second misses this frame's update and third still gets it.
    first->onUpdate = [&] {
        second->SetEnabled(false);
        third->SetEnabled(true);  // started before: updates in this very pass
    };
    log.entries.clear();
    Frames(1);
    EXPECT_EQ(log.Count("first.Update"), 1);
    EXPECT_EQ(log.Count("second.Update"), 0);
    EXPECT_EQ(log.Count("third.Update"), 1);
    GameObject* doomed = third->gameObject();
    // The exchange hands the object to Destroy in the first frame and leaves null for the second,
    // so the object is not destroyed twice.
    first->onUpdate = [&] { Destroy(std::exchange(doomed, nullptr)); };
    log.entries.clear();
    Frames(2);
    EXPECT_EQ(log.Count("third.Update"), 1);  // destroyed at the first frame's end
    EXPECT_EQ(log.Count("first.Update"), 2);
}
