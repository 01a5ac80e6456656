/*
 * Checks how the object pool fills, hands out, takes back and clears copies of registered
 * templates. Templates are registered by name before a pool is made, because a pool loads its
 * scene list and the house environment as soon as it becomes active. Names in the scene list are
 * kept under their bare name and survive an environment switch, while other names are kept under
 * the environment's prefix and their idle copies are destroyed with it. The broker's callback
 * count serves to show that idle and destroyed items no longer listen.
 */
#include "world/ObjectPool.h"

#include "world/ItemScript.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/messaging/Messages.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

using Kind = TrackItem::ItemType;

void RegisterPlain(const std::string& name)
{
    // The name is captured by value because the factory runs later, when the caller's string may
    // be gone.
    Engine::Templates::Register(name, [name] { return Engine::GameObject::Create(name); });
}

void RegisterItem(const std::string& name, Kind kind)
{
    Engine::Templates::Register(name, [name, kind] {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        // The kind is set inside the factory, so every copy carries it and the pool can tell items
        // from scenery when it chooses how many to make.
        go->AddComponent<ItemScript>()->itemType = kind;
        return go;
    });
}

// Every live callback in the broker's tree.
int BrokerCallbacks()
{
    // The broker's text dump is the source of the count. The number after each "Callbacks:" is
    // added up, so entries of 2 and 1 give 3.
    const std::string text = Orvel::MessageBroker::Instance().ToString();
    static const std::regex callbacks("Callbacks:([0-9]+)");
    int total = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), callbacks); it != std::sregex_iterator(); ++it) {
        total += std::stoi((*it)[1]);
    }
    return total;
}

class ObjectPoolTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        RegisterItem("Coin", Kind::Coin);
        RegisterPlain("Shared");
        RegisterPlain("Listed");
        RegisterPlain("HouseEnv_FloorPrefabA");
        RegisterPlain("HouseEnv_Building");
        RegisterItem("HouseEnv_Magnet", Kind::Magnet);
        RegisterItem("HouseEnv_YellowTrain", Kind::StaticTrain);
        RegisterItem("HouseEnv_MovingTrainA", Kind::Moving_Obstacle);
        RegisterItem("HouseEnv_MovingCar", Kind::Moving_Obstacle);
        RegisterPlain("OutsideEnv_FloorPrefabA");
        RegisterPlain("OutsideEnv_Shared");
    }

    ObjectPool* MakePool(std::vector<PooledObjectDetail> list)
    {
        Engine::GameObject* go = Engine::GameObject::Create("ObjectPool");
        // The pool is kept inactive while its list is assigned; activating it is what triggers the
        // filling, and an earlier start would find the list empty.
        go->SetActive(false);
        auto* pool = go->AddComponent<ObjectPool>();
        pool->objectTemplates = std::move(list);
        go->SetActive(true);
        return pool;
    }
    // The number in an entry is the count of copies to make, and 0 asks for the default of three.
    ObjectPool* MakePool() { return MakePool({{"coin", "Coin", 0}, {"shared", "Shared", 5}}); }
};

TEST_F(ObjectPoolTest, CreationFillsTheSceneListAndTheHouse)
{
    // Two entries are there to be skipped: "again" repeats the Coin template, so its 9 copies are
    // not made, and "none" names no template at all.
    ObjectPool* pool = MakePool({{"coin", "Coin", 0}, {"again", "Coin", 9}, {"none", "", 4}, {"shared", "Shared", 5}});
    EXPECT_EQ(ObjectPool::instance, pool);
    EXPECT_EQ(pool->currentEnv, "HouseEnv");
    struct Case {
        const char* key;
        std::size_t copies;
    };
    for (const Case c : {Case{"Coin", 3},                     // amountToBuffer 0: the default; the repeat makes none
                         Case{"Shared", 5},
                         Case{"HouseEnv_FloorPrefabA", 10},    // floors: 10
                         Case{"HouseEnv_Building", 20},        // anything not an item: 20
                         Case{"HouseEnv_Magnet", 4},           // an item: default + 1
                         Case{"HouseEnv_YellowTrain", 20},     // a static train is not cut short
                         Case{"HouseEnv_MovingTrainA", 4},     // a moving train is an item
                         Case{"OutsideEnv_FloorPrefabA", 0}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(pool->IdleCount(c.key), c.copies);
    }
    // Idle copies wait under the inactive holder, named as their resource.
    Engine::GameObject* floor = pool->GetObjectForType("FloorPrefabA", true, "HouseEnv");
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->name(), "FloorPrefabA");
    EXPECT_TRUE(floor->activeInHierarchy());
    EXPECT_EQ(floor->transform().parent(), nullptr);
}

// The idle copies form a queue: first back, first out. The flag in the request decides what
// happens when it is empty: true gives null, false makes a new copy.
TEST_F(ObjectPoolTest, CopiesLeaveInTheOrderTheyCameBack)
{
    ObjectPool* pool = MakePool();
    std::vector<Engine::GameObject*> taken;
    for (int i = 0; i < 3; ++i) {
        taken.push_back(pool->GetObjectForType("Coin", true, "HouseEnv"));
        ASSERT_NE(taken.back(), nullptr);
    }
    EXPECT_EQ(pool->GetObjectForType("Coin", true, "HouseEnv"), nullptr);
    Engine::GameObject* fresh = pool->GetObjectForType("Coin", false, "HouseEnv");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->name(), "Coin");
    for (Engine::GameObject* go : {taken[2], fresh, taken[0]}) {
        // The scale is changed before the return so that the later check proves it is put back to
        // one for the next user.
        go->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
        pool->PoolObject(go, "HouseEnv");
    }
    pool->PoolObject(fresh, "HouseEnv");  // twice: queued once
    EXPECT_EQ(pool->IdleCount("Coin"), 3u);
    for (Engine::GameObject* expected : {taken[2], fresh, taken[0]}) {
        Engine::GameObject* got = pool->GetObjectForType("Coin", true, "");
        EXPECT_EQ(got, expected);
        EXPECT_EQ(got->transform().localScale(), Engine::Vector3::one());
    }
}

TEST_F(ObjectPoolTest, SceneListedNamesWinOverAnEnvironmentsOwn)
{
    ObjectPool* pool = MakePool();
    pool->LoadPoolForEnvironment("OutsideEnv");
    // OutsideEnv's own "Shared" copies land under the bare key too.
    EXPECT_EQ(pool->IdleCount("Shared"), 5u + 20u);
    EXPECT_EQ(pool->IdleCount("OutsideEnv_Shared"), 0u);
    EXPECT_EQ(pool->Key("Shared", "OutsideEnv"), "Shared");
    EXPECT_EQ(pool->Key("FloorPrefabA", "OutsideEnv"), "OutsideEnv_FloorPrefabA");
    EXPECT_EQ(pool->Key("FloorPrefabA", ""), "FloorPrefabA");
    EXPECT_EQ(pool->GetTemplateForType("Shared"), "Shared");
    // This lookup knows the scene list alone, so an environment's name gives an empty string;
    // GetLocalorCachedTemplate falls back to the prefixed name.
    EXPECT_EQ(pool->GetTemplateForType("FloorPrefabA"), "");
    EXPECT_EQ(pool->GetLocalorCachedTemplate("FloorPrefabA", "OutsideEnv"), "OutsideEnv_FloorPrefabA");
}

TEST_F(ObjectPoolTest, SwitchingEnvironmentsDestroysTheOldIdleCopiesOnly)
{
    ObjectPool* pool = MakePool();
    // On the track while the switch happens: it survives and comes back later.
    Engine::GameObject* laid = pool->GetObjectForType("FloorPrefabA", true, "HouseEnv");
    pool->LoadPoolForEnvironment("HouseEnv");  // already loaded: not even a refill
    // 10 copies less the one on the track leaves 9. A refill would have raised the number.
    EXPECT_EQ(pool->IdleCount("HouseEnv_FloorPrefabA"), 9u);

    pool->LoadPoolForEnvironment("OutsideEnv");
    // Destroyed copies are freed at the end of a frame, so the holder's child list is checked
    // after one has run.
    Frames(1);
    EXPECT_EQ(pool->currentEnv, "OutsideEnv");
    EXPECT_EQ(pool->IdleCount("HouseEnv_FloorPrefabA"), 0u);
    EXPECT_EQ(pool->IdleCount("HouseEnv_Building"), 0u);
    EXPECT_EQ(pool->IdleCount("OutsideEnv_FloorPrefabA"), 10u);
    EXPECT_EQ(pool->IdleCount("Coin"), 3u);
    EXPECT_TRUE(pool->EnvironmentHolder("HouseEnv")->transform().children().empty());
    EXPECT_EQ(pool->EnvironmentHolder("OutsideEnv")->transform().children().size(), 10u);  // "Shared" went to the root

    pool->PoolObject(laid, "HouseEnv");
    EXPECT_EQ(pool->IdleCount("HouseEnv_FloorPrefabA"), 1u);
    pool->LoadPoolForEnvironment("HouseEnv");  // back: the straggler goes with the clear
    Frames(1);
    EXPECT_EQ(pool->IdleCount("OutsideEnv_FloorPrefabA"), 0u);
    // The copy handed back while the other environment was loaded is still idle, and the load adds
    // its 10 to it.
    EXPECT_EQ(pool->IdleCount("HouseEnv_FloorPrefabA"), 1u + 10u);
}

TEST_F(ObjectPoolTest, AnEnvironmentSwitchLeavesNoSubscriptionOfADestroyedItem)
{
    ObjectPool* pool = MakePool();
    // Taken after the pool is filled, so the later differences come from the car alone.
    const int before = BrokerCallbacks();
    // A moving car that has run on the track subscribed to the revive.
    Engine::GameObject* car = pool->GetObjectForType("MovingCar", true, "HouseEnv");
    ASSERT_NE(car, nullptr);
    auto* item = car->GetComponent<ItemScript>();
    // The car subscribes once it is active and a frame has run; taking it from the pool is not yet
    // enough the first time.
    item->isItemActive = true;
    Frames(1);
    EXPECT_EQ(BrokerCallbacks(), before + 1);
    pool->PoolObject(car, "HouseEnv");
    EXPECT_EQ(BrokerCallbacks(), before);  // idle: not listening
    // Taken again (behind the three idle ones) and back on the track: listening again.
    std::vector<Engine::GameObject*> ahead;
    // The car came back last, so the three idle copies are handed out before it. The loop ends
    // when the car itself appears, and the null check keeps it from running on if the car was
    // lost.
    for (Engine::GameObject* go = nullptr; go != car;) {
        go = pool->GetObjectForType("MovingCar", true, "HouseEnv");
        ASSERT_NE(go, nullptr);
        ahead.push_back(go);
    }
    EXPECT_EQ(BrokerCallbacks(), before + 1);
    for (Engine::GameObject* go : ahead) {
        pool->PoolObject(go, "HouseEnv");
    }

    pool->LoadPoolForEnvironment("OutsideEnv");
    // Within the frame of the switch the copy is dying but not yet freed.
    EXPECT_EQ(BrokerCallbacks(), before);
    // Publishing while the copies are dying would reach a subscription left behind, so this call
    // also has to pass without touching one of them.
    Orvel::MessageBroker::Publish(Orvel::Messages::ResumeLevel);
    Frames(1);
    EXPECT_EQ(BrokerCallbacks(), before);
}

// The first pool stays the shared instance, yet the second still fills its own queues and can be
// used through its pointer.
TEST_F(ObjectPoolTest, ASecondPoolDoesNotReplaceTheFirst)
{
    ObjectPool* first = MakePool();
    ObjectPool* second = MakePool();
    EXPECT_EQ(ObjectPool::instance, first);
    EXPECT_EQ(second->IdleCount("Coin"), 3u);
}

}  // namespace
