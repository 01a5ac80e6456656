#include "run/player/PlayerControllerScript.h"

#include "run/track/TrackItem.h"
#include "run/support/PlayerFixture.h"

#include "platform/engine/Collider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using Engine::GameObject;
using Engine::Input;
using Engine::KeyCode;
using Engine::Vector3;
using Type = TrackItem::ItemType;

namespace {

struct TestItem : TrackItem {};

// A won run: the player keeps running and steers by itself.
class PlayerSteeringTest : public TestSupport::PlayerTest {
protected:
    void Win() { Attr().GameResult = GameAttribute::Result::Win; }

    // Starts running and settles the player in a lane, before the run is won.
    void Settle(Lane lane)
    {
        Run();
        player->PlayerLane = lane;
        ASSERT_TRUE(FramesUntil(
            [&] { return !player->isSwitchingLanes && Position().x == PlayerControllerScript::LaneX(lane); }, 2.0f));
        Frames(1);
    }

public:
    // An item standing from its front z back over its length, its trigger
    // collider on a child as the track's templates carry them.
    GameObject* Item(Type type, float x, float z, float length = 1.0f, float top = 1.2f, float width = 3.0f)
    {
        GameObject* go = GameObject::Create("Item");
        go->transform().SetPosition({x, 0.0f, z});
        auto* item = go->AddComponent<TestItem>();
        item->itemType = type;
        item->DistanceZ = length;
        item->DistanceY = top;
        GameObject* body = GameObject::Create("Body", &go->transform());
        body->transform().SetLocalPosition({0.0f, top * 0.5f, length * 0.5f});
        auto* box = body->AddComponent<Engine::BoxCollider>();
        box->size = {width, top, length};
        box->isTrigger = true;
        return go;
    }

    // Steps until the player is `beyond` units past z, recording each frame.
    void RunPast(float z, float beyond, const std::function<void()>& eachFrame = {})
    {
        ASSERT_TRUE(FramesUntil(
            [&] {
                if (eachFrame) {
                    eachFrame();
                }
                return Position().z > z + beyond;
            },
            5.0f));
    }
};

}  // namespace

TEST_F(PlayerSteeringTest, AWonRunJumpsAHurdleAndRollsUnderABar)
{
    AddHeroAnimator();
    Run();
    Frames(2);
    Win();
    const float hurdleZ = Position().z + 12.0f;
    const float barZ = hurdleZ + 30.0f;
    Item(Type::Obstacle, 0.0f, hurdleZ);
    Item(Type::Roll_Obstacle, 0.0f, barZ);

    float lowestOverHurdle = 100.0f;
    bool swipeOutlivedItsFrame = false;
    RunPast(hurdleZ, 6.0f, [&] {
        const float z = Position().z;
        if (z >= hurdleZ && z <= hurdleZ + 1.0f) {
            lowestOverHurdle = std::min(lowestOverHurdle, Position().y);
        }
        swipeOutlivedItsFrame |= player->PlayerSwipeDirection != Swipe::Null;
    });
    EXPECT_GT(lowestOverHurdle, 1.2f);
    EXPECT_EQ(host.stats.jumps_in_run, 1);  // the probe repeats in the air; that asks for no second jump
    ASSERT_TRUE(FramesUntil([&] { return Grounded(); }, 2.0f));

    bool rolledUnderBar = true;
    RunPast(barZ, 2.0f, [&] {
        const float z = Position().z;
        if (z >= barZ && z <= barZ + 1.0f) {
            rolledUnderBar &= player->isRolling && Grounded();
        }
        swipeOutlivedItsFrame |= player->PlayerSwipeDirection != Swipe::Null;
    });
    EXPECT_TRUE(rolledUnderBar);
    EXPECT_GE(host.stats.rolls_in_center_lane, 1);
    EXPECT_EQ(host.stats.jumps_in_run, 1);
    EXPECT_EQ(host.stats.lane_change, 0);
    EXPECT_FALSE(swipeOutlivedItsFrame);  // an issued swipe is gone by the end of its frame
}

TEST_F(PlayerSteeringTest, ATrainAheadSendsTheRunOnceIntoTheNextLane)
{
    struct Case {
        const char* name;
        Lane from;
        // What stands beside the player when the train comes into view (z of the train's front).
        std::function<void(PlayerSteeringTest&, float)> beside;
    };
    const Case cases[] = {
        {"from the right lane, nothing on the left", Lane::Right, [](PlayerSteeringTest&, float) {}},
        // The right probe takes a hurdle beside it for a way through; seen
        // again from the old lane it would send the run on into the right lane.
        {"from the left lane, a hurdle in the middle", Lane::Left,
         [](PlayerSteeringTest& t, float trainZ) { t.Item(Type::Obstacle, 0.0f, trainZ - 7.0f, 4.0f); }},
    };
    for (const Case& c : cases) {
        SetUp();
        Settle(c.from);
        const int before = host.stats.lane_change;
        const int soundsBefore = host.SoundCount("Lanes");
        Win();
        const float trainZ = Position().z + 12.0f;
        Item(Type::StaticTrain, PlayerControllerScript::LaneX(c.from), trainZ, 30.0f, 3.6f);
        c.beside(*this, trainZ);

        std::vector<int> lanes;  // each lane it headed for, in order
        RunPast(trainZ, 5.0f, [&] {
            const int lane = static_cast<int>(player->PlayerLane);
            if (lanes.empty() || lanes.back() != lane) {
                lanes.push_back(lane);
            }
        });
        EXPECT_EQ(lanes, (std::vector<int>{static_cast<int>(c.from), 0})) << c.name;
        EXPECT_FLOAT_EQ(Position().x, 0.0f) << c.name;
        // Counted once when asked for and once when the lane step makes the change.
        EXPECT_EQ(host.stats.lane_change, before + 2) << c.name;
        EXPECT_EQ(host.SoundCount("Lanes"), soundsBefore + 1) << c.name;
        TearDown();
    }
}

TEST_F(PlayerSteeringTest, EveryLaneSwipeOfTheSteeringCountsOnceMoreThanTheChange)
{
    struct Case {
        const char* name;
        bool right;
        Lane lane;
        int counted;
    };
    const Case cases[] = {
        {"a change that happens", false, Lane::Middle, 2},
        {"toward the edge: nothing happens", true, Lane::Right, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        Settle(Lane::Right);
        Win();
        const int before = host.stats.lane_change;
        player->ChangeLanes(c.right);
        Frames(1);
        EXPECT_EQ(player->PlayerLane, c.lane) << c.name;
        EXPECT_EQ(host.stats.lane_change - before, c.counted) << c.name;
        EXPECT_EQ(player->PlayerSwipeDirection, Swipe::Null) << c.name;
        TearDown();
    }
}

TEST_F(PlayerSteeringTest, AWonRunReadsNoInput)
{
    Run();
    Frames(2);
    Win();
    Tap(KeyCode::RightArrow);
    Tap(KeyCode::UpArrow);
    Input::FeedMousePosition({300.0f, 200.0f});
    Input::FeedMouseButton(0, true);
    Frames(1);
    Input::FeedMousePosition({200.0f, 200.0f});
    Frames(1);
    Input::FeedMouseButton(0, false);
    Frames(30);
    EXPECT_EQ(player->PlayerLane, Lane::Middle);
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    EXPECT_FALSE(player->isJumping);
    EXPECT_EQ(host.stats.lane_change, 0);
    EXPECT_EQ(host.stats.jumps_in_run, 0);
    EXPECT_FALSE(player->isInputActive);
}

TEST_F(PlayerSteeringTest, NoProbingWhileALaneChangeIsUnderWay)
{
    Run();
    Frames(2);
    // A hurdle across the whole track: any probe ahead would see it.
    const float hurdleZ = Position().z + 8.0f;
    Item(Type::Obstacle, 0.0f, hurdleZ, 1.0f, 1.2f, 14.0f);
    Tap(KeyCode::RightArrow);
    Win();
    bool jumpedWhileChanging = false;
    bool changing = true;
    ASSERT_TRUE(FramesUntil(
        [&] {
            jumpedWhileChanging |= changing && player->isJumping;
            changing = player->isSwitchingLanes;
            return !changing;
        },
        2.0f));
    EXPECT_FALSE(jumpedWhileChanging);
    EXPECT_EQ(host.stats.jumps_in_run, 0);
    ASSERT_LT(Position().z, hurdleZ - 1.0f);  // it was in sight during the change

    // Arrived in the right lane, it looks again and goes over.
    RunPast(hurdleZ, 1.0f);
    EXPECT_EQ(host.stats.jumps_in_run, 1);
    EXPECT_EQ(player->PlayerLane, Lane::Right);
}
