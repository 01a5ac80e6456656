/*
 * Tests the runner from fed keys and touches to lane, jump, roll, bump, death and coin pickup. The
 * fixture makes a run with a fixed tuning, a floor, a recording camera and an animated player,
 * then lets the run start before a test acts. Tests step frames by hand and compare the player's
 * vertical speed and position with the tuning. Some results are checked on the shared run
 * attributes or the camera, since the player reports bumps and death through the run controller.
 */
#include "world/PlayerScript.h"

#include "world/support/ItemFixture.h"

#include "platform/engine/Animator.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"

#include <gtest/gtest.h>

namespace {

using Engine::Input;
using Engine::KeyCode;
using Lane = PlayerScript::Lane;
using Swipe = PlayerScript::SwipeDirection;

class PlayerScriptTest : public RunTestSupport::RunTest {
protected:
    void SetUp() override
    {
        Input::Reset();
        GameAttribute::Tuning tuning;
        // Start and top speed are equal, so the run stays at 10 units a second and distances can
        // be worked out from time.
        tuning.PlayerInitialSpeed = 10.0f;
        tuning.MaxSpeed = 10.0f;
        tuning.MaxDistanceForSpeedChange = 1e9f;
        // A plain jump lasts 2 * 12 / 30 = 0.8 s, and each frame takes 30 / 60 = 0.5 off the
        // vertical speed. The waits and the 0.5 terms in the tests rest on these two values.
        tuning.JumpAmount = 12.0f;
        tuning.gravity = 30.0f;
        MakeRun(tuning);
        camera = Engine::GameObject::Create("Camera")->AddComponent<WorldTestSupport::FakeCamera>();
        auto* ground = Engine::GameObject::Create("Ground");
        // Half of the one-unit thickness brings the floor's top to exactly y = 0.
        ground->transform().SetPosition({0.0f, -0.5f, 500.0f});
        ground->AddComponent<Engine::BoxCollider>()->size = {40.0f, 1.0f, 1200.0f};

        body = Engine::GameObject::Create("Player");
        body->SetTag("Player");
        auto* capsule = body->AddComponent<Engine::CharacterController>();
        capsule->center = {0.0f, 1.0f, 0.0f};
        animator = body->AddComponent<Engine::Animator>();
        ASSERT_TRUE(animator->LoadController("EarlierRunner"));
        player = body->AddComponent<PlayerScript>();
        attributes->isPlaying = true;
        Seconds(0.4f);  // the first steps come 0.2 s in
    }
    void TearDown() override { Input::Reset(); }

    // Runs the frame that sees the key go down; the release is only seen in the next frame the
    // caller runs. Two presses of the same key need a frame between them.
    void Press(KeyCode key)
    {
        Input::FeedKey(key, true);
        Frames(1);
        Input::FeedKey(key, false);
    }
    float X() const { return body->transform().position().x; }
    bool InState(const char* state) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }

    WorldTestSupport::FakeCamera* camera = nullptr;
    Engine::GameObject* body = nullptr;
    Engine::Animator* animator = nullptr;
    PlayerScript* player = nullptr;
};

}  // namespace

TEST(PlayerScriptSwipeTest, ADragNamesTheAxisItIsWithinHalfAUnitOf)
{
    struct Case {
        Engine::Vector3 drag;
        Swipe swipe;
    };
    // The table fits a drag scaled to length one that strays less than 0.5 from an axis: (30, 10)
    // becomes about (0.95, 0.32) and is Right, while (-3, 2) becomes about (-0.83, 0.55) and is
    // nothing. A drag of zero length must also give Null.
    for (const Case c : {Case{{0, 1, 0}, Swipe::Up}, Case{{0.4f, -1, 0}, Swipe::Down}, Case{{30, 10, 0}, Swipe::Right},
                         Case{{-5, 0, 0}, Swipe::Left}, Case{{1, 1, 0}, Swipe::Null}, Case{{-3, 2, 0}, Swipe::Null},
                         Case{{0, 0, 0}, Swipe::Null}}) {
        const Engine::Vector3 start{100, 200, 0};
        EXPECT_EQ(PlayerScript::Classify(start, start + c.drag), c.swipe) << c.drag.x << ", " << c.drag.y;
    }
}

TEST_F(PlayerScriptTest, ArrowsChangeOneLaneAPressAndTheRightLaneCentreIsShortOfFour)
{
    struct Step {
        KeyCode key;
        Lane lane;
        float x;
    };
    // Each step starts from the lane the last one left, so the repeated keys check that the outer
    // lanes hold. The 0.02 tolerance is tight enough to tell 3.8 from 4.
    for (const Step s : {Step{KeyCode::LeftArrow, Lane::Left, -4.0f}, Step{KeyCode::LeftArrow, Lane::Left, -4.0f},
                         Step{KeyCode::RightArrow, Lane::Middle, 0.0f}, Step{KeyCode::RightArrow, Lane::Right, 3.8f},
                         Step{KeyCode::RightArrow, Lane::Right, 3.8f}}) {
        Press(s.key);
        EXPECT_EQ(player->PlayerLane, s.lane);
        Seconds(1.0f);
        EXPECT_NEAR(X(), s.x, 0.02f);
    }
}

TEST_F(PlayerScriptTest, AHeldArrowActsOnce)
{
    Input::FeedKey(KeyCode::LeftArrow, true);
    Seconds(1.0f);
    EXPECT_EQ(player->PlayerLane, Lane::Left);
    Input::FeedKey(KeyCode::LeftArrow, false);
    // The new key goes down in the same frame as the old one is released, and must still count as
    // one fresh press.
    Input::FeedKey(KeyCode::RightArrow, true);
    Seconds(1.0f);
    EXPECT_EQ(player->PlayerLane, Lane::Middle) << "not on to the right lane";
}

TEST_F(PlayerScriptTest, ASecondJumpNeedsTheDoubleJumpAndComesOncePerJump)
{
    for (const bool doubleJump : {false, true}) {
        attributes->isDoubleJumpOn = doubleJump;
        Press(KeyCode::UpArrow);
        EXPECT_TRUE(player->isJumping);
        Seconds(0.15f);
        for (int second = 0; second < 2; ++second) {
            const float before = player->VerticalMoveDirectionVector.y;
            Press(KeyCode::UpArrow);
            // Adds back the 0.5 that gravity took in the press frame, leaving only what the jump
            // gave: 1.15 * 12 = 13.8 on top of the current speed, or 0 if it was refused.
            const float gain = player->VerticalMoveDirectionVector.y - before + 30.0f / 60.0f;
            EXPECT_NEAR(gain, doubleJump && second == 0 ? 1.15f * 12.0f : 0.0f, 1e-3f) << doubleJump << second;
            // Lets the release be seen, so that the next press is refused by the jump rule and not
            // taken for a held key.
            Frames(1);
        }
        // A double jump stays up for roughly 1.5 s, so 2 s sees it land before the next round.
        Seconds(2.0f);
        EXPECT_FALSE(player->isJumping) << "landed";
    }
}

TEST_F(PlayerScriptTest, ALaneChangeInTheAirHasNoSideStepAndADownSwipeRollsAndSlams)
{
    Press(KeyCode::LeftArrow);
    Frames(1);
    EXPECT_TRUE(InState("MoveLeft")) << "on the ground";
    // The lane must be reached and the side step over, or the later check for MoveRight would not
    // start from a settled runner.
    Seconds(1.0f);
    Press(KeyCode::UpArrow);
    Seconds(0.1f);
    Press(KeyCode::RightArrow);
    Frames(1);
    EXPECT_EQ(player->PlayerLane, Lane::Middle);
    EXPECT_FALSE(InState("MoveRight"));

    const float rising = player->VerticalMoveDirectionVector.y;
    Press(KeyCode::DownArrow);
    // The slam is added to the current speed rather than replacing it: three jump amounts down,
    // 36, plus one frame of gravity.
    EXPECT_NEAR(player->VerticalMoveDirectionVector.y - rising, -3.0f * 12.0f - 0.5f, 1e-3f);
    Frames(1);
    EXPECT_TRUE(player->isRolling);
    Seconds(1.2f);
    EXPECT_FALSE(player->isRolling) << "past 95 % of the roll";
}

TEST_F(PlayerScriptTest, ASideBumpSendsTheRunnerBackReportsItAndLocksInputUntilTheLaneIsReached)
{
    auto* wall = Engine::GameObject::Create("Wall");
    // The wall's near face is at x = -2.5, between the middle lane and the left one at -4, so the
    // move is always cut short.
    wall->transform().SetPosition({-3.0f, 1.0f, 500.0f});
    wall->AddComponent<Engine::BoxCollider>()->size = {1.0f, 2.0f, 1000.0f};
    Press(KeyCode::LeftArrow);
    // Stops in the very frame of the bump, because the lock ends as soon as the runner is back and
    // the next checks need it still on.
    for (int i = 0; i < 30 && !player->IsCollidingSides; ++i) {
        Frames(1);
    }
    ASSERT_TRUE(player->IsCollidingSides);
    EXPECT_EQ(player->PlayerLane, Lane::Middle);
    // Exactly one entry: a bump reported again on later frames would show up here as more shakes.
    EXPECT_EQ(camera->shakes, (std::vector<bool>{false})) << "through the run controller";
    Press(KeyCode::RightArrow);
    EXPECT_EQ(player->PlayerLane, Lane::Middle) << "no input under the lock";
    Seconds(0.3f);
    EXPECT_NEAR(X(), 0.0f, 0.3f);
    EXPECT_FALSE(player->IsCollidingSides) << "reaching the middle ends the lock early";
    EXPECT_LT(player->InputDelayTimer, 1.0f);
}

TEST_F(PlayerScriptTest, DeathKnocksTheBodyBackAndTheRunIsResetASecondAfter)
{
    const float z = body->transform().position().z;
    attributes->PlayerLife = 0;
    Frames(2);
    EXPECT_EQ(attributes->GameResult, GameAttribute::Result::Lose);
    EXPECT_TRUE(animator->GetBool("Dead"));
    EXPECT_FALSE(body->GetComponent<Engine::CharacterController>()->detectCollisions);
    // With the two frames above, about 0.93 s have passed since death, so the result must still
    // stand; the 0.2 s below takes it past one second.
    Seconds(0.9f);
    EXPECT_LT(body->transform().position().z, z);
    EXPECT_EQ(attributes->GameResult, GameAttribute::Result::Lose);
    Seconds(0.2f);
    EXPECT_EQ(attributes->GameResult, GameAttribute::Result::Null) << "the run controller reset the run";
}

TEST_F(PlayerScriptTest, ATouchSwipesOnceWithTheKeyboardOff)
{
    player->AllowKeyboardInput = false;
    Input::FeedTouch(0, Engine::TouchPhase::Began, {300.0f, 300.0f});
    Frames(1);
    // Forty pixels straight up is an upward swipe, so the runner jumps.
    Input::FeedTouch(0, Engine::TouchPhase::Moved, {300.0f, 340.0f});
    Frames(1);
    EXPECT_TRUE(player->isJumping);
    int takeOffs = 0;
    // Two seconds are well over the 0.8 s of a jump, so a held finger that swiped again on landing
    // would be caught. A take-off leaves a speed of about 11.5 after gravity, above the limit of
    // 10.
    for (int i = 0; i < 120; ++i) {
        const float before = player->VerticalMoveDirectionVector.y;
        Frames(1);  // the finger stays down without moving
        // A take-off gives nearly the whole jump speed at once; a landing only stops the fall.
        const float now = player->VerticalMoveDirectionVector.y;
        takeOffs += now > 10.0f && now > before ? 1 : 0;
    }
    EXPECT_EQ(takeOffs, 0) << "a finger held still jumps no more";
    Input::FeedTouch(0, Engine::TouchPhase::Ended, {300.0f, 340.0f});
    Seconds(1.5f);
    EXPECT_FALSE(player->isJumping) << "nor once lifted";
    EXPECT_TRUE(body->GetComponent<Engine::CharacterController>()->isGrounded());
}

TEST_F(PlayerScriptTest, AResetStartsOneMovementAtTheStartPosition)
{
    player->Reset();
    // The second call must replace the movement the first one started. Two running side by side
    // would cover 20 units in the second measured below, not 10.
    player->Reset();
    const float z = body->transform().position().z;
    // The tolerance leaves room for one step of 10 / 60, about 0.17.
    EXPECT_NEAR(z, manager->PlayerStartPosition.z, 0.2f) << "placed, then the first step at once";
    Seconds(1.0f);
    EXPECT_NEAR(body->transform().position().z - z, 10.0f, 0.3f) << "one step a frame at the run's speed";
}

TEST_F(PlayerScriptTest, ACoinPulledByTheMagnetStopsWhereItIsAndCountsOnTouch)
{
    const auto coinAt = [](float z, const char* tag) {
        Engine::GameObject* go = Engine::GameObject::Create("Coin");
        go->SetTag(tag);
        go->transform().SetPosition({0.0f, 1.0f, z});
        auto* box = go->AddComponent<Engine::BoxCollider>();
        box->isTrigger = true;
        auto* coin = go->AddComponent<ItemScript>();
        coin->itemType = TrackItem::ItemType::Coin;
        coin->isItemActive = true;
        return coin;
    };
    const float z = body->transform().position().z;
    ItemScript* pulled = coinAt(z + 3.0f, "Item");
    // Same place and same flags as the other coin, so the tag is the only difference between them.
    ItemScript* untagged = coinAt(z + 3.0f, "Untagged");
    Frames(1);
    pulled->canBePicked = untagged->canBePicked = true;
    pulled->useAbsorb = untagged->useAbsorb = true;
    // The runner covers 6 units in this time, twice the distance to the coins, so it reaches them
    // with or without the pull.
    Seconds(0.6f);
    EXPECT_FALSE(pulled->useAbsorb) << "the pull ends at the touch";
    // The total is one coin's worth, so the untagged coin added nothing.
    EXPECT_FLOAT_EQ(attributes->coin, pulled->ScoreAddAmount * attributes->CoinMultiplyValue);
    EXPECT_TRUE(untagged->useAbsorb) << "only items tagged as such are handed over";
}
