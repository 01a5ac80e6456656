/*
 * Steps simulated frames to check delayed calls and the enable callbacks of components. Caller
 * registers its methods under names, Invoke and InvokeRepeating schedule those names, and Frames
 * advances the clock that makes them due.
 */
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class Caller : public Component {
public:
    int fired = 0;
    int repeats = 0;
    Caller()
    {
        RegisterMethod("Fire", [this] { ++fired; });
        RegisterMethod("Repeat", [this] { ++repeats; });
    }
};

}  // namespace

class ComponentTest : public EngineFixture {};

TEST_F(ComponentTest, InvokeFiresOnceAfterItsDelay)
{
    auto* c = GameObject::Create("c")->AddComponent<Caller>();
    c->Invoke("Fire", 0.5f);
    EXPECT_TRUE(c->IsInvoking("Fire"));
    // The half-second delay is still running after 25 frames and has passed by the 35th.
    Frames(25);
    EXPECT_EQ(c->fired, 0);
    Frames(10);
    EXPECT_EQ(c->fired, 1);
    EXPECT_FALSE(c->IsInvoking("Fire"));
    Frames(60);
    EXPECT_EQ(c->fired, 1);
}

TEST_F(ComponentTest, CancelledBeforeItFiresNeverFires)
{
    auto* c = GameObject::Create("c")->AddComponent<Caller>();
    c->Invoke("Fire", 0.5f);
    c->InvokeRepeating("Repeat", 0.0f, 0.25f);
    Frames(10);
    c->CancelInvoke("Fire");
    EXPECT_FALSE(c->IsInvoking("Fire"));
    // Without a name the question covers any pending call, and the repeating one is still
    // scheduled.
    EXPECT_TRUE(c->IsInvoking());
    Frames(60);
    EXPECT_EQ(c->fired, 0);
    // A lower bound, because calls land on frame boundaries and the exact count depends on frame
    // length.
    EXPECT_GE(c->repeats, 4);
    c->CancelInvoke();
    const int repeats = c->repeats;
    Frames(60);
    EXPECT_EQ(c->repeats, repeats);
    EXPECT_FALSE(c->IsInvoking());
}

TEST_F(ComponentTest, InvokeStopsWithTheComponentAndWaitsOutTimeScaleZero)
{
    auto* c = GameObject::Create("c")->AddComponent<Caller>();
    // Game time stands still at scale zero, so the 0.1 s delay makes no progress however many
    // frames run.
    Time::timeScale = 0.0f;
    c->Invoke("Fire", 0.1f);
    Frames(60);
    EXPECT_EQ(c->fired, 0);
    Time::timeScale = 1.0f;
    Frames(10);
    EXPECT_EQ(c->fired, 1);

    c->Invoke("Fire", 0.1f);
    // Destroyed with a call pending: that call must go with the component.
    Destroy(c);
    Frames(30);  // no call into a freed component
    EXPECT_EQ(World::Get().components().size(), 0u);
}

TEST_F(ComponentTest, DisabledComponentIsNotUpdatedAndRestartsCallbacks)
{
    struct Counter : Component {
        int updates = 0, enables = 0, disables = 0, starts = 0;
        void Start() override { ++starts; }
        void Update() override { ++updates; }
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    Frames(2);
    c->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(c->updates, 2);
    EXPECT_FALSE(c->isActiveAndEnabled());
    c->SetEnabled(true);
    Frames(1);
    // Two updates before disabling, none while disabled, one after.
    EXPECT_EQ(c->updates, 3);
    EXPECT_EQ(c->enables, 2);
    EXPECT_EQ(c->disables, 1);
    // Enabling again repeats OnEnable but not Start.
    EXPECT_EQ(c->starts, 1);
}
