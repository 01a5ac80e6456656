/*
 * Drives the older runner with fed mouse and key input and checks its lanes, jumps, bumps and end
 * of run. The fixture builds a run, a long floor and a player with a box collider, then steps
 * frames by hand, so positions can be compared with speed times time. The numbers used throughout
 * are 10 units a second sideways, 15 forward and a gravity of 10, at 60 frames a second.
 */
#include "world/PlayerScriptOld.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "run/support/RunFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::Input;
using Engine::KeyCode;
using Jump = PlayerScriptOld::JumpDirection;
using Lane = PlayerScriptOld::Lane;

class PlayerScriptOldTest : public RunTestSupport::RunTest {
protected:
    void SetUp() override
    {
        Input::Reset();
        attributes = Engine::GameObject::Create("Run")->AddComponent<GameAttribute>();
        auto* ground = Engine::GameObject::Create("Ground");
        // The floor's top is at -0.55 + 0.5 = -0.05, just under the ground level of 0, and it runs
        // from z = -100 to 1100, so no test runs off its end.
        ground->transform().SetPosition({0.0f, -0.55f, 500.0f});
        ground->AddComponent<Engine::BoxCollider>()->size = {40.0f, 1.0f, 1200.0f};
        body = Engine::GameObject::Create("Player");
        auto* box = body->AddComponent<Engine::BoxCollider>();
        box->size = {1.0f, 2.0f, 1.0f};
        ASSERT_TRUE(body->AddComponent<Engine::Animator>()->LoadController("EarlierRunner"));
        player = body->AddComponent<PlayerScriptOld>();
        Frames(1);
        player->AllowMouseInput = true;
    }
    void TearDown() override { Input::Reset(); }

    // Press, move and release each get their own frame, so the player sees a start point, then a
    // distance, then the end of the drag.
    void Drag(Engine::Vector2 d)
    {
        Input::FeedMousePosition({200.0f, 200.0f});
        Input::FeedMouseButton(0, true);
        Frames(1);
        Input::FeedMousePosition({200.0f + d.x, 200.0f + d.y});
        Frames(1);
        Input::FeedMouseButton(0, false);
        Frames(1);
    }
    // The release is fed but no frame is run for it, so it is seen in the caller's next frame. A
    // press followed by Seconds(0.2f) therefore moves the runner for 0.2 s plus one frame.
    void Press(KeyCode key)
    {
        Input::FeedKey(key, true);
        Frames(1);
        Input::FeedKey(key, false);
    }
    Engine::Vector3 At() const { return body->transform().position(); }

    Engine::GameObject* body = nullptr;
    PlayerScriptOld* player = nullptr;
};

}  // namespace

TEST_F(PlayerScriptOldTest, DragsOfTwentyPixelsOrMoreMoveAndASquareDiagonalIsSideways)
{
    struct Case {
        Engine::Vector2 drag;
        Lane lane;
        Jump jump;
        float ySpeed;
    };
    // Length decides, not either axis: (15, 15) is about 21.2 pixels long and counts, though each
    // part is under 20.
    for (const Case c : {Case{{19.0f, 0.0f}, Lane::Middle, Jump::Null, 0.0f},
                         Case{{0.0f, 19.0f}, Lane::Middle, Jump::Null, 0.0f},
                         Case{{15.0f, 15.0f}, Lane::Right, Jump::Null, 0.0f},
                         Case{{-20.0f, 0.0f}, Lane::Left, Jump::Null, 0.0f},
                         Case{{0.0f, -20.0f}, Lane::Middle, Jump::Down, -18.0f},
                         Case{{3.0f, 25.0f}, Lane::Middle, Jump::Up, 30.0f}}) {
        // The cases share one player, so lane, swipe, speed and height are put back by hand; z is
        // kept, as the runner has moved on.
        player->Reset();
        player->AllowMouseInput = true;
        player->swipeDone = false;
        player->ySpeed = 0.0f;
        player->playerJumpDirection = Jump::Null;
        body->transform().SetPosition({0.0f, 0.0f, At().z});
        Input::FeedMousePosition({200.0f, 200.0f});
        Input::FeedMouseButton(0, true);
        Frames(1);
        Input::FeedMousePosition({200.0f + c.drag.x, 200.0f + c.drag.y});
        Frames(1);
        EXPECT_EQ(player->playerLane, c.lane) << c.drag.x << ", " << c.drag.y;
        if (c.jump != Jump::Null) {
            EXPECT_NEAR(player->ySpeed, c.ySpeed, 0.5f) << "less one frame of gravity";
        }
        Input::FeedMouseButton(0, false);
        // A jump at 30 against a gravity of 10 takes about 6 s to come down, so 8 s covers the
        // longest case.
        Seconds(8.0f);
        EXPECT_FLOAT_EQ(At().y, 0.0f) << "back on the ground";
    }
}

TEST_F(PlayerScriptOldTest, ASidewaysMoveRunsAtLaneSpeedAndTheRunnerCreepsForwardAtItsOwn)
{
    const float z = At().z;
    Press(KeyCode::RightArrow);
    Seconds(0.2f);
    EXPECT_NEAR(At().x, 10.0f * (0.2f + 1.0f / 60.0f), 1e-3f);
    Seconds(0.3f);
    // By now 10 units a second would have carried the runner past 5, so this shows the move stops
    // at the lane centre.
    EXPECT_FLOAT_EQ(At().x, 4.0f);
    EXPECT_EQ(player->playerSwipeDirection, PlayerScriptOld::SwipeDirection::Null);
    EXPECT_NEAR(At().z - z, 15.0f * 0.5f, 0.3f);
}

TEST_F(PlayerScriptOldTest, UpDuringAJumpDoesNothingAndDownDropsAtOneUnitASecond)
{
    Press(KeyCode::UpArrow);
    EXPECT_EQ(player->playerJumpDirection, Jump::Up);
    Seconds(0.5f);
    const float speed = player->ySpeed;
    Press(KeyCode::UpArrow);
    EXPECT_NEAR(player->ySpeed, speed - 10.0f / 60.0f, 1e-3f) << "no new jump in the air";
    Press(KeyCode::DownArrow);
    EXPECT_EQ(player->playerJumpDirection, Jump::Down);
    // In the air a down press sets the speed to -1 before that frame's gravity, not to the -18 it
    // gets on the ground.
    EXPECT_NEAR(player->ySpeed, -1.0f - 10.0f / 60.0f, 1e-3f);
}

TEST_F(PlayerScriptOldTest, ASidewaysDragInTheAirKeepsTheRiseAndLandsAtGroundLevel)
{
    Press(KeyCode::UpArrow);
    Seconds(0.2f);
    const float y = At().y;
    Drag({30.0f, 0.0f});
    // The direction already reads Down while the body still climbs, so it can't be used to tell
    // whether the runner is rising.
    EXPECT_EQ(player->playerJumpDirection, Jump::Down);
    EXPECT_GT(At().y, y) << "the rise goes on until its speed is spent";
    Seconds(8.0f);
    EXPECT_FLOAT_EQ(At().y, 0.0f);
    EXPECT_EQ(player->playerJumpDirection, Jump::Null);
}

TEST_F(PlayerScriptOldTest, ABumpOnTheWayToTheMiddleSlidesTheRunnerBackToTheRightLane)
{
    Press(KeyCode::RightArrow);
    Seconds(1.0f);
    auto* wall = Engine::GameObject::Create("Wall");
    // The wall's right face is at 1.45 and the runner is one unit wide, so it is stopped near x =
    // 1.95, before the middle lane.
    wall->transform().SetPosition({1.2f, 0.9f, 500.0f});
    wall->AddComponent<Engine::BoxCollider>()->size = {0.5f, 2.0f, 1000.0f};
    Press(KeyCode::LeftArrow);
    float last = At().x;
    float biggestStep = 0.0f;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        biggestStep = std::max(biggestStep, std::fabs(At().x - last));
        last = At().x;
    }
    EXPECT_EQ(player->playerLane, Lane::Right);
    EXPECT_FLOAT_EQ(player->FinalXPos, 4.0f);
    EXPECT_FLOAT_EQ(At().x, 4.0f);
    // A runner put straight back would jump about two units in one frame; sliding never exceeds 10
    // / 60.
    EXPECT_LE(biggestStep, 10.0f / 60.0f + 1e-4f) << "slid back, not put back";
}

TEST_F(PlayerScriptOldTest, AResultStopsTheRunAndKnocksTheBodyBack)
{
    Seconds(0.5f);
    const float z = At().z;
    attributes->GameResult = GameAttribute::Result::Caught;
    Seconds(0.5f);
    // The body goes back at a fifth of the run speed: 0.2 * 15 * 0.5 = 1.5 units in half a second.
    EXPECT_NEAR(At().z, z - 0.2f * 15.0f * 0.5f, 0.1f);
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(player->playerLane, Lane::Middle) << "no input once the run has a result";
}

TEST_F(PlayerScriptOldTest, AJumpDuringALaneChangeDoesNotCarryTheRunnerASecondLane)
{
    Press(KeyCode::RightArrow);
    Seconds(1.0f);
    Press(KeyCode::LeftArrow);
    // With the press frame that makes four frames of movement, so the jump comes near x = 3.3,
    // well short of the middle.
    Frames(3);
    Press(KeyCode::UpArrow);
    Seconds(1.0f);
    EXPECT_EQ(player->playerLane, Lane::Middle);
    EXPECT_FLOAT_EQ(At().x, 0.0f);
}
