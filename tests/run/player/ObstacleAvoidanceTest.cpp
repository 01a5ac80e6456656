/*
 * Puts items and walls into three lanes around an avatar that stands still, asks ObstacleAvoidance
 * for one decision and compares the swipes it returns. Things ahead start at z 3, while things
 * beside the avatar reach from z -3 to 3 and so lie level with it at 0. No frames are stepped, so
 * each check depends only on the scene as placed, the lane passed in and the random draw for the
 * middle lane.
 */
#include "run/player/ObstacleAvoidance.h"

#include "platform/engine/Collider.h"
#include "platform/engine/RandomStreams.h"
#include "run/track/TrackItem.h"
#include "support/EngineFixture.h"

#include <functional>
#include <string>
#include <vector>

using Engine::GameObject;
using Engine::Vector3;
using Swipe = ObstacleAvoidance::Swipe;
using Type = TrackItem::ItemType;

namespace {

struct TestItem : TrackItem {};

// Lanes are numbered -1, 0 and 1, so lane + 1 is the index: lane -1 gives x = -4.
constexpr float kLaneX[3] = {-4.0f, 0.0f, 4.0f};

class ObstacleAvoidanceTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        avatar = GameObject::Create("Player");
        controller = avatar->AddComponent<Engine::CharacterController>();
        // With a height of 2 and its centre 1 up, the controller stands on the avatar's origin.
        controller->center = {0.0f, 1.0f, 0.0f};
        controller->radius = 0.5f;
        controller->height = 2.0f;
    }

public:
    // Public from here on because the case tables call Item and Wall through a reference to this
    // class, which protected access would not allow from inside a test's own class.
    void Place(int lane, float z = 0.0f)
    {
        avatar->transform().SetPosition({kLaneX[lane + 1], 0.0f, z});
    }

    // An item standing in a lane from its front z back over its length, its
    // collider on a child as the track's templates carry them.
    GameObject* Item(Type type, int lane, float z, float length = 1.0f, float top = 1.2f)
    {
        GameObject* go = GameObject::Create("Item");
        go->transform().SetPosition({kLaneX[lane + 1], 0.0f, z});
        auto* item = go->AddComponent<TestItem>();
        item->itemType = type;
        item->DistanceZ = length;
        item->DistanceY = top;
        GameObject* part = GameObject::Create("Body", &go->transform());
        // Moves the box by half its size, so that it stands on the ground and begins at the item's
        // z: z 3 with length 1 covers 3 to 4.
        part->transform().SetLocalPosition({0.0f, top * 0.5f, length * 0.5f});
        auto* box = part->AddComponent<Engine::BoxCollider>();
        box->size = {3.0f, top, length};
        // The items are triggers, so the probes have to report triggers as well as the solid boxes
        // that Wall makes.
        box->isTrigger = true;
        return go;
    }

    // Something solid that is no item (a wall, a building) in a lane.
    void Wall(int lane, float z, float length)
    {
        GameObject* go = GameObject::Create("Wall");
        go->transform().SetPosition({kLaneX[lane + 1], 1.5f, z + length * 0.5f});
        go->AddComponent<Engine::BoxCollider>()->size = {3.0f, 3.0f, length};
    }

    std::vector<Swipe> Step(int lane, bool switching = false)
    {
        // Brings the colliders to where the test has just put their objects; no frame runs in
        // between that could do it, and the probes would work with old places.
        Engine::Physics::SyncTransforms();
        return ObstacleAvoidance::CheckObstacles(avatar->transform(), controller, switching, lane).swipes;
    }

    GameObject* avatar = nullptr;
    Engine::CharacterController* controller = nullptr;
};

}  // namespace

TEST_F(ObstacleAvoidanceTest, ProbesFromTheFrontOfTheController)
{
    avatar->transform().SetPosition({4.0f, 0.25f, 12.0f});
    const auto step = ObstacleAvoidance::CheckObstacles(avatar->transform(), controller, false, 1);
    // The probe starts half a unit above the avatar's position, 0.25 + 0.5, and one radius ahead
    // of it, 12 + 0.5.
    EXPECT_EQ(step.rayOrigin, (Vector3{4.0f, 0.75f, 12.5f}));
    EXPECT_TRUE(step.swipes.empty());
}

TEST_F(ObstacleAvoidanceTest, NothingToAvoidAhead)
{
    for (Type t : {Type::Coin, Type::Magnet, Type::JetPack, Type::Ramp, Type::MysteryBox, Type::Mirsel,
                   Type::ScoreMultiply, Type::HeadStart, Type::ScoreBooster, Type::CoinCurve, Type::Mysterizer,
                   Type::Pickup, Type::Collectible}) {
        SetUp();
        Place(0);
        // The same distance at which a hurdle or a bar does call for a swipe, so it is the type
        // that makes the difference.
        Item(t, 0, 3.0f);
        EXPECT_TRUE(Step(0).empty()) << static_cast<int>(t);
        TearDown();
    }
}

TEST_F(ObstacleAvoidanceTest, JumpsHurdlesAndRollsUnderBars)
{
    struct Case {
        const char* name;
        Type type;
        std::vector<Swipe> swipes;
    };
    const Case cases[] = {
        {"hurdle", Type::Obstacle, {Swipe::Up}},
        {"bar", Type::Roll_Obstacle, {Swipe::Down}},
    };
    for (const Case& c : cases) {
        SetUp();
        Place(0);
        Item(c.type, 0, 3.0f);
        EXPECT_EQ(Step(0), c.swipes) << c.name;
        // Anything but a train behind it still lets it pass.
        Item(Type::Coin, 0, 5.0f);
        EXPECT_EQ(Step(0), c.swipes) << c.name;
        TearDown();
    }
}

TEST_F(ObstacleAvoidanceTest, ATrainRightBehindAnObstacleBlocksTheWay)
{
    for (Type train : {Type::StaticTrain, Type::Moving_Obstacle}) {
        SetUp();
        Place(1);  // the right lane: blocked, nothing on the left, so it moves left
        Item(Type::Obstacle, 1, 3.0f);
        // The hurdle covers z 3 to 4, so the train begins 1.5 behind it, too close to land in
        // between.
        Item(train, 1, 5.5f, 20.0f, 3.6f);
        EXPECT_EQ(Step(1), std::vector<Swipe>{Swipe::Left}) << static_cast<int>(train);
        TearDown();
    }
}

TEST_F(ObstacleAvoidanceTest, SomethingBareBehindAnObstacleMeansWait)
{
    Place(0);
    Item(Type::Obstacle, 0, 3.0f);
    // The wall carries no TrackItem. Unlike a train there, it brings neither a jump nor a lane
    // change.
    Wall(0, 5.5f, 4.0f);
    EXPECT_TRUE(Step(0).empty());
}

// A train ahead blocks each of these lanes. A side probe that hits something other than a train
// counts as a way through, even a wall, and the left is tried first. Finding nothing counts as a
// way only when going left from the right lane; the middle lane with nothing on its left is left
// to chance and tested separately.
TEST_F(ObstacleAvoidanceTest, BlockedWaysLookLeftThenRight)
{
    struct Case {
        const char* name;
        int lane;
        std::function<void(ObstacleAvoidanceTest&)> sides;
        std::vector<Swipe> swipes;
    };
    const Case cases[] = {
        {"hurdle on the left", 0, [](ObstacleAvoidanceTest& t) { t.Item(Type::Obstacle, -1, -3.0f, 6.0f); },
         {Swipe::Left}},
        {"bar on the left", 1, [](ObstacleAvoidanceTest& t) { t.Item(Type::Roll_Obstacle, 0, -3.0f, 6.0f); },
         {Swipe::Left}},
        {"wall on the left", 0, [](ObstacleAvoidanceTest& t) { t.Wall(-1, -3.0f, 6.0f); }, {Swipe::Left}},
        {"train on the left, nothing right", 0,
         [](ObstacleAvoidanceTest& t) { t.Item(Type::StaticTrain, -1, -3.0f, 6.0f); }, {}},
        {"train on the left, hurdle right", 0,
         [](ObstacleAvoidanceTest& t) {
             t.Item(Type::StaticTrain, -1, -3.0f, 6.0f);
             t.Item(Type::Obstacle, 1, -3.0f, 6.0f);
         },
         {Swipe::Right}},
        {"train on the left, train right", 0,
         [](ObstacleAvoidanceTest& t) {
             t.Item(Type::StaticTrain, -1, -3.0f, 6.0f);
             t.Item(Type::StaticTrain, 1, -3.0f, 6.0f);
         },
         {}},
        {"left lane, open right", -1, [](ObstacleAvoidanceTest&) {}, {}},
        {"left lane, wall right", -1, [](ObstacleAvoidanceTest& t) { t.Wall(0, -3.0f, 6.0f); }, {Swipe::Right}},
        {"right lane, nothing left", 1, [](ObstacleAvoidanceTest&) {}, {Swipe::Left}},
        {"right lane, train left", 1, [](ObstacleAvoidanceTest& t) { t.Item(Type::StaticTrain, 0, -3.0f, 6.0f); },
         {}},
    };
    for (const Case& c : cases) {
        SetUp();
        Place(c.lane);
        Item(Type::StaticTrain, c.lane, 3.0f, 20.0f, 3.6f);
        c.sides(*this);
        EXPECT_EQ(Step(c.lane), c.swipes) << c.name;
        TearDown();
    }
}

TEST_F(ObstacleAvoidanceTest, TheMiddleLaneGoesLeftAboutTwoTimesInFive)
{
    Place(0);
    Item(Type::Signal, 0, 3.0f);
    Wall(1, -3.0f, 6.0f);  // and the right probe then sends it right
    // A fixed seed makes the draws, and with them the share measured below, the same in each run.
    Engine::RandomStreams::SetLaunchSeed(7);
    int left = 0;
    constexpr int kTries = 500;
    for (int i = 0; i < kTries; ++i) {
        const auto swipes = Step(0);
        ASSERT_FALSE(swipes.empty());
        // The wall on the right gives a swipe right every time, so a result is either Right alone
        // or Left and then Right; the first entry tells whether the draw went left.
        EXPECT_EQ(swipes.back(), Swipe::Right);
        left += swipes.front() == Swipe::Left ? 1 : 0;
        if (swipes.front() == Swipe::Left) {
            EXPECT_EQ(swipes.size(), 2u);
        }
    }
    // 0.4 of 500 is 200 tries, and the tolerance accepts roughly 165 to 235, a little over three
    // standard deviations either way.
    EXPECT_NEAR(static_cast<double>(left) / kTries, 0.4, 0.07);
}

TEST_F(ObstacleAvoidanceTest, NoProbingDuringALaneChange)
{
    Place(0);
    Item(Type::Obstacle, 0, 3.0f);
    // The same hurdle gives a swipe up when no lane change is under way.
    EXPECT_TRUE(Step(0, true).empty());
}

TEST_F(ObstacleAvoidanceTest, AnItemFoundOnTheParentCounts)
{
    Place(0);
    GameObject* bar = Item(Type::Roll_Obstacle, 0, 3.0f);
    // The hit collider sits on a child; the item sits on the parent.
    ASSERT_EQ(bar->transform().GetChild(0)->gameObject()->GetComponent<TrackItem>(), nullptr);
    EXPECT_EQ(Step(0), std::vector<Swipe>{Swipe::Down});
    // On accepts a null argument and answers with null, so a probe that hit nothing can be passed
    // straight in.
    EXPECT_EQ(TrackItem::On(nullptr), nullptr);
}
