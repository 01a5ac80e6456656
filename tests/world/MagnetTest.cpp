/*
 * Tests the magnet's pull on coins, and two other trigger volumes carried by the player: one that
 * settles the look of items coming near and one that counts what is jumped over. The fixture hangs
 * trigger boxes on the avatar and gives items a sphere, so simulated time lets the physics bring
 * them together. Where contact is not the point, a test starts the pull or calls the trigger
 * handler directly.
 */
#include "world/Magnet.h"

#include "world/BottomItemCheck.h"
#include "world/CoinRotation.h"
#include "world/ItemScript.h"
#include "world/support/ItemFixture.h"

#include "platform/engine/Collider.h"
#include "platform/engine/Rigidbody.h"

#include <gtest/gtest.h>

using WorldTestSupport::ItemTest;

namespace {

using Kind = TrackItem::ItemType;

class MagnetTest : public ItemTest {
protected:
    void SetUp() override
    {
        // The base has to be set up first, since the avatar that carries the box and the player
        // that receives it come from there.
        ItemTest::SetUp();
        reach = Trigger("MagnetCollider", {0.0f, 1.0f, 8.0f}, {14.0f, 6.0f, 20.0f});
        reach->AddComponent<Magnet>();
        // The box starts switched off, so no coin is pulled before a test starts the magnet.
        reach->SetActive(false);
        player->MagnetCollider = reach;
    }

    Engine::GameObject* Trigger(std::string name, Engine::Vector3 at, Engine::Vector3 size)
    {
        Engine::GameObject* go = Engine::GameObject::Create(std::move(name), &avatar->transform());
        go->transform().SetLocalPosition(at);
        auto* box = go->AddComponent<Engine::BoxCollider>();
        box->size = size;
        box->isTrigger = true;
        // Kinematic, so the box moves with the avatar it hangs on and is not pushed or dropped by
        // the physics.
        go->AddComponent<Engine::Rigidbody>()->isKinematic = true;
        return go;
    }

    // An item the physics meets: a trigger sphere on its own object.
    ItemScript* Touchable(Kind kind, Engine::Vector3 at)
    {
        ItemScript* item = Item(kind, at);
        auto* sphere = item->gameObject()->AddComponent<Engine::SphereCollider>();
        sphere->radius = 0.5f;
        sphere->isTrigger = true;
        return item;
    }

    Engine::GameObject* reach = nullptr;
};

}  // namespace

TEST_F(MagnetTest, CoinsInReachFlyToThePlayerAndCountOnce)
{
    // Floor pieces stand at z 35: local z -23 is 12 ahead of the player.
    ItemScript* near = Touchable(Kind::Coin, {-4.0f, 1.0f, -23.0f});
    // World z is 30 + 35 = 65, while the box reaches from -2 to 18 (centre 8, depth 20), so this
    // coin stays out of the pull.
    ItemScript* beyond = Touchable(Kind::Coin, {0.0f, 1.0f, 30.0f});
    // At x 4 and world z 10 this item is well inside the box, so its kind alone keeps it on the
    // track.
    ItemScript* mirsel = Touchable(Kind::Mirsel, {4.0f, 1.0f, -25.0f});
    player->StartMagnet(5.0f);
    Seconds(1.5f);
    EXPECT_EQ(attributes->coin, 1.0f);
    EXPECT_EQ(Stats().coins_earned_with_magnet, 1);
    EXPECT_FALSE(OnTrack(near));
    EXPECT_TRUE(OnTrack(beyond));
    EXPECT_TRUE(OnTrack(mirsel));  // only coins are pulled
    EXPECT_FALSE(near->IsBeingPulled());
    // Further time passes after the pull has ended, to show that the collected coin does not pay
    // again.
    Seconds(1.0f);
    EXPECT_EQ(attributes->coin, 1.0f);
}

// The coin starts at world z 135 and the target stands at -1000, too far to reach in time. The
// pull is still on after 0.5 seconds and over after 1.1, and the coin has paid and left although
// it never arrived.
TEST_F(MagnetTest, APullStillShortAfterASecondCollectsTheCoinWhereItIs)
{
    Engine::GameObject* target = Engine::GameObject::Create("FarTarget");
    target->transform().SetPosition({0.0f, 1.0f, -1000.0f});
    ItemScript* coin = Item(Kind::Coin, {0.0f, 1.0f, 100.0f});
    coin->GetAbsorbedToTarget(target);
    EXPECT_TRUE(coin->useAbsorb);
    Seconds(0.5f);
    EXPECT_TRUE(coin->IsBeingPulled());
    Seconds(0.6f);
    EXPECT_FALSE(coin->IsBeingPulled());
    EXPECT_EQ(attributes->coin, 1.0f);
    EXPECT_FALSE(OnTrack(coin));
    EXPECT_GT(coin->transform().position().z, -1000.0f);
}

// The end of a pull takes a hidden coin off the track without paying. A plain touch, by contrast,
// leaves a hidden coin where it is.
TEST_F(MagnetTest, AHiddenCoinAtTheEndOfAPullGivesNothingButLeaves)
{
    ItemScript* coin = Item(Kind::Coin, {0.0f, 1.0f, -30.0f});
    coin->HideCoinMesh();
    coin->GetAbsorbedToTarget(avatar);
    Seconds(1.2f);
    EXPECT_EQ(attributes->coin, 0.0f);
    EXPECT_FALSE(OnTrack(coin));
}

TEST_F(MagnetTest, ItemsComingNearTheRunnerSettleTheirLook)
{
    mission->chase = ChaseType::Run;
    ItemScript* coin = Touchable(Kind::Coin, {0.0f, 1.0f, -25.0f});
    EXPECT_TRUE(coin->canBePicked);
    // The coin at z 10 is inside it.
    Trigger("CoinRotation", {0.0f, 1.0f, 10.0f}, {14.0f, 6.0f, 4.0f})->AddComponent<CoinRotation>();
    // The box spans z 8 to 12, so the contact comes through the physics within these frames. Being
    // low and outside a chase, the coin is then hidden.
    Frames(2);
    EXPECT_FALSE(coin->canBePicked);
    EXPECT_FALSE(coin->CoinMesh->activeSelf());
}

TEST_F(MagnetTest, WhatPassesUnderAJumpIsCountedByKindUntilTheRunHasAResult)
{
    auto* check = Trigger("BottomItemCheck", {0.0f, -1.0f, 0.0f}, {1.0f, 2.0f, 1.0f})->AddComponent<BottomItemCheck>();
    struct Case {
        Kind kind;
        int obstacles;
        int moving;
        int cones;
    };
    const Case cases[] = {
        {Kind::Obstacle, 1, 0, 0},       {Kind::StaticTrain, 1, 0, 0}, {Kind::Roll_Obstacle, 1, 0, 0},
        {Kind::Moving_Obstacle, 1, 1, 0}, {Kind::Signal, 0, 0, 1},      {Kind::Coin, 0, 0, 0},
    };
    player->isJumping = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        GameStats& stats = Stats();
        const int obstacles = stats.jump_over_obstacles;
        const int moving = stats.jump_over_moving_obstacles;
        const int cones = stats.jump_over_cones;
        // The handler is called by hand with items at world z 235, far from the real box, so the
        // physics cannot count them a second time. A moving obstacle raises two counters, a signal
        // just the cones, a coin none.
        check->OnTriggerEnter(*Touchable(c.kind, {0.0f, 1.0f, 200.0f})->GetComponent<Engine::Collider>());
        EXPECT_EQ(stats.jump_over_obstacles - obstacles, c.obstacles);
        EXPECT_EQ(stats.jump_over_moving_obstacles - moving, c.moving);
        EXPECT_EQ(stats.jump_over_cones - cones, c.cones);
    }
    // Any further count has to stop once the run has a result, even though the player is still
    // marked as jumping.
    attributes->GameResult = GameAttribute::Result::Caught;
    const int after = Stats().jump_over_obstacles;
    check->OnTriggerEnter(*Touchable(Kind::Obstacle, {0.0f, 1.0f, 200.0f})->GetComponent<Engine::Collider>());
    EXPECT_EQ(Stats().jump_over_obstacles, after);
}
