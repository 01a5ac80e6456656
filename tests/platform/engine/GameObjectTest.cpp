/*
 * Checks when component callbacks run, when destruction takes effect, and how objects and
 * components are looked up. Probe writes its tag and the callback's name into a shared CallLog,
 * and the tests read order and counts from it after stepping frames. Its onUpdate hook lets a test
 * create or destroy things in the middle of a frame. ObjectRef handles show whether a target still
 * exists without touching freed memory.
 */
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Holds the log by reference, so the log must live longer than the component, whose teardown
// callbacks still write to it.
class Probe : public Component {
public:
    Probe(CallLog& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void Awake() override { log_.Add(tag_ + ".Awake"); }
    void OnEnable() override { log_.Add(tag_ + ".OnEnable"); }
    void Start() override { log_.Add(tag_ + ".Start"); }
    void Update() override
    {
        log_.Add(tag_ + ".Update");
        // The hook is empty unless a test sets it, and calling an empty std::function throws.
        if (onUpdate) {
            onUpdate();
        }
    }
    void LateUpdate() override { log_.Add(tag_ + ".LateUpdate"); }
    void FixedUpdate() override { log_.Add(tag_ + ".FixedUpdate"); }
    void OnDisable() override { log_.Add(tag_ + ".OnDisable"); }
    void OnDestroy() override { log_.Add(tag_ + ".OnDestroy"); }
    std::function<void()> onUpdate;

private:
    CallLog& log_;
    std::string tag_;
};

class Marker : public Component {};

}  // namespace

class GameObjectTest : public EngineFixture {
protected:
    CallLog log;  // outlives the world, which logs its teardown into it
};

TEST_F(GameObjectTest, CallbackOrderOfAFreshComponent)
{

    GameObject::Create("a")->AddComponent<Probe>(log, "a");
    // Both run inside AddComponent, before any frame.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Frames(1);
    // Awake, OnEnable, Start, Update and LateUpdate make five; fixed steps may add more.
    ASSERT_GE(log.entries.size(), 5u);
    EXPECT_LT(log.IndexOf("a.Start"), log.IndexOf("a.Update"));
    EXPECT_LT(log.IndexOf("a.Update"), log.IndexOf("a.LateUpdate"));
    EXPECT_EQ(log.Count("a.Start"), 1);
    Frames(3);
    EXPECT_EQ(log.Count("a.Start"), 1);
    EXPECT_EQ(log.Count("a.Update"), 4);
}

TEST_F(GameObjectTest, ObjectCreatedDuringUpdateStartsNextFrame)
{

    auto* spawner = GameObject::Create("spawner")->AddComponent<Probe>(log, "s");
    bool spawned = false;
    spawner->onUpdate = [&] {
        // The hook runs on each update, so the flag limits it to one spawn.
        if (!spawned) {
            spawned = true;
            GameObject::Create("late")->AddComponent<Probe>(log, "late");
        }
    };
    Frames(1);
    // Awake is immediate even in mid-frame, while Start and the update callbacks wait for the next
    // frame.
    EXPECT_EQ(log.Count("late.Awake"), 1);
    EXPECT_EQ(log.Count("late.Start"), 0);
    EXPECT_EQ(log.Count("late.Update"), 0);
    EXPECT_EQ(log.Count("late.LateUpdate"), 0);
    log.entries.clear();
    Frames(1);
    EXPECT_LT(log.IndexOf("late.Start"), log.IndexOf("late.Update"));
}

TEST_F(GameObjectTest, InactiveObjectWakesWhenFirstActivated)
{

    GameObject* go = GameObject::Create("sleeper");
    // Deactivated before the component is added, so AddComponent must hold back Awake and
    // OnEnable.
    go->SetActive(false);
    go->AddComponent<Probe>(log, "p");
    Frames(2);
    EXPECT_TRUE(log.entries.empty());
    go->SetActive(true);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    go->SetActive(false);
    EXPECT_EQ(log.entries.back(), "p.OnDisable");
    Frames(1);
    // It was active just between two frames, so no frame had the chance to start it.
    EXPECT_EQ(log.Count("p.Start"), 0);
}

TEST_F(GameObjectTest, ParentDeactivationReachesChildren)
{

    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->AddComponent<Probe>(log, "c");
    parent->SetActive(false);
    // The child's own flag stays set; its effective state also depends on its parents.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(log.entries.back(), "c.OnDisable");
    // Find passes over inactive objects, so the child is hidden until the parent returns.
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    parent->SetActive(true);
    EXPECT_EQ(GameObject::Find("parent/child"), child);
}

TEST_F(GameObjectTest, FixedUpdateRunsPerFixedStepAndIsCapped)
{

    GameObject::Create("f")->AddComponent<Probe>(log, "f");
    Time::fixedDeltaTime = 0.02f;
    Frames(1, 0.1f);  // five fixed steps in one long frame
    EXPECT_EQ(log.Count("f.FixedUpdate"), 5);
    log.entries.clear();
    // Uncapped, 10 s at 0.02 s a step would be 500 fixed updates in one frame.
    Frames(1, 10.0f);  // a ten-second hitch is capped
    EXPECT_LE(log.Count("f.FixedUpdate"), 17);
    EXPECT_GE(log.Count("f.FixedUpdate"), 1);
}

TEST_F(GameObjectTest, DestroyInsideAnotherUpdateTakesEffectAtEndOfFrame)
{

    auto* killer = GameObject::Create("killer")->AddComponent<Probe>(log, "k");
    GameObject* victim = GameObject::Create("victim");
    victim->AddComponent<Probe>(log, "v");
    ObjectRef<GameObject> weak(victim);
    // Lets the victim start first, so the next frame shows a running component being destroyed.
    Frames(1);
    killer->onUpdate = [&] {
        // The hook keeps running in later frames, when the victim is gone and the handle gives
        // null.
        if (weak) {
            Destroy(weak.get());
        }
    };
    log.entries.clear();
    Frames(1);
    // Destruction waits for the end of the frame: the victim still works until then.
    EXPECT_EQ(log.Count("v.Update"), 1);
    EXPECT_LT(log.IndexOf("v.LateUpdate"), log.IndexOf("v.OnDisable"));
    EXPECT_EQ(log.Count("v.OnDisable"), 1);
    EXPECT_EQ(log.Count("v.OnDestroy"), 1);
    EXPECT_FALSE(weak);
    EXPECT_EQ(weak.get(), nullptr);
    // More frames must not repeat the teardown.
    Frames(2);
    EXPECT_EQ(log.Count("v.OnDestroy"), 1);
}

TEST_F(GameObjectTest, WeakHandleToAComponentAndChildrenGoWithParent)
{
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", &parent->transform());
    ObjectRef<Marker> marker(child->AddComponent<Marker>());
    ObjectRef<GameObject> childRef(child);
    // Destroying the parent takes the child and its component too, though neither is named here.
    Destroy(parent);
    EXPECT_TRUE(marker);  // still there until the frame ends
    Frames(1);
    EXPECT_FALSE(marker);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(World::Get().objectCount(), 0u);
}

TEST_F(GameObjectTest, DelayedDestroyAndComponentDestroy)
{

    GameObject* go = GameObject::Create("go");
    auto* probe = go->AddComponent<Probe>(log, "p");
    go->AddComponent<Marker>();
    // Removes one component; the object and its Marker stay.
    Destroy(probe);
    Frames(1);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_NE(go->GetComponent<Marker>(), nullptr);
    ObjectRef<GameObject> ref(go);
    Destroy(go, 1.0f);
    // The one-second delay is still running after 30 frames and over after 70.
    Frames(30);
    EXPECT_TRUE(ref);
    Frames(40);
    EXPECT_FALSE(ref);
}

// What stays keeps its update order and its place in the object list across
// destructions in the middle, at the ends and of single components, one
// frame after another, so every place written after a removal is right.
TEST_F(GameObjectTest, DestructionsKeepTheOrderOfWhatStays)
{
    std::vector<GameObject*> objects;
    for (const char* tag : {"a", "b", "c", "d", "e", "f"}) {
        GameObject* go = GameObject::Create(tag);
        go->AddComponent<Probe>(log, tag);
        objects.push_back(go);
    }
    // Runs one frame and returns the update order as letters. It takes the first character of an
    // entry, so tags must be single letters. The frame also carries out pending destructions,
    // which show in the result of the next call.
    const auto updates = [&] {
        log.entries.clear();
        Frames(1);
        std::string order;
        for (const std::string& e : log.entries) {
            if (e.ends_with(".Update")) {
                order += e.front();
            }
        }
        return order;
    };
    // Lists objects whether or not they have a Probe, so "e" stays here after it drops out of the
    // update order.
    const auto listed = [] {
        std::string names;
        for (const GameObject* o : World::Get().objects()) {
            names += o->name();
        }
        return names;
    };
    EXPECT_EQ(updates(), "abcdef");
    // "c" goes as a whole object, "e" loses its Probe alone.
    Destroy(objects[2]);
    Destroy(objects[4]->GetComponent<Probe>());
    // A component added to an object on its way out goes with it.
    ObjectRef<Marker> late(objects[2]->AddComponent<Marker>());
    EXPECT_EQ(updates(), "abcdef");  // the dying go at the end of the frame
    EXPECT_FALSE(late);
    EXPECT_EQ(updates(), "abdf");
    EXPECT_EQ(listed(), "abdef");
    EXPECT_EQ(objects[4]->GetComponent<Probe>(), nullptr);  // its object stays
    // Removes the first and the last object while a new one joins before the frame ends. "bdeg"
    // shows that the gaps close and "g" comes last.
    Destroy(objects[0]);
    Destroy(objects[5]);
    GameObject* g = GameObject::Create("g");
    g->AddComponent<Probe>(log, "g");
    Frames(1);
    EXPECT_EQ(updates(), "bdg");
    EXPECT_EQ(listed(), "bdeg");
    Destroy(objects[3]);
    Destroy(g);
    Frames(1);
    EXPECT_EQ(updates(), "b");
    EXPECT_EQ(listed(), "be");
}

TEST_F(GameObjectTest, ComponentLookupsAcrossTheHierarchy)
{
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", &root->transform());
    GameObject* b = GameObject::Create("b", &a->transform());
    auto* mb = b->AddComponent<Marker>();
    auto* ma = a->AddComponent<Marker>();
    // The search follows the hierarchy from the root, so the nearer one on "a" wins although the
    // one on "b" was made first.
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), ma);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u);
    // The search starts at the component's own object.
    EXPECT_EQ(mb->GetComponentInParent<Marker>(), mb);
    // Hides "b" as well, since it sits below "a"; asking for inactive ones still finds both.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
    b->SetTag("Player");
    a->SetActive(true);
    EXPECT_EQ(GameObject::FindWithTag("Player"), b);
    // This search goes by creation order, unlike the hierarchy search above.
    EXPECT_EQ(GameObject::FindObjectOfType<Marker>(), mb);  // the first made
}

TEST_F(GameObjectTest, SendMessageCallsRegisteredMethods)
{
    struct Receiver : Component {
        int calls = 0;
        Receiver() { RegisterMethod("OnHit", [this] { ++calls; }); }
    };
    GameObject* go = GameObject::Create("r");
    auto* r = go->AddComponent<Receiver>();
    // The result tells whether a method of that name was found.
    EXPECT_TRUE(go->SendMessage("OnHit"));
    EXPECT_FALSE(go->SendMessage("Missing"));
    EXPECT_EQ(r->calls, 1);
}
