/*
 * Tests how track items move by themselves: dropped from an evader's bag, running along the track
 * as obstacles, or thrown clear when an enemy is defeated. A drop starts with a hidden mesh, shows
 * it at the bag, flies it to the item's own place and only then allows a pickup. The tests set up
 * the item and, where needed, the evader, trigger the motion directly and read positions after a
 * stretch of game time. Expected positions are relative to where the item or the player stood at
 * the trigger.
 */
#include "world/ItemScript.h"

#include "world/EnemyDrop.h"
#include "world/support/ItemFixture.h"

#include "platform/engine/Collider.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "run/chase/EvaderController.h"

#include <gtest/gtest.h>

#include <cmath>

using WorldTestSupport::ItemTest;

namespace {

using Kind = TrackItem::ItemType;

class ItemMotionTest : public ItemTest {
protected:
    // An evader that stands still, its bag `bagHeight` above it: only its
    // bag's place matters to a drop.
    EvaderController* StandingEvader(Engine::Vector3 at, float bagHeight)
    {
        Engine::GameObject* go = Engine::GameObject::Create("Evader");
        go->transform().SetPosition(at);
        auto* evader = go->AddComponent<EvaderController>();
        Engine::GameObject* bag = Engine::GameObject::Create("Bag", &go->transform());
        bag->transform().SetLocalPosition({0.0f, bagHeight, 0.0f});
        evader->Bag = bag;
        // Disabled, so that the evader's own updates cannot move it or the bag during a flight.
        evader->SetEnabled(false);
        return evader;
    }

    // A dropped item waits with its mesh hidden until the evader passes.
    ItemScript* Hidden(Kind kind, Engine::Vector3 at)
    {
        ItemScript* item = Item(kind, at);
        // Only the mesh is hidden. The item itself stays active, as it must be for a drop to
        // accept it.
        item->HideCoinMesh();
        return item;
    }
};

}  // namespace

TEST_F(ItemMotionTest, ADropFliesFromTheBagAndIsPickableOnlyOnceItLands)
{
    // Floor pieces stand at z 35: the item is at world (0, 1, 55).
    StandingEvader({0.0f, 1.0f, 60.0f}, 3.0f);
    ItemScript* coin = Hidden(Kind::Coin, {0.0f, 1.0f, 20.0f});
    coin->StartDrop();
    Engine::GameObject* mesh = coin->CoinMesh.get();
    EXPECT_TRUE(mesh->activeSelf());
    // It leaves from the bag, 3 up and 5 ahead of its own place.
    EXPECT_NEAR(mesh->transform().localPosition().z, 5.0f, 1e-4f);
    EXPECT_FALSE(coin->canBePicked);

    // A quarter of a second falls inside the flight, and the 0.55 s reached below is after it.
    Seconds(0.25f);
    const Engine::Vector3 midway = mesh->transform().localPosition();
    EXPECT_GT(midway.z, 0.0f);
    EXPECT_LT(midway.z, 5.0f);
    EXPECT_FALSE(coin->canBePicked);
    // Using the coin in flight must neither count nor consume it, because the same coin is used
    // again after landing.
    coin->UseItem();
    EXPECT_EQ(attributes->coin, 0.0f);

    Seconds(0.3f);
    EXPECT_EQ(mesh->transform().localPosition(), Engine::Vector3::zero());
    EXPECT_TRUE(coin->canBePicked);
    coin->UseItem();
    EXPECT_EQ(attributes->coin, 1.0f);
}

TEST_F(ItemMotionTest, ADropHighUpIsPickableAtOnceAndDoesNotFly)
{
    struct Case {
        float height;
        bool pickableAtOnce;
    };
    StandingEvader({0.0f, 1.0f, 60.0f}, 3.0f);
    // The limit is a height of 17, and 17 itself already counts as high.
    for (const Case& c : {Case{16.9f, false}, Case{17.0f, true}, Case{25.0f, true}}) {
        SCOPED_TRACE(c.height);
        ItemScript* coin = Hidden(Kind::Coin, {0.0f, c.height, 20.0f});
        coin->StartDrop();
        EXPECT_EQ(coin->canBePicked, c.pickableAtOnce);
        EXPECT_TRUE(coin->CoinMesh->activeSelf());
        // At the moment of the drop the mesh is either at its own origin, when it does not fly, or
        // out at the bag, when it does.
        EXPECT_EQ(coin->CoinMesh->transform().localPosition() == Engine::Vector3::zero(), c.pickableAtOnce);
    }
}

// There is no bag to fly from, so the item stays hidden and cannot be picked, however long it
// waits.
TEST_F(ItemMotionTest, WithoutAnEvaderNothingDrops)
{
    ItemScript* coin = Hidden(Kind::Coin, {0.0f, 1.0f, 20.0f});
    coin->StartDrop();
    Seconds(1.0f);
    EXPECT_FALSE(coin->canBePicked);
    EXPECT_FALSE(coin->CoinMesh->activeSelf());
}

TEST_F(ItemMotionTest, TheEvaderDropsCoinsFoodAndDropItemsOnly)
{
    StandingEvader({0.0f, 1.0f, 60.0f}, 3.0f);
    auto* drop = Engine::GameObject::Create("EnemyDrop")->AddComponent<EnemyDrop>();
    struct Case {
        Kind kind;
        bool drops;
    };
    for (const Case& c : {Case{Kind::Coin, true}, Case{Kind::FoodItem, true}, Case{Kind::DropItem, true},
                          Case{Kind::Obstacle, false}, Case{Kind::Mirsel, false}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        ItemScript* item = Hidden(c.kind, {0.0f, 1.0f, 20.0f});
        auto* sphere = item->gameObject()->AddComponent<Engine::SphereCollider>();
        sphere->isTrigger = true;
        // Called directly with the item's collider, so the test does not depend on the two objects
        // really touching.
        drop->OnTriggerEnter(*sphere);
        EXPECT_EQ(item->CoinMesh->activeSelf(), c.drops);
    }
    // An item no longer on the track is not dropped.
    ItemScript* taken = Hidden(Kind::Coin, {0.0f, 1.0f, 20.0f});
    // A coin is a kind that drops, so this flag is the only reason left for refusing it.
    taken->isItemActive = false;
    drop->OnTriggerEnter(*taken->gameObject()->AddComponent<Engine::SphereCollider>());
    EXPECT_FALSE(taken->CoinMesh->activeSelf());
}

TEST_F(ItemMotionTest, AStraightMoverRunsBackAlongItselfWhileTheRunPlays)
{
    struct Case {
        float speedLevel;
        float speed;
    };
    // Speed is 15 for each level, so level 2 gives 30. Level 0 is raised to 1 and moves at 15.
    for (const Case& c : {Case{0.0f, 15.0f}, Case{2.0f, 30.0f}}) {
        SCOPED_TRACE(c.speedLevel);
        ItemScript* mover = Item(Kind::Obstacle, {0.0f, 0.0f, 20.0f});
        // Turned to face +x, so its own backwards is world -x.
        mover->transform().SetRotation(Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
        mover->SpeedLevel = c.speedLevel;
        mover->StartMovingItem();
        EXPECT_EQ(mover->SpeedLevel, c.speedLevel == 0.0f ? 1.0f : c.speedLevel);
        EXPECT_EQ(mover->MoveSpeed, c.speed);
        const Engine::Vector3 from = mover->transform().position();
        Seconds(1.0f);
        const Engine::Vector3 moved = mover->transform().position() - from;
        // The tolerance of 5 percent equals 0.05 s of travel, which leaves room for the frame in
        // which the motion starts.
        EXPECT_NEAR(moved.x, -c.speed, c.speed * 0.05f);
        EXPECT_NEAR(moved.z, 0.0f, 1e-3f);

        // A pause only holds the mover: its position must not change at all, but the motion is not
        // ended.
        attributes->isPaused = true;
        const Engine::Vector3 paused = mover->transform().position();
        Seconds(0.5f);
        EXPECT_EQ(mover->transform().position(), paused);
        attributes->isPaused = false;

        // Once off the track it stops for good, even when placed again.
        mover->isItemActive = false;
        // Frames must pass while the flag is down, or the mover would never see it and would run
        // on.
        Frames(2);
        mover->isItemActive = true;
        const Engine::Vector3 stopped = mover->transform().position();
        Seconds(0.5f);
        EXPECT_EQ(mover->transform().position(), stopped);
    }
}

TEST_F(ItemMotionTest, ADefeatedEnemyFliesTwelveInwardsTenUpAndThirtyPastThePlayer)
{
    // The enemy is defeated by a rolling player, so this has to be set before the item is used.
    player->isRolling = true;
    struct Case {
        float x;
        float targetX;
    };
    // The throw goes 12 units across the centre: -4 + 12 = 8 and 4 - 12 = -8. An enemy in the
    // middle goes to the left, 0 - 12 = -12.
    for (const Case& c : {Case{-4.0f, 8.0f}, Case{4.0f, -8.0f}, Case{0.0f, -12.0f}}) {
        SCOPED_TRACE(c.x);
        ItemScript* enemy = Item(Kind::StaticEnemy, {c.x, 0.0f, 5.0f});
        // Both values are read before the hit, because the flight changes the enemy's height and
        // its target is measured from them.
        const float playerZ = avatar->transform().position().z;
        const float y = enemy->transform().position().y;
        enemy->UseItem();
        Seconds(3.0f);
        EXPECT_FALSE(enemy->isItemActive);
        const Engine::Vector3 at = enemy->transform().position();
        EXPECT_NEAR(at.x, c.targetX, 0.1f);
        EXPECT_NEAR(at.y, y + 10.0f, 0.1f);
        EXPECT_NEAR(at.z, playerZ + 30.0f, 0.1f);
    }
}

TEST_F(ItemMotionTest, ADroppedMarkIsSetAfterOneSecondOfGameTime)
{
    ItemScript* coin = Item(Kind::Coin);
    // The coin runs the wait itself, so the mark appears only as frames pass.
    coin->StartCoroutine(coin->GetDroppedFrom(avatar));
    Seconds(0.9f);
    EXPECT_FALSE(coin->isDropped);
    // Game time stands still at time scale 0.
    Engine::Time::timeScale = 0.0f;
    Seconds(0.5f);
    EXPECT_FALSE(coin->isDropped);
    // The scale is a global setting, so it has to be put back for the rest of this test and for
    // those that follow.
    Engine::Time::timeScale = 1.0f;
    Seconds(0.15f);
    EXPECT_TRUE(coin->isDropped);
}
