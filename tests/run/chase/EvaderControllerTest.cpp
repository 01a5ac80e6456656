/*
 * Runs an evader along a long flat floor ahead of a player that the tests place by hand, and
 * checks how it keeps its distance. The gap between the two drives most of it: the evader runs on
 * until the gap is large, waits, and sets off again when the player comes close. A catch mission
 * adds a count of waits, and the second one makes the evader slow enough to be hit. Its speed is a
 * factor times PlayerSpeed, so the tests set that value as well as the positions. Obstacles are
 * real colliders, which its probes have to find.
 */
#include "run/chase/EvaderController.h"

#include "run/support/RunFixture.h"

#include "platform/engine/Collider.h"
#include "platform/engine/Physics.h"
#include "platform/engine/RandomStreams.h"
#include "run/track/TrackItem.h"

#include <cmath>

using Engine::GameObject;
using Engine::Vector3;
using Type = TrackItem::ItemType;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kIgnoreRaycast = 2;

struct TestItem : TrackItem {
    // The same height as the boxes that the obstacle test builds, which reach from y 0 to 1.2.
    TestItem() { DistanceY = 1.2f; }
};

// Counts the calls that clear the floors, so a test can tell that it happened, and that it
// happened once.
class RecordingTrack : public RunTestSupport::FakeTrack {
public:
    void ClearFloorsAfterHorizon() override { clears += 1; }
    int clears = 0;
};

class EvaderControllerTest : public RunTestSupport::RunTest {
protected:
    void SetUp() override
    {
        MakeRun();
        track = GameObject::Create("Track")->AddComponent<RecordingTrack>();
        GameObject* floor = GameObject::Create("Floor");
        // The box is one unit high and centred at -0.5, which puts its top at y 0. The capsule,
        // two high with its centre at 1, stands exactly on it.
        floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor->AddComponent<Engine::BoxCollider>()->size = {14.0f, 1.0f, 4000.0f};
        player = GameObject::Create("Player");
        player->AddComponent<RunTestSupport::FakePlayer>();

        GameObject* obj = GameObject::Create("Evader");
        obj->SetLayer(kIgnoreRaycast);  // its own probes must not see its body
        auto* capsule = obj->AddComponent<Engine::CapsuleCollider>();
        capsule->center = {0.0f, 1.0f, 0.0f};
        capsule->height = 2.0f;
        capsule->radius = 0.5f;
        evader = obj->AddComponent<EvaderController>();
        Frames(1);
        manager->m_GameState = GameState::GamePlay;
        attributes->PlayerSpeed = 20.0f;
        attributes->shouldCatchDerrin = false;
        evader->StartGame();
    }

    // Positive while the evader is ahead of the player.
    float Gap() const { return evader->transform().position().z - player->transform().position().z; }
    // Measured from where the evader is now. At full speed it gains 20 * 1.5 / 60 = 0.5 units in
    // the next frame, which matters when a test sits close to a limit.
    void PlayerAt(float gap)
    {
        player->transform().SetPosition({0.0f, 0.0f, evader->transform().position().z - gap});
    }
    // Steps until the evader waits, the player standing still.
    void RunToWait()
    {
        // From a gap of 0, 90 units at 30 a second take about 180 frames, so the limit of 600 is
        // reached only if the wait never comes. The speed is set again before each frame to hold
        // that pace.
        for (int i = 0; i < 600 && !evader->isWaiting; ++i) {
            attributes->PlayerSpeed = 20.0f;
            Frames(1, kDt);
        }
        ASSERT_TRUE(evader->isWaiting);
    }

    RecordingTrack* track = nullptr;
    GameObject* player = nullptr;
    EvaderController* evader = nullptr;
};

}  // namespace

TEST_F(EvaderControllerTest, RunsOneAndAHalfTimesThePlayersSpeedOnTheGround)
{
    EXPECT_EQ(RunLinks::evader.get(), evader);
    const float z0 = evader->transform().position().z;
    Frames(30, kDt);
    attributes->PlayerSpeed = 20.0f;
    // Half a second at 20 * 1.5 is 15 units, with a tenth of that allowed either way.
    EXPECT_NEAR(evader->transform().position().z - z0, 0.5f * 20.0f * 1.5f, 1.5f);
    EXPECT_NEAR(evader->transform().position().y, 0.0f, 0.01f);
    EXPECT_FALSE(evader->isJumping);
}

TEST_F(EvaderControllerTest, StartsWaitingAtAGapOfNinetyAndTurnsRound)
{
    PlayerAt(89.9f);
    // With speed 0 the evader adds nothing to the gap. At 20 it would gain half a unit in this
    // frame, pass 90 and start to wait.
    attributes->PlayerSpeed = 0.0f;
    Frames(1, kDt);
    EXPECT_FALSE(evader->isWaiting);
    attributes->PlayerSpeed = 20.0f;
    RunToWait();
    EXPECT_GE(Gap(), 90.0f);
    // The turn is part of the wait, and setting off again brings the yaw back to 0.
    EXPECT_NEAR(evader->transform().localEulerAngles().y, 120.0f, 0.01f);
    const float z = evader->transform().position().z;
    Frames(30, kDt);
    EXPECT_FLOAT_EQ(evader->transform().position().z, z) << "a waiting evader stands still";
    EXPECT_EQ(evader->numTimesWaited, 0) << "only catch missions count waits";
}

TEST_F(EvaderControllerTest, ResumesWhenThePlayerClosesInToTheMissionsGap)
{
    struct Case {
        bool catchMission;
        float stillWaiting;
        float resumes;
    };
    // The limits are 50 on an ordinary mission and 30 on a catch mission. A gap of exactly 50
    // still waits, so the evader resumes only below the limit.
    for (const Case& c : {Case{false, 50.0f, 49.9f}, Case{true, 30.5f, 29.9f}}) {
        SCOPED_TRACE(c.catchMission);
        evader->ResetValues(false);
        evader->StartGame();
        attributes->shouldCatchDerrin = c.catchMission;
        player->transform().SetPosition({0.0f, 0.0f, 0.0f});
        RunToWait();
        if (c.catchMission) {
            // This gap would end the wait on an ordinary mission, so it shows that the catch
            // mission uses its own limit.
            PlayerAt(49.9f);
            Frames(1, kDt);
            EXPECT_TRUE(evader->isWaiting) << "a catch mission waits down to 30";
        }
        PlayerAt(c.stillWaiting);
        Frames(1, kDt);
        EXPECT_TRUE(evader->isWaiting);
        PlayerAt(c.resumes);
        Frames(1, kDt);
        EXPECT_FALSE(evader->isWaiting);
        EXPECT_NEAR(evader->transform().localEulerAngles().y, 0.0f, 0.01f);
        const float z = evader->transform().position().z;
        Frames(2, kDt);
        EXPECT_GT(evader->transform().position().z, z);
    }
}

// The first wait leaves the factor at 1.5. When the second one ends, the evader can be hit and the
// floors have been cleared once. At a factor of 0.5 it runs at half the player's speed, so the
// player gains on it.
TEST_F(EvaderControllerTest, OnACatchMissionTheSecondWaitSlowsItDownToBeHit)
{
    attributes->shouldCatchDerrin = true;
    RunToWait();
    PlayerAt(29.0f);
    Frames(1, kDt);
    EXPECT_FLOAT_EQ(evader->actualSpeedFactor, 1.5f) << "the first wait changes nothing";
    EXPECT_FALSE(attributes->canHitDerrin);
    RunToWait();
    EXPECT_EQ(evader->numTimesWaited, 2);
    PlayerAt(29.0f);
    Frames(1, kDt);
    EXPECT_TRUE(attributes->canHitDerrin);
    EXPECT_EQ(track->clears, 1);
    EXPECT_FALSE(evader->isWaiting);
    // From the start of the second wait it falls to 0.5 in two seconds.
    for (int i = 0; i < 130; ++i) {
        PlayerAt(20.0f);
        Frames(1, kDt);
    }
    EXPECT_FLOAT_EQ(evader->actualSpeedFactor, 0.5f);
    PlayerAt(3.0f);
    Frames(1, kDt);
    EXPECT_FLOAT_EQ(evader->actualSpeedFactor, 1.0f) << "within reach it keeps the player's speed";
}

TEST_F(EvaderControllerTest, ItDoesNotWaitInTheMiddleOfAJump)
{
    Frames(1, kDt);  // a jump needs time since the last landing
    // On the ground a gap of 95 would start a wait. Speed 0 holds it there, so the jump is what
    // prevents the wait.
    PlayerAt(95.0f);
    evader->Jump(false);
    ASSERT_TRUE(evader->isJumping);
    attributes->PlayerSpeed = 0.0f;
    Frames(1, kDt);
    EXPECT_FALSE(evader->isWaiting);
}

TEST_F(EvaderControllerTest, AnObstacleAheadIsJumpedUnlessATrainStandsRightBehindIt)
{
    // The item's origin is at its near face, because the body is pushed back by half its depth.
    // The collider sits on a child, so code that hits it has to look to the parent for the
    // TrackItem.
    auto item = [](Type type, float z, float depth) {
        GameObject* go = GameObject::Create("Item");
        go->transform().SetPosition({0.0f, 0.0f, z});
        go->AddComponent<TestItem>()->itemType = type;
        GameObject* body = GameObject::Create("Body", &go->transform());
        body->transform().SetLocalPosition({0.0f, 0.6f, depth * 0.5f});
        body->AddComponent<Engine::BoxCollider>()->size = {1.5f, 1.2f, depth};
        return go;
    };
    Frames(1, kDt);  // a jump needs time since the last landing
    const float z = evader->transform().position().z;
    GameObject* obstacle = item(Type::Obstacle, z + 5.0f, 1.0f);
    // Called directly, so the result can be read at once without another frame moving the evader.
    evader->CheckObstacles();
    EXPECT_TRUE(evader->isJumping);
    EXPECT_FALSE(evader->isChangingLanes);

    evader->ResetValues(false);
    Engine::Destroy(obstacle);
    Frames(1, kDt);
    item(Type::Obstacle, z + 5.0f, 1.0f);
    // The obstacle ends at z + 6 and the train starts at z + 7, leaving one unit to land in.
    item(Type::StaticTrain, z + 7.0f, 10.0f);
    // A fixed seed makes the choice of side repeatable. The test accepts either one.
    Engine::RandomStreams::SetLaunchSeed(1);
    Frames(1, kDt);
    evader->CheckObstacles();
    EXPECT_FALSE(evader->isJumping);
    EXPECT_TRUE(evader->isChangingLanes) << "a blocked lane in the middle opens left or right";
}

TEST_F(EvaderControllerTest, ItsHeightNeverPassesTen)
{
    // Falling from 30 to 10 within a single frame would take 1200 units a second, so a pass means
    // the height was capped.
    evader->transform().SetPosition({0.0f, 30.0f, 0.0f});
    Frames(1, kDt);
    EXPECT_LE(evader->transform().localPosition().y, 10.0f);
}
