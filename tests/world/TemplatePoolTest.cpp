/*
 * Exercises the pool's static calls, which take a template name and prefill, hand out, take back,
 * list and count its copies. They all work through one live component, either placed in the scene
 * or made on first use. For a template that has a pool, a copy moves from the idle list to the
 * spawned list and back; for one without, spawning just makes a copy and recycling destroys it.
 * Destruction waits for the frame's end, so tests run a frame before they check that an object is
 * gone.
 */
#include "world/TemplatePool.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

struct Marker : Engine::Component {
    std::string TypeName() const override { return "Marker"; }
};

// Registers a factory that names each copy after its template. The lambda holds the name and flag
// by value because it runs later, after this call's arguments are gone. Only marked templates give
// their copies a Marker, which lets a test tell apart copies that a typed query finds and copies
// it passes over.
void Register(const std::string& name, bool marked = false)
{
    Engine::Templates::Register(name, [name, marked] {
        GameObject* go = GameObject::Create(name);
        if (marked) {
            go->AddComponent<Marker>();
        }
        return go;
    });
}

// Turns a list into names in the same order, so a failed comparison shows which copies were queued
// and where. The entries must not be null.
std::vector<std::string> Names(const TemplatePool::ObjectList& objects)
{
    std::vector<std::string> out;
    for (const GameObject* obj : objects) {
        out.push_back(obj->name());
    }
    return out;
}

class TemplatePoolTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Register("Coin", true);
        Register("Gem");
    }

    // Adds the component while its object is inactive, so the mode and the pool list are in place
    // before activation wakes it. On an active object it would wake with the default settings, and
    // pools meant for creation time would be missed.
    static TemplatePool* MakePool(StartupPoolMode mode, std::vector<StartupPool> pools)
    {
        GameObject* go = GameObject::Create("ScenePool");
        go->SetActive(false);
        auto* pool = go->AddComponent<TemplatePool>();
        pool->startupPoolMode = mode;
        pool->startupPools = std::move(pools);
        go->SetActive(true);
        return pool;
    }
};

TEST_F(TemplatePoolTest, WithoutAPoolSpawnMakesCopiesAndRecycleDestroysThem)
{
    EXPECT_EQ(TemplatePool::Live(), nullptr);
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({10, 0, 0});

    GameObject* a = TemplatePool::Spawn("Coin", &parent->transform(), {1, 2, 3}, Quaternion::Euler(0, 90, 0));
    GameObject* b = TemplatePool::Spawn("Coin");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // The first call made the live component on an object of its own name.
    ASSERT_NE(TemplatePool::Live(), nullptr);
    EXPECT_EQ(TemplatePool::Live()->gameObject()->name(), "TemplatePool");

    EXPECT_EQ(a->transform().parent(), &parent->transform());
    EXPECT_EQ(a->transform().localPosition(), Vector3(1, 2, 3));
    // The position given is local to the parent: 10 from the parent plus 1 of its own gives 11.
    EXPECT_NEAR(a->transform().position().x, 11.0f, 1e-4f);
    EXPECT_EQ(b->transform().parent(), nullptr);
    // No pool was created for Coin, so its copies are not tracked and both counts stay at zero.
    EXPECT_FALSE(TemplatePool::IsSpawned(a));
    EXPECT_EQ(TemplatePool::CountSpawned("Coin"), 0);
    EXPECT_EQ(TemplatePool::CountPooled("Coin"), 0);

    // Taken before the recycle, because the plain pointer must not be used once the frame has
    // destroyed the object; the reference then reads as false.
    const Engine::ObjectRef<GameObject> recycled = a;
    TemplatePool::Recycle(a);
    EXPECT_EQ(TemplatePool::CountPooled("Coin"), 0);
    Frames(1);
    EXPECT_FALSE(recycled);
    EXPECT_TRUE(b->activeSelf());
}

TEST_F(TemplatePoolTest, NoTemplateGivesNoObject)
{
    EXPECT_EQ(TemplatePool::Spawn(""), nullptr);
    EXPECT_EQ(TemplatePool::Spawn("Missing"), nullptr);
    TemplatePool::CreatePool("", 3);
    TemplatePool::CreatePool("Missing", 3);
    EXPECT_EQ(TemplatePool::CountAllPooled(), 0);
    // Recycling null must simply return. The cast gives the bare null a type to choose the call
    // by.
    TemplatePool::Recycle(static_cast<GameObject*>(nullptr));
}

TEST_F(TemplatePoolTest, PrefillMakesNumberedIdleCopiesOnce)
{
    TemplatePool::CreatePool("Coin", 3);
    // A second request for the same template is ignored: the pool keeps 3 copies and grows neither
    // to 7 nor to 10.
    TemplatePool::CreatePool("Coin", 7);

    const TemplatePool::ObjectList idle = TemplatePool::GetPooled("Coin");
    EXPECT_EQ(Names(idle), (std::vector<std::string>{"Coin1", "Coin2", "Coin3"}));
    for (const GameObject* copy : idle) {
        EXPECT_FALSE(copy->activeSelf());
        // Idle copies are parked under the pool's own object, away from whatever parent they had
        // while spawned.
        EXPECT_EQ(copy->transform().parent(), &TemplatePool::Instance().transform());
    }
    EXPECT_EQ(TemplatePool::CountPooled("Coin"), 3);
    EXPECT_EQ(TemplatePool::CountAllPooled(), 3);
}

TEST_F(TemplatePoolTest, SpawnTakesTheOldestIdleCopyAndRecycleQueuesAtTheBack)
{
    TemplatePool::CreatePool("Coin", 3);
    GameObject* parent = GameObject::Create("Parent");

    GameObject* first = TemplatePool::Spawn("Coin", &parent->transform(), Vector3{0, 1, 0});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Coin1");
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform().parent(), &parent->transform());
    EXPECT_EQ(first->transform().localPosition(), Vector3(0, 1, 0));
    EXPECT_TRUE(TemplatePool::IsSpawned(first));

    TemplatePool::Recycle(first);
    // Unlike a copy without a pool, this one is only switched off and put back under the pool,
    // ready for another spawn.
    EXPECT_FALSE(first->isDestroyPending());
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->transform().parent(), &TemplatePool::Instance().transform());
    EXPECT_FALSE(TemplatePool::IsSpawned(first));

    std::vector<std::string> order;
    // The idle list now reads Coin2, Coin3, Coin1, and spawning takes from its front.
    for (int i = 0; i < 4; ++i) {
        order.push_back(TemplatePool::Spawn("Coin")->name());
    }
    // Coin1 waited least; the fourth spawn finds the list empty and makes a copy.
    EXPECT_EQ(order, (std::vector<std::string>{"Coin2", "Coin3", "Coin1", "Coin"}));
    // The copy made on demand is tracked like the prefilled ones, so the count is 4 although the
    // pool was filled with 3.
    EXPECT_EQ(TemplatePool::CountSpawned("Coin"), 4);
    EXPECT_EQ(TemplatePool::CountPooled("Coin"), 0);
}

TEST_F(TemplatePoolTest, WorldFormPlacesInWorldValues)
{
    TemplatePool::CreatePool("Gem", 1);
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({5, 0, 0});
    // The last argument makes the position a world one. World x 5 under a parent at x 5 leaves
    // local x 0; read as local, the same value would put the gem at world x 10.
    GameObject* gem = TemplatePool::Spawn("Gem", &parent->transform(), {5, 0, 2}, Quaternion::identity(), true);
    ASSERT_NE(gem, nullptr);
    EXPECT_NEAR(gem->transform().localPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(gem->transform().position().z, 2.0f, 1e-4f);
}

TEST_F(TemplatePoolTest, AnEmptyPoolTracksWhatItMakesAndKeepsItForReuse)
{
    // A size of zero makes no copies but still registers the template as pooled, and that is what
    // makes later copies tracked and kept.
    TemplatePool::CreatePool("Gem", 0);
    EXPECT_EQ(TemplatePool::CountPooled("Gem"), 0);
    GameObject* made = TemplatePool::Spawn("Gem");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->activeSelf());
    EXPECT_TRUE(TemplatePool::IsSpawned(made));
    TemplatePool::Recycle(made);
    EXPECT_EQ(TemplatePool::CountPooled("Gem"), 1);
    // The same pointer comes back, so the copy was reused and not made afresh.
    EXPECT_EQ(TemplatePool::Spawn("Gem"), made);
}

TEST_F(TemplatePoolTest, DestroyedOrTwiceRecycledIdleCopiesAreSkipped)
{
    TemplatePool::CreatePool("Coin", 3);
    GameObject* taken = TemplatePool::Spawn("Coin");  // Coin1
    Engine::Destroy(TemplatePool::GetPooled("Coin").front());  // Coin2, by someone else
    Frames(1);
    // Coin1 is spawned and Coin2 is gone, which leaves Coin3. A destroyed copy must not be counted
    // just because it was once in the idle list.
    EXPECT_EQ(TemplatePool::CountPooled("Coin"), 1);

    TemplatePool::Recycle(taken);
    TemplatePool::Recycle(taken);  // no longer spawned: destroyed at the frame's end
    // The object is still there at this point, only marked to be destroyed, so a reference can be
    // taken now and checked after the frame.
    const Engine::ObjectRef<GameObject> twice = taken;
    EXPECT_EQ(Names(TemplatePool::GetPooled("Coin")), std::vector<std::string>{"Coin3"});

    // Within the same frame the dying copy is not handed out.
    GameObject* next = TemplatePool::Spawn("Coin");
    // Coin3 was the last usable idle copy, so this one is newly made and bears the plain template
    // name, without a number.
    GameObject* made = TemplatePool::Spawn("Coin");
    ASSERT_NE(next, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(next->name(), "Coin3");
    EXPECT_EQ(made->name(), "Coin");
    Frames(1);
    EXPECT_FALSE(twice);
    EXPECT_EQ(TemplatePool::CountSpawned("Coin"), 2);
}

TEST_F(TemplatePoolTest, ListQueriesClearAppendOrMakeTheirList)
{
    TemplatePool::CreatePool("Coin", 2);
    GameObject* a = TemplatePool::Spawn("Coin");
    GameObject* b = TemplatePool::Spawn("Coin");
    GameObject* other = GameObject::Create("Other");

    struct Case {
        bool passList;
        bool append;
        std::vector<GameObject*> expected;
    };
    const std::vector<Case> cases{
        {false, false, {a, b}},
        {false, true, {a, b}},
        {true, false, {a, b}},
        {true, true, {other, a, b}},
    };
    for (const Case& c : cases) {
        // Each case starts with an unrelated object in the list, which shows whether the call
        // cleared it or appended to it. When no list is passed, the append flag makes no
        // difference.
        TemplatePool::ObjectList list{other};
        const TemplatePool::ObjectList got = TemplatePool::GetSpawned("Coin", c.passList ? &list : nullptr, c.append);
        EXPECT_EQ(got, c.expected) << "list " << c.passList << " append " << c.append;
        if (c.passList) {
            EXPECT_EQ(list, c.expected);
        }
    }

    // The typed form lists the copies' components; a copy without one adds nothing.
    TemplatePool::CreatePool("Gem", 1);
    TemplatePool::Spawn("Gem");
    std::vector<Marker*> markers;
    TemplatePool::GetSpawned<Marker>("Coin", &markers);
    EXPECT_EQ(markers, (std::vector<Marker*>{a->GetComponent<Marker>(), b->GetComponent<Marker>()}));
    // Gem copies have no Marker, so appending them adds nothing, and the two Coin markers from the
    // call before must survive.
    TemplatePool::GetSpawned<Marker>("Gem", &markers, true);
    EXPECT_EQ(markers.size(), 2u);
    // Both prefilled Coins are out, so this makes a third. Spawned copies are listed in the order
    // they were handed out, which puts it at the back.
    Marker* spawned = TemplatePool::Spawn<Marker>("Coin");
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned, TemplatePool::GetSpawned("Coin").back()->GetComponent<Marker>());
}

TEST_F(TemplatePoolTest, RecycleAllByTemplateOrEverything)
{
    TemplatePool::CreatePool("Coin", 0);
    TemplatePool::CreatePool("Gem", 0);
    TemplatePool::Spawn("Coin");
    TemplatePool::Spawn("Coin");
    GameObject* gem = TemplatePool::Spawn("Gem");

    TemplatePool::RecycleAll("Coin");
    EXPECT_EQ(TemplatePool::CountPooled("Coin"), 2);
    EXPECT_EQ(TemplatePool::CountSpawned("Coin"), 0);
    // Recycling by template must leave the copies of other templates in use.
    EXPECT_TRUE(TemplatePool::IsSpawned(gem));

    TemplatePool::Spawn("Coin");
    TemplatePool::RecycleAll();
    // Two Coins and one Gem. The Coin spawned just above reuses an idle copy, so the total does
    // not rise to 4.
    EXPECT_EQ(TemplatePool::CountAllPooled(), 3);
    EXPECT_FALSE(TemplatePool::IsSpawned(gem));
    EXPECT_FALSE(gem->isDestroyPending());
}

TEST_F(TemplatePoolTest, StartupPoolsAreMadeWhenTheModeSaysAndOnce)
{
    struct Case {
        StartupPoolMode mode;
        int atCreation;
        int afterAFrame;
    };
    const std::vector<Case> cases{
        {StartupPoolMode::AtCreation, 2, 2},
        {StartupPoolMode::AtFirstFrame, 0, 2},
        {StartupPoolMode::CallManually, 0, 0},
    };
    for (const Case& c : cases) {
        // Removes the pool of the case before, so the counts start from zero. The templates are
        // registered again afterwards so that the case does not depend on their surviving the
        // reset.
        Engine::ResetWorld();
        Register("Coin", true);
        Register("Gem");
        TemplatePool* pool = MakePool(c.mode, {{2, "Coin"}, {1, "Gem"}});
        EXPECT_EQ(TemplatePool::Live(), pool);
        EXPECT_EQ(TemplatePool::CountPooled("Coin"), c.atCreation) << static_cast<int>(c.mode);
        Frames(1);
        EXPECT_EQ(TemplatePool::CountPooled("Coin"), c.afterAFrame) << static_cast<int>(c.mode);
        // In the manual mode the first call makes the pools, 2 Coins and 1 Gem, and the second
        // adds nothing. In the other modes the pools already exist and both calls add nothing.
        TemplatePool::CreateStartupPools();
        TemplatePool::CreateStartupPools();
        EXPECT_EQ(TemplatePool::CountPooled("Coin"), 2) << static_cast<int>(c.mode);
        EXPECT_EQ(TemplatePool::CountAllPooled(), 3) << static_cast<int>(c.mode);
    }
}

TEST_F(TemplatePoolTest, TheNewestComponentTakesOver)
{
    TemplatePool* first = MakePool(StartupPoolMode::AtCreation, {{1, "Coin"}});
    TemplatePool* second = MakePool(StartupPoolMode::AtCreation, {});
    EXPECT_EQ(TemplatePool::Live(), second);
    // Each component keeps its own lists: the first one's idle Coin is not visible while the
    // second is live.
    EXPECT_EQ(TemplatePool::CountPooled("Coin"), 0);
    Engine::Destroy(second->gameObject());
    Frames(1);
    // With none live, the pool still in the scene is found again.
    EXPECT_EQ(&TemplatePool::Instance(), first);
    // The first component kept its idle Coin all along, so the count returns with it.
    EXPECT_EQ(TemplatePool::CountPooled("Coin"), 1);
}

}  // namespace
