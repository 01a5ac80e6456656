/*
 * Steps the player controller through simulated frames and checks swipes, lanes, jumps, power-ups,
 * deaths and pickup contacts. The drag and touch classifiers are called directly with plain
 * vectors. The other tests use the fixture: they feed input or set fields, advance with Frames,
 * FramesUntil or Tap, then read the controller, the shared attributes and the host, which records
 * calls, sounds and statistics. Fed input takes effect only once a frame is stepped. Frame counts
 * are time at 60 per second, so Frames(30) is half a second.
 */
#include "run/player/PlayerControllerScript.h"

#include "run/player/TrackItemContact.h"
#include "run/support/PlayerFixture.h"

#include "framework/messaging/Messages.h"
#include "profile/Pickup.h"
#include "profile/ProfileServices.h"

#include <gtest/gtest.h>

#include <cmath>

using Engine::Input;
using Engine::KeyCode;
using Engine::Vector2;
using Engine::Vector3;
using TestSupport::PlayerTest;

namespace {

using Swipe = PlayerControllerScript::SwipeDirection;

// One row is a drag offset in pixels from the press point and the swipe it should give. Positive
// dy is upward.
struct DragCase {
    float dx;
    float dy;
    Swipe expected;
};

}  // namespace

TEST(PlayerSwipeTest, DragsAreClassifiedByThresholdAndAngle)
{
    // Two rules meet here. A drag counts once either axis exceeds 10 pixels, so (5, 20) passes on
    // dy alone. The angle then picks the band: (40, 20) is about 27 degrees and goes right, while
    // (-0.1, 11) is about 89.5 degrees and falls outside the left side's limit of 89.
    const DragCase cases[] = {
        {0.0f, 0.0f, Swipe::Null},
        {10.0f, 0.0f, Swipe::Null},     // the threshold itself is not crossed
        {-10.0f, 10.0f, Swipe::Null},
        {10.5f, 0.0f, Swipe::Right},
        {-10.5f, 0.0f, Swipe::Left},
        {11.0f, 11.0f, Swipe::Up},      // 45 degrees belongs to the vertical band
        {11.0f, -11.0f, Swipe::Down},
        {-11.0f, 11.0f, Swipe::Up},
        {-11.0f, -11.0f, Swipe::Down},
        {40.0f, 20.0f, Swipe::Right},
        {0.0f, 50.0f, Swipe::Null},     // dx exactly 0: neither side's row applies
        {0.0f, -50.0f, Swipe::Null},
        {5.0f, 20.0f, Swipe::Up},
        {-5.0f, 20.0f, Swipe::Up},
        {5.0f, -20.0f, Swipe::Down},
        {-5.0f, -20.0f, Swipe::Down},
        {-0.1f, 11.0f, Swipe::Null},    // steeper than 89 degrees to the left
        {0.1f, -11.0f, Swipe::Null},
        {0.1f, 11.0f, Swipe::Up},       // to the right, up to 90 is accepted
    };
    // The start is away from the origin, so a classifier that looked at the end point instead of
    // the difference would fail nearly every row.
    const Vector3 start{300.0f, 200.0f, 0.0f};
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerControllerScript::ClassifyDrag(start, start + Vector3{c.dx, c.dy, 0.0f}), c.expected)
            << "dx " << c.dx << " dy " << c.dy;
    }
}

// Touches have no 10 pixel threshold: an offset of (0.2, 1) is already a swipe up. In exchange the
// diagonals between the bands give nothing, where a drag at 45 degrees counts as vertical.
TEST(PlayerSwipeTest, TouchesAreClassifiedByDirectionBands)
{
    const Vector3 o{};
    EXPECT_EQ(PlayerControllerScript::ClassifyTouch(o, {0.2f, 1.0f, 0.0f}), Swipe::Up);
    EXPECT_EQ(PlayerControllerScript::ClassifyTouch(o, {0.0f, -3.0f, 0.0f}), Swipe::Down);
    EXPECT_EQ(PlayerControllerScript::ClassifyTouch(o, {5.0f, 1.0f, 0.0f}), Swipe::Right);
    EXPECT_EQ(PlayerControllerScript::ClassifyTouch(o, {-5.0f, -1.0f, 0.0f}), Swipe::Left);
    EXPECT_EQ(PlayerControllerScript::ClassifyTouch(o, {1.0f, 1.0f, 0.0f}), Swipe::Null);  // diagonal
    EXPECT_EQ(PlayerControllerScript::ClassifyTouch(o, o), Swipe::Null);
}

TEST_F(PlayerTest, OnePointerPressGivesOneSwipeWhateverFollows)
{
    Run();
    Input::FeedMousePosition({300.0f, 200.0f});
    Input::FeedMouseButton(0, true);
    Frames(1);
    Input::FeedMousePosition({305.0f, 205.0f});  // within 10 pixels: nothing yet
    Frames(1);
    EXPECT_EQ(player->PlayerSwipeDirection, Swipe::Null);

    // Now 30 pixels right and 2 up from the press at (300, 200), so the threshold is crossed on dx
    // and the angle is nearly flat.
    Input::FeedMousePosition({330.0f, 202.0f});
    Frames(1);
    EXPECT_EQ(player->PlayerSwipeDirection, Swipe::Right);
    EXPECT_EQ(player->PlayerLane, Lane::Right);

    // The same press dragged back across the screen: no second swipe.
    std::vector<Swipe> later;
    // Measured from the press point these are drags of 100 to 250 pixels to the left, each far
    // enough to swipe if the press had not been used up. The directions are collected per frame
    // because a swipe shows for one frame only.
    for (float x : {200.0f, 100.0f, 50.0f}) {
        Input::FeedMousePosition({x, 200.0f});
        Frames(1);
        later.push_back(player->PlayerSwipeDirection);
    }
    Input::FeedMouseButton(0, false);
    Frames(2);
    EXPECT_EQ(later, (std::vector<Swipe>{Swipe::Null, Swipe::Null, Swipe::Null}));
    EXPECT_EQ(player->PlayerLane, Lane::Right);
    // The statistic and the sound would also reveal a swipe that was made and then undone, which
    // the final lane alone would hide.
    EXPECT_EQ(host.stats.lane_change, 1);
    EXPECT_EQ(host.SoundCount("Lanes"), 1);
}

TEST_F(PlayerTest, AHeldKeyIsOneSwipeInTheFrameItGoesDown)
{
    Run();
    // Writing the lane directly moves the character without a swipe, so lane_change stays 0 and
    // the count of 2 at the end comes from the two key presses alone.
    player->PlayerLane = Lane::Right;
    Frames(30);  // settle into the right lane
    ASSERT_FLOAT_EQ(Position().x, 4.0f);

    Input::FeedKey(KeyCode::LeftArrow, true);
    Frames(1);
    EXPECT_EQ(player->PlayerSwipeDirection, Swipe::Left);
    Frames(1);
    EXPECT_EQ(player->PlayerSwipeDirection, Swipe::Null);
    // The key stays down for another full second. A check on the held state instead of the press
    // would swipe left again during this time.
    Frames(60);
    EXPECT_EQ(player->PlayerLane, Lane::Middle);  // a second swipe would have reached the left lane
    Input::FeedKey(KeyCode::LeftArrow, false);

    // The letter keys steer too.
    Tap(KeyCode::A);
    EXPECT_EQ(player->PlayerLane, Lane::Left);
    EXPECT_EQ(host.stats.lane_change, 2);
}

TEST_F(PlayerTest, ASideBumpSwallowsInputUntilItClears)
{
    Run();
    player->IsCollidingSides = true;
    // The period clears the bump at 2 seconds, so a timer starting at -10 needs 12 seconds to get
    // there, far longer than this test runs.
    player->InputDelayTimer = -10.0f;  // keep the period from clearing it here
    Input::FeedMousePosition({300.0f, 200.0f});
    Input::FeedMouseButton(0, true);
    Frames(1);
    player->IsCollidingSides = true;  // the lane centre clears it every frame
    Input::FeedMousePosition({360.0f, 200.0f});
    Frames(1);
    player->IsCollidingSides = true;
    // Two inputs are pending here, a 60 pixel drag to the right and a fresh key press. Neither may
    // move the lane while the bump flag is set.
    Tap(KeyCode::RightArrow);
    EXPECT_EQ(player->PlayerLane, Lane::Middle);

    // Still held when the bump is over: the press can still swipe.
    Frames(1);
    // The flag is not set again before this frame, so the pointer, still 60 pixels from where it
    // was pressed, is classified at last. Ignored input must therefore leave the press unused.
    EXPECT_EQ(player->PlayerLane, Lane::Right);
    Input::FeedMouseButton(0, false);
}

TEST_F(PlayerTest, ALaneChangeStartsNextFrameAndSnapsOnArrival)
{
    Run();
    Frames(5);
    Input::FeedKey(KeyCode::RightArrow, true);
    Frames(1);
    Input::FeedKey(KeyCode::RightArrow, false);
    EXPECT_EQ(player->PlayerLane, Lane::Right);
    EXPECT_FLOAT_EQ(Position().x, 0.0f);  // the change steers from the next frame
    EXPECT_FALSE(player->isSwitchingLanes);

    Frames(1);
    EXPECT_TRUE(player->isSwitchingLanes);
    EXPECT_GT(Position().x, 0.0f);

    // The condition doubles as a sampler and stores x each time it is evaluated. The last entry is
    // the snapped position and the one before it is the last position reached by moving.
    std::vector<float> xs;
    ASSERT_TRUE(FramesUntil(
        [&] {
            xs.push_back(Position().x);
            return !player->isSwitchingLanes;
        },
        2.0f));
    EXPECT_FLOAT_EQ(Position().x, 4.0f);
    ASSERT_GE(xs.size(), 2u);
    // The arrival band is 0.05 wide, so with the lane at 4 the character must have come to at
    // least 3.95 by itself. A snap from further away would be a visible jump.
    EXPECT_GE(xs[xs.size() - 2], 3.95f);  // reached the arrival band by moving, then snapped
    EXPECT_EQ(player->HorizontalMoveDirectionVector, Vector3::zero());

    // Toward the edge from a side lane: nothing at all.
    Tap(KeyCode::RightArrow);
    Frames(1);
    EXPECT_EQ(player->PlayerLane, Lane::Right);
    EXPECT_EQ(host.stats.lane_change, 1);
    EXPECT_EQ(host.SoundCount("Lanes"), 1);
}

// The reset comes before the fifth jump. With a surviving count the sixth jump is again a third
// one and gets 1.1; if Reset cleared the count, the sixth would be only the second jump and get 0.
TEST_F(PlayerTest, EveryThirdJumpHasTheSpecialValueAcrossResets)
{
    Engine::Animator* animator = AddHeroAnimator();
    Run();
    Frames(2);
    std::vector<float> values;
    for (int i = 0; i < 6; ++i) {
        if (i == 4) {
            player->Reset();  // the count survives a reset
            Run();
            Frames(2);
        }
        Tap(KeyCode::UpArrow);
        ASSERT_TRUE(player->isJumping) << "jump " << i;
        values.push_back(animator->GetFloat("JumpValue"));
        ASSERT_TRUE(FramesUntil([&] { return Grounded(); }, 3.0f));
        // The landing is noticed by position first. One more frame lets the controller see the
        // ground and drop its jumping state before the next jump is tapped.
        Frames(1);
        EXPECT_FALSE(player->isJumping);
    }
    EXPECT_EQ(values, (std::vector<float>{0.0f, 0.0f, 1.1f, 0.0f, 0.0f, 1.1f}));
    EXPECT_EQ(host.boardJumps, values);
    EXPECT_EQ(host.stats.jumps_in_run, 6);
    EXPECT_EQ(host.SoundCount("Jump"), 6);
}

TEST_F(PlayerTest, TheDoubleJumpAllowsOneAirJumpPerGroundJump)
{
    Run();
    Frames(2);
    const float dt = TestSupport::PlayerTest::kDt;
    const float amount = Attr().JumpAmount;

    // Without the power an air swipe up changes nothing.
    Tap(KeyCode::UpArrow);
    Frames(5);
    float before = player->VerticalMoveDirectionVector.y;
    Tap(KeyCode::UpArrow);
    // The tap costs one frame, so an ignored swipe still loses one step of gravity. Any other
    // difference would mean that the swipe had changed the speed.
    EXPECT_NEAR(player->VerticalMoveDirectionVector.y, before - Attr().gravity * dt, 1e-3f);
    ASSERT_TRUE(FramesUntil([&] { return Grounded(); }, 3.0f));
    Frames(1);

    // Thirty seconds outlast the whole test, so a refused jump below cannot be put down to the
    // power running out.
    player->StartDoubleJump(30.0f);
    Tap(KeyCode::UpArrow);
    EXPECT_TRUE(player->ShouldJumpAgain);
    Frames(5);
    Tap(KeyCode::UpArrow);
    // ShouldJumpAgain is the single air jump in hand: the ground jump grants it and the air jump
    // spends it.
    EXPECT_FALSE(player->ShouldJumpAgain);
    // The air jump sets the vertical speed to 1.15 times the jump amount instead of adding to it,
    // so the speed from before the tap does not appear here. The subtracted term is that frame's
    // gravity.
    EXPECT_NEAR(player->VerticalMoveDirectionVector.y, amount * 1.15f - Attr().gravity * dt, 1e-3f);
    Frames(2);
    before = player->VerticalMoveDirectionVector.y;
    Tap(KeyCode::UpArrow);  // a third jump is not allowed
    EXPECT_NEAR(player->VerticalMoveDirectionVector.y, before - Attr().gravity * dt, 1e-3f);
    ASSERT_TRUE(FramesUntil([&] { return Grounded(); }, 5.0f));
    Frames(1);

    // Landing gives the next ground jump its own air jump.
    Tap(KeyCode::UpArrow);
    EXPECT_TRUE(player->ShouldJumpAgain);
}

TEST_F(PlayerTest, ADownSwipeInTheAirRollsAndDives)
{
    AddHeroAnimator();
    Run();
    Frames(2);
    Tap(KeyCode::UpArrow);
    Frames(5);
    const float before = player->VerticalMoveDirectionVector.y;
    Tap(KeyCode::DownArrow);
    EXPECT_TRUE(player->isRolling);
    // Unlike the air jump, the dive is added to the current speed: three jump amounts downward,
    // plus the frame's gravity. It therefore still depends on how far the jump had got.
    EXPECT_NEAR(player->VerticalMoveDirectionVector.y,
                before - Attr().JumpAmount * 3.0f - Attr().gravity * TestSupport::PlayerTest::kDt, 1e-3f);
    EXPECT_EQ(host.stats.rolls_in_center_lane, 1);
    EXPECT_EQ(host.SoundCount("Roll"), 2);  // the roll and the dive
}

TEST_F(PlayerTest, TheSideBumpPeriodRunsFreely)
{
    Run();
    // Two seconds of frames clear the bump state on the period, whatever happens.
    Frames(90);  // 1.5 s
    const float timerBefore = player->InputDelayTimer;
    // Ninety frames have filled the timer to 1.5 of its 2 seconds, although nothing has been
    // bumped yet. The next clearing is thus half a second away.
    EXPECT_NEAR(timerBefore, 1.5f, 0.05f);

    // A wall between the middle and the right lane.
    auto* wall = Engine::GameObject::Create("wall");
    // The lanes lie at x 0 and 4, and the wall stands at 2.5 between them. Its length of 2000
    // around z 900 keeps it beside the character however far the run has come.
    wall->transform().SetPosition({2.5f, 1.0f, 900.0f});
    wall->AddComponent<Engine::BoxCollider>()->size = {1.0f, 6.0f, 2000.0f};
    Tap(KeyCode::RightArrow);
    ASSERT_TRUE(FramesUntil([&] { return host.Count("ShakeCamera") > 0; }, 1.0f));
    // Either outcome is accepted because the lane centre clears the bump flag too, so it may
    // already be off. The next check demands the middle lane in both cases.
    EXPECT_TRUE(player->IsCollidingSides || player->PlayerLane == Lane::Middle);
    EXPECT_EQ(player->PlayerLane, Lane::Middle);
    EXPECT_EQ(host.Count("DizzyOn"), 1);
    EXPECT_EQ(host.SoundCount("Thud"), 1);
    EXPECT_GT(player->InputDelayTimer, timerBefore);  // a bump does not restart the period

    // The period clears at 2 s after the run started, not 2 s after the bump.
    const int offBefore = host.Count("DizzyOff");
    ASSERT_TRUE(FramesUntil([&] { return host.Count("DizzyOff") > offBefore; }, 1.0f));
    EXPECT_NEAR(player->runTime, 2.0f, 0.05f);
    EXPECT_FALSE(player->IsCollidingSides);
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    // Still one shake: the character slid back to the middle without touching the wall a second
    // time.
    EXPECT_EQ(host.Count("ShakeCamera"), 1);
}

// Zero life is resolved in a fixed order: the board, the tutorial, another team member, then the
// loss. Each of the first rows leaves the later conditions set, so it passes only if the earlier
// case wins. A loss needs a moving obstacle or a building edge, and a result that is already set
// is not overwritten.
TEST_F(PlayerTest, TheLifeCheckTakesTheFirstMatchingCase)
{
    struct Case {
        const char* name;
        bool board;
        bool tutorial;
        int characterLife;
        bool moving;
        bool building;
        GameAttribute::Result result;
        const char* expectedCall;  // null: nothing is asked
        bool loses;
    };
    const Case cases[] = {
        {"board first", true, true, 1, true, false, GameAttribute::Result::Null, "SaveOnBoardActive", false},
        {"then the tutorial", false, true, 1, true, false, GameAttribute::Result::Null, "RestartTutorial", false},
        {"then the team", false, false, 1, true, false, GameAttribute::Result::Null, "ShowNextCharacter", false},
        {"a moving obstacle", false, false, 0, true, false, GameAttribute::Result::Null, nullptr, true},
        {"a building edge", false, false, 0, false, true, GameAttribute::Result::Null, nullptr, true},
        {"an ordinary obstacle", false, false, 0, false, false, GameAttribute::Result::Null, nullptr, false},
        {"a result already", false, false, 0, true, false, GameAttribute::Result::Win, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.calls.clear();
        player->Reset();
        // The rows share one player and one set of attributes, so flags left by the row before
        // must be cleared ahead of the new run.
        Attr().isBoardOn = Attr().IsHitByMovingObstacle = Attr().HitBuildingEdge = false;
        Run();
        // The life is taken only after Run, and the rest of the row is filled in before a frame is
        // stepped, so the check sees the complete case at once.
        Attr().PlayerLife = 0;
        Attr().isBoardOn = c.board;
        PlayerProfile::SetShouldShowTutorial(c.tutorial);
        Attr().CharacterLife = c.characterLife;
        Attr().IsHitByMovingObstacle = c.moving;
        Attr().HitBuildingEdge = c.building;
        Attr().GameResult = c.result;
        Frames(1);
        for (const char* call : {"SaveOnBoardActive", "RestartTutorial", "ShowNextCharacter"}) {
            // The null test comes first because comparing a string with a null pointer is
            // undefined. Rows without an expected call require a count of 0 for all three names.
            EXPECT_EQ(host.Count(call), c.expectedCall && std::string(call) == c.expectedCall ? 1 : 0) << call;
        }
        EXPECT_EQ(Attr().GameResult == GameAttribute::Result::Lose, c.loses);
        // A loss stops the controller's fixed update. In the other rows it must go on, whichever
        // screen was asked for.
        EXPECT_EQ(player->m_fixedUpdate, !c.loses);
        if (c.loses) {
            EXPECT_FALSE(Attr().IsHitByMovingObstacle);
        }
    }
    PlayerProfile::SetShouldShowTutorial(false);
}

TEST_F(PlayerTest, TheKnockBackEndsInTheGameOver)
{
    AddHeroAnimator();
    host.startPosition = {0.0f, 0.0f, 0.0f};
    Run();
    Frames(60);
    Attr().PlayerLife = 0;
    Attr().CharacterLife = 0;
    Attr().IsHitByMovingObstacle = true;
    // Set by hand so that the false below shows that the death itself released the camera.
    host.cameraFollows = true;
    const float zDeath = Position().z;
    Frames(1);
    // Half a unit of tolerance covers the distance run in the frame that detects the death.
    EXPECT_NEAR(player->LastPlayerPosition.z, zDeath, 0.5f);
    EXPECT_FALSE(host.cameraFollows);
    EXPECT_TRUE(player->playerAnimator->GetBool("Dead"));
    ASSERT_TRUE(FramesUntil([&] { return host.Count("ShowGameOver") > 0; }, 10.0f));
    EXPECT_EQ(Position(), host.startPosition);
    // Sixty frames were run before the death, so the time is 1 second. The knock-back that follows
    // takes longer but must not be added to it.
    EXPECT_NEAR(host.stats.run_end_time, 1.0f, 0.05f);
    // Two more seconds show that the end of the knock-back fires once and does not repeat each
    // frame.
    Frames(120);
    EXPECT_EQ(host.Count("ShowGameOver"), 1);
}

// A building edge leads to a different end than a moving obstacle: the revival offer and the
// summary appear, and the plain game over is not shown.
TEST_F(PlayerTest, TheFallEndsInTheRevivalOffer)
{
    host.startPosition = {0.0f, 0.0f, 0.0f};
    Run();
    Frames(30);
    Attr().PlayerLife = 0;
    Attr().CharacterLife = 0;
    Attr().HitBuildingEdge = true;
    Frames(1);
    ASSERT_TRUE(FramesUntil([&] { return host.Count("InterfaceShowGameOver") > 0; }, 10.0f));
    EXPECT_EQ(host.Count("ShowSaveMe"), 1);
    EXPECT_EQ(host.Count("ShowSumGUI"), 1);
    EXPECT_EQ(Position(), host.startPosition);
    EXPECT_EQ(host.Count("ShowGameOver"), 0);
}

TEST_F(PlayerTest, ACaughtCharacterInTheAirIsPutDownInItsLane)
{
    host.startPosition = {0.0f, 0.0f, 0.0f};
    Run();
    player->PlayerLane = Lane::Left;
    Frames(30);
    Tap(KeyCode::UpArrow);
    Frames(5);
    // Makes sure that the character really is in the air, as otherwise the height check after the
    // catch would prove nothing.
    ASSERT_GT(Position().y, 0.5f);
    player->ShowPlayerCaught();
    EXPECT_FALSE(player->isGroundedWhenCaught);
    EXPECT_FLOAT_EQ(Position().x, -4.0f);
    EXPECT_FLOAT_EQ(Position().y, 0.0f);
    // The remembered position is the corrected one on the ground, not the point in the air where
    // the catch happened.
    EXPECT_EQ(player->LastPlayerPosition, Position());
    EXPECT_EQ(host.Count("ShowSaveMe"), 1);
}

TEST_F(PlayerTest, ARevivedRunKeepsItsLaneAndStartsFromTheMiddle)
{
    Run();
    player->PlayerLane = Lane::Right;
    Frames(30);
    player->LastPlayerPosition = Position();
    player->ResumeGameAfterDeath(false);
    EXPECT_EQ(player->PlayerLane, Lane::Right);
    // The lane survives but x goes back to 0, so the character steers from the middle to its lane
    // again. Half a second is enough to reach 4.
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    EXPECT_TRUE(player->m_fixedUpdate);
    Frames(30);
    EXPECT_FLOAT_EQ(Position().x, 4.0f);
}

namespace {

// Stands in for a track item on a game object. It is a component and also implements the contact
// interface, and it counts its uses so that a test can tell one from none. By default it is an
// active obstacle.
class FakeItem : public Engine::Component, public TrackItemContact {
public:
    int kind = Obstacle;
    bool active = true;
    bool absorbing = false;
    int used = 0;
    int ItemKind() const override { return kind; }
    bool IsItemActive() const override { return active; }
    bool IsAbsorbing() const override { return absorbing; }
    void StopAbsorbing() override { absorbing = false; }
    void UseItem() override { ++used; }
};

}  // namespace

TEST_F(PlayerTest, OnlyActiveTaggedItemsActOnATriggerContact)
{
    struct Case {
        const char* tag;
        bool hasItem;
        bool active;
        int used;
    };
    // The first row meets every condition and each of the others breaks exactly one: inactive,
    // wrong tag, no item. The last row has nothing to count and only requires that the contact
    // passes without a crash.
    const Case cases[] = {{"Item", true, true, 1}, {"Item", true, false, 0}, {"Untagged", true, true, 0},
                          {"Item", false, true, 0}};
    for (const Case& c : cases) {
        auto* go = Engine::GameObject::Create("coin");
        go->SetTag(c.tag);
        auto* collider = go->AddComponent<Engine::SphereCollider>();
        collider->isTrigger = true;
        FakeItem* item = c.hasItem ? go->AddComponent<FakeItem>() : nullptr;
        if (item) {
            item->active = c.active;
            item->absorbing = true;
        }
        player->OnTriggerEnter(*collider);
        if (item) {
            EXPECT_EQ(item->used, c.used) << c.tag << " " << c.active;
            EXPECT_EQ(item->absorbing, c.used == 0);  // a pull ends where the item is used
        }
    }
}

TEST_F(PlayerTest, RunningIntoABuildingMarksThePlayer)
{
    // Each call builds a new item, so the returned count belongs to that single contact.
    const auto touch = [this](int kind) {
        auto* go = Engine::GameObject::Create("item");
        go->SetTag("Item");
        auto* collider = go->AddComponent<Engine::SphereCollider>();
        collider->isTrigger = true;
        FakeItem* item = go->AddComponent<FakeItem>();
        item->kind = kind;
        player->OnTriggerEnter(*collider);
        return item->used;
    };
    EXPECT_EQ(touch(TrackItemContact::Obstacle), 1);
    EXPECT_FALSE(player->didHitBuilding);
    EXPECT_EQ(touch(TrackItemContact::Building), 1);
    EXPECT_TRUE(player->didHitBuilding);
    // The mark stays once set: a later obstacle is used as usual but does not clear it.
    EXPECT_EQ(touch(TrackItemContact::Obstacle), 1);
    EXPECT_TRUE(player->didHitBuilding);
}

TEST_F(PlayerTest, AStackedMagnetExtendsTheOneCountdown)
{
    auto* magnet = Engine::GameObject::Create("Magnet");
    player->Magnet = magnet;
    player->StartMagnet(5.0f);
    EXPECT_TRUE(Attr().isMagnetOn);
    EXPECT_TRUE(magnet->activeSelf());
    Frames(60);
    player->StartMagnet(5.0f);
    // One second has used up 1 of the first 5, and the second magnet adds its 5 to the remaining
    // 4. The total grows to 10, the sum of both durations.
    EXPECT_NEAR(player->MagnetTime, 9.0f, 0.05f);
    EXPECT_FLOAT_EQ(player->MagnetTotalTime, 10.0f);
    Frames(60);
    // Two countdowns on the same time would have taken 2 seconds off and left 7.
    EXPECT_NEAR(player->MagnetTime, 8.0f, 0.05f);  // one countdown, not two
    ASSERT_TRUE(FramesUntil([&] { return !Attr().isMagnetOn; }, 10.0f));
    EXPECT_NEAR(Engine::Time::time, 10.0f, 0.1f);
    EXPECT_FALSE(magnet->activeSelf());

    // A second double jump replaces the remaining time instead.
    player->StartDoubleJump(5.0f);
    Frames(60);
    player->StartDoubleJump(5.0f);
    // After one second 4 were left. Adding would give 9, but the new duration simply takes over.
    EXPECT_NEAR(player->DoubleJumpTime, 5.0f, 0.05f);
}

TEST_F(PlayerTest, ThePickupDurationsFollowTheUpgradeLevel)
{
    // Replaces the lookup of upgrade records. The suffix of the id is the level, and an id without
    // a duration here returns null, as for an upgrade that does not exist.
    ProfileServices::Get().upgradeConfigById = [](std::string_view id) -> ProfileServices::Record {
        const float seconds = id == "IGU-012-0" ? 10.0f : id == "IGU-012-1" ? 12.5f : 0.0f;
        if (seconds == 0.0f) {
            return nullptr;
        }
        return std::make_shared<Orvel::Core::BaseModel>(
            Orvel::Core::DocRef::Make(Engine::Json{{"id", std::string(id)}, {"use_duration", seconds}}));
    };
    EXPECT_FLOAT_EQ(PlayerControllerScript::UpgradeDuration(PickupType::Magnet), 10.0f);
    PlayerProfile::AddToUnlockedItems("IGU-012-1");
    // Unlocking the level 1 item moves the lookup from the record ending in 0 to the one ending in
    // 1, so the duration goes from 10 to 12.5.
    EXPECT_FLOAT_EQ(PlayerControllerScript::UpgradeDuration(PickupType::Magnet), 12.5f);
    EXPECT_EQ(PlayerControllerScript::UpgradeDuration("no-such-pickup"), 0.0f);
}

TEST_F(PlayerTest, TheBoardIsRefusedDuringAFlightAndItsCooldown)
{
    Run();
    player->StartJetPack(2.0f);
    player->StartJetPackCounter();
    EXPECT_TRUE(Attr().isJetPackOn);
    player->StartBoard(10.0f);
    // A refusal must leave no trace: no flags, no time and no sound.
    EXPECT_FALSE(Attr().isBoardOn);
    EXPECT_FALSE(Attr().isBoardStarted);
    EXPECT_EQ(player->BoardTime, 0.0f);
    EXPECT_EQ(host.SoundCount("Power"), 0);

    ASSERT_TRUE(FramesUntil([&] { return !Attr().isJetPackOn; }, 3.0f));
    player->StartBoard(1.0f);
    EXPECT_TRUE(Attr().isBoardOn);
    ASSERT_TRUE(FramesUntil([&] { return !Attr().isBoardOn; }, 2.0f));
    // isBoardOn covers the ride alone, while isBoardStarted lasts through the cooldown as well.
    // The second flag is what blocks the next start.
    EXPECT_TRUE(Attr().isBoardStarted);  // cooling down
    EXPECT_EQ(host.stats.boards_notcrashed_in_mission, 1);
    player->StartBoard(1.0f);
    EXPECT_FALSE(Attr().isBoardOn);

    // The cooldown is the board's recovery factor plus five seconds.
    ASSERT_TRUE(FramesUntil([&] { return !Attr().isBoardStarted; }, 7.0f));
    player->StartBoard(1.0f);
    EXPECT_TRUE(Attr().isBoardOn);
}

TEST_F(PlayerTest, ARideStartedBeforeAFlightWaitsForItsEnd)
{
    Run();
    player->StartBoard(1.0f);
    Frames(30);
    player->StartJetPack(1.0f);
    player->StartJetPackCounter();
    const float held = player->BoardTime;
    Frames(30);
    // Half of the ride's second is left when the flight begins. The value must stand still during
    // the flight, and the remainder runs down only afterwards.
    EXPECT_FLOAT_EQ(player->BoardTime, held);
    EXPECT_TRUE(Attr().isBoardOn);
    ASSERT_TRUE(FramesUntil([&] { return !Attr().isJetPackOn; }, 2.0f));
    EXPECT_TRUE(Attr().isBoardOn);
    ASSERT_TRUE(FramesUntil([&] { return !Attr().isBoardOn; }, 1.0f));
}

TEST_F(PlayerTest, AJetPackDuringAFlightExtendsIt)
{
    Run();
    player->StartJetPack(2.0f);
    player->StartJetPackCounter();
    Frames(60);
    // Set by hand as if the floor had already been cleared for the first flight. The extension
    // reaches further, so it must drop the flag again.
    player->didClearForJetPack = true;
    player->StartJetPack(2.0f);
    // One of the first 2 seconds is gone and 2 are added, which leaves 3. The distance below uses
    // the total of 4 instead, because it is measured from where the flight began.
    EXPECT_NEAR(player->JetPackTime, 3.0f, 0.05f);
    EXPECT_FLOAT_EQ(player->JetPackTotalTime, 4.0f);
    EXPECT_FLOAT_EQ(player->TotalJetPackDist, Attr().PlayerSpeed * 4.0f);
    EXPECT_FALSE(player->didClearForJetPack);
    EXPECT_EQ(host.Count("ClearFloorForJetPack"), 2);
    EXPECT_FLOAT_EQ(player->JetPackClearPosition(), player->StartZPosOnJetPack + 10.0f + player->TotalJetPackDist);
}

TEST_F(PlayerTest, AHeadStartAnnouncesItsEnd)
{
    Run();
    // Recording begins before the head start, so the single message expected at the end also
    // proves that its start publishes nothing on this topic.
    auto subscription = Record("//game");
    player->StartHeadStart(0.5f);
    EXPECT_TRUE(Attr().isHeadStartOn);
    ASSERT_TRUE(FramesUntil([&] { return !Attr().isJetPackOn; }, 2.0f));
    EXPECT_FALSE(Attr().isHeadStartOn);
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0].topic, Orvel::Messages::InGameHeadStartDone);
    EXPECT_TRUE(host.cameraFollows);
}

TEST_F(PlayerTest, TheRunStateReachesThePlayerThroughItsLink)
{
    ASSERT_NE(RunLinks::player.get(), nullptr);
    host.startPosition = {0.0f, 0.5f, 0.0f};
    Run();
    player->PlayerLane = Lane::Left;
    Frames(30);
    EXPECT_EQ(RunLinks::player->PlayerLane(), -1);

    // A board that absorbed a crash puts the character back where it was,
    // never below the start height, with the ride's cooldown ending in 5 s.
    Attr().isBoardStarted = true;
    RunLinks::player->SetLastPlayerPosition({-4.0f, 0.2f, 42.0f});
    Attr().ResetAfterSecondLife();
    // The height is the larger of 0.2 and the start height 0.5. The x and z values are taken over
    // unchanged.
    EXPECT_EQ(Position(), (Vector3{-4.0f, 0.5f, 42.0f}));
    EXPECT_TRUE(player->IsInvoking("StopBoardCoolDown"));
    ASSERT_TRUE(FramesUntil([&] { return !Attr().isBoardStarted; }, 6.0f));
    // Half a second from the 30 frames, 5 seconds of cooldown, and one frame in which the call
    // falls due.
    EXPECT_NEAR(Engine::Time::time, 0.5f + 1.0f / 60.0f + 5.0f, 0.05f);

    Engine::Destroy(avatar);
    // The link is read only after a frame has passed, once the destroyed avatar is really gone.
    Frames(1);
    EXPECT_EQ(RunLinks::player.get(), nullptr);
}

TEST_F(PlayerTest, TheTutorialLetsOnlyItsAwaitedSwipeThrough)
{
    PlayerProfile::SetShouldShowTutorial(true);
    Run();
    Frames(2);
    host.tutorialAction = "swipe-left";
    // Slow motion stands for the tutorial waiting on a swipe. A wrong swipe must leave it running,
    // and the awaited one brings time back to 1.
    Engine::Time::timeScale = 0.25f;
    Tap(KeyCode::RightArrow);
    EXPECT_EQ(player->PlayerLane, Lane::Middle);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale, 0.25f);
    Tap(KeyCode::LeftArrow);
    EXPECT_EQ(player->PlayerLane, Lane::Left);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale, 1.0f);

    // The awaited jump, swiped in the air, waits for the landing.
    host.tutorialAction = "";
    Tap(KeyCode::UpArrow);
    ASSERT_TRUE(player->isJumping);
    Frames(5);
    host.tutorialAction = "swipe-up";
    Tap(KeyCode::UpArrow);
    Frames(3);
    // A swipe normally lasts one frame. This one is still held after several, because the awaited
    // jump cannot start in the air, and it is cleared when the landing finally turns it into the
    // second jump.
    EXPECT_EQ(player->PlayerSwipeDirection, Swipe::Up);
    ASSERT_TRUE(FramesUntil([&] { return player->PlayerSwipeDirection == Swipe::Null; }, 3.0f));
    EXPECT_TRUE(player->isJumping);
    EXPECT_EQ(host.stats.jumps_in_run, 2);

    // Past z 500 the tutorial is done.
    avatar->transform().SetPosition({-4.0f, 0.0f, 501.0f});
    Frames(1);
    EXPECT_FALSE(PlayerProfile::ShouldShowTutorial());
    EXPECT_TRUE(PlayerProfile::HasDoneTutorial());
}

TEST_F(PlayerTest, TheRunSeesTheLaneChangeAndGroundThatTheChaserMirrors)
{
    AddHeroAnimator();
    Run();
    Frames(2);
    ASSERT_TRUE(RunLinks::player);
    EXPECT_TRUE(RunLinks::player->isGrounded());
    Tap(KeyCode::LeftArrow);
    EXPECT_TRUE(RunLinks::player->isMovingLeft());
    EXPECT_FALSE(RunLinks::player->isMovingRight());
    // The move to the left must be over first, otherwise the opposite swipe would be checked in
    // the middle of another lane change.
    ASSERT_TRUE(FramesUntil([&] { return !player->isMovingLeft(); }, 3.0f));
    Tap(KeyCode::RightArrow);
    EXPECT_TRUE(RunLinks::player->isMovingRight());
    EXPECT_FALSE(RunLinks::player->isMovingLeft());
}
