/*
 * Moves a CharacterController among box colliders and checks where it stops, which collision flags
 * Move returns and which callbacks fire. Box and Player build each scene from positions and sizes,
 * so the expected stops can be worked out from box faces and the capsule's radius. Most tests call
 * Move directly, with a small downward part where ground contact matters. The trigger test instead
 * moves from a component's Update, because its enter events and velocity are checked over whole
 * frames.
 */
#include "platform/engine/Physics.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <map>

using namespace Engine;

namespace {

class Hits : public Component {
public:
    std::vector<ControllerColliderHit> hits;
    std::map<std::string, int> triggerEnter;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override { hits.push_back(hit); }
    void OnTriggerEnter(Collider& other) override { ++triggerEnter[other.name()]; }
    int Count(const std::string& name) const
    {
        int n = 0;
        for (const auto& h : hits) {
            n += h.gameObject->name() == name ? 1 : 0;
        }
        return n;
    }
};

// The position is the box's centre, so a floor 1 thick at y = -0.5 has its top at 0, and a ramp or
// step must be raised by half its own extent.
GameObject* Box(const std::string& name, Vector3 at, Vector3 size, bool trigger = false, int layer = 0)
{
    auto* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    go->SetLayer(layer);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return go;
}

// A capsule 2 tall, radius 0.5, with its pivot at its feet as the game's avatars have.
CharacterController* Player(Vector3 feet)
{
    auto* go = GameObject::Create("player");
    go->transform().SetPosition(feet);
    auto* cc = go->AddComponent<CharacterController>();
    // Half the height up, which puts the capsule's lowest point at the pivot and makes
    // position().y the height of the feet.
    cc->center = {0, 1, 0};
    return cc;
}

// Looks for one flag and ignores the others, for moves that may touch both ground and wall.
bool Has(CollisionFlags flags, CollisionFlags f) { return Any(flags & f); }

}  // namespace

class CharacterControllerTest : public EngineFixture {};

TEST_F(CharacterControllerTest, StandsOnTheFloorAfterAFall)
{
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    CharacterController* cc = Player({0, 3, 0});

    CollisionFlags flags = cc->Move({0, 0.5f, 0});
    EXPECT_EQ(flags, CollisionFlags::None);
    EXPECT_FALSE(cc->isGrounded());

    flags = cc->Move({0, -10, 0});
    EXPECT_EQ(flags, CollisionFlags::Below);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->transform().position().y, 0.0f, 1e-3f);

    // Running with a touch of gravity keeps it grounded, frame after frame.
    for (int i = 0; i < 30; ++i) {
        // The 30 moves add up to 9 along z, still on a floor that ends at 10.
        flags = cc->Move({0, -0.005f, 0.3f});
        ASSERT_EQ(flags, CollisionFlags::Below) << "frame " << i;
    }
    EXPECT_NEAR(cc->transform().position().z, 9.0f, 1e-3f);
    EXPECT_NEAR(cc->transform().position().y, 0.0f, 1e-3f);
    // A tiny move into the ground still finds it.
    EXPECT_EQ(cc->Move({0, -1e-6f, 0}), CollisionFlags::Below);
}

TEST_F(CharacterControllerTest, StopsAtAWallWithTheSideFlagAndReportsTheHit)
{
    Box("floor", {0, -0.5f, 0}, {20, 1, 40});
    GameObject* wall = Box("SideCollider", {0, 1, 6}, {4, 2, 1});
    CharacterController* cc = Player({0, 0, 0});
    auto* log = cc->gameObject()->AddComponent<Hits>();

    // The wall's near face is at 6 - 0.5 = 5.5, and the radius of 0.5 stops the centre at 5.0. One
    // move reports each object once, though the path slides along the floor.
    const CollisionFlags flags = cc->Move({0, -0.01f, 10});
    EXPECT_EQ(flags, CollisionFlags::Sides | CollisionFlags::Below);
    EXPECT_NEAR(cc->transform().position().z, 5.0f, 1e-3f);
    ASSERT_EQ(log->Count("SideCollider"), 1);
    ASSERT_EQ(log->Count("floor"), 1);
    for (const auto& h : log->hits) {
        if (h.collider == wall->GetComponent<Collider>()) {
            EXPECT_NEAR(h.normal.z, -1.0f, 1e-3f);
            EXPECT_NEAR(h.point.z, 5.5f, 1e-3f);
            EXPECT_NEAR(h.moveDirection.z, 1.0f, 1e-3f);
            EXPECT_GT(h.moveLength, 4.0f);
        }
    }
    // Moving away from the wall touches only the floor.
    EXPECT_EQ(cc->Move({0, -0.01f, -1}), CollisionFlags::Below);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallItRunsIntoAtAnAngle)
{
    Box("wall", {0, 1, 3}, {40, 4, 1});
    CharacterController* cc = Player({0, 0, 0});
    // The face at z = 2.5 holds the centre at 2.0, while the whole sideways part of the move is
    // kept. Without a floor, Sides is the sole flag.
    EXPECT_EQ(cc->Move({4, 0, 4}), CollisionFlags::Sides);
    EXPECT_NEAR(cc->transform().position().z, 2.0f, 1e-3f);
    EXPECT_NEAR(cc->transform().position().x, 4.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, CeilingGivesAbove)
{
    Box("ceiling", {0, 3.5f, 0}, {10, 1, 10});
    CharacterController* cc = Player({0, 0, 0});
    // The ceiling's underside is at 3 and the capsule's top at 2, so half of this move is used.
    EXPECT_EQ(cc->Move({0, 2, 0}), CollisionFlags::Above);
    EXPECT_NEAR(cc->transform().position().y, 1.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, RunsOverFloorSeamsWithoutSideContacts)
{
    for (int i = 0; i < 3; ++i) {
        // The three slabs cover z from 0 to 210 with seams at 70 and 140. The run goes from 60 to
        // 60 + 300 * 0.4 = 180 and crosses both, pressed down all the way, so a slab edge taken
        // for a wall would add Sides.
        Box("floor", {0, -0.5f, 35.0f + 70.0f * i}, {10, 1, 70});
    }
    CharacterController* cc = Player({0, 0, 60});
    for (int i = 0; i < 300; ++i) {
        const CollisionFlags flags = cc->Move({0.01f, -0.02f, 0.4f});
        ASSERT_EQ(flags, CollisionFlags::Below) << "at z " << cc->transform().position().z;
    }
    EXPECT_NEAR(cc->transform().position().z, 180.0f, 1e-2f);
}

TEST_F(CharacterControllerTest, ClimbsAStepNoHigherThanTheStepOffset)
{
    struct Case {
        float height;
        bool climbs;
    };
    for (const Case k : {Case{0.2f, true}, Case{0.6f, false}, Case{1.5f, false}}) {
        SCOPED_TRACE(k.height);
        ResetWorld();
        Box("floor", {0, -0.5f, 0}, {10, 1, 40});
        // The near face is at 8 - 5 = 3, so a blocked capsule stops at 3 - 0.5 = 2.5. The moves
        // add up to 10, enough to end on top of a step that can be climbed.
        Box("step", {0, k.height * 0.5f, 8}, {10, k.height, 10});
        CharacterController* cc = Player({0, 0, 0});
        for (int i = 0; i < 40; ++i) {
            cc->Move({0, -0.05f, 0.25f});
        }
        const Vector3 p = cc->transform().position();
        if (k.climbs) {
            EXPECT_GT(p.z, 5.0f);
            EXPECT_NEAR(p.y, k.height, 1e-2f);
            EXPECT_TRUE(cc->isGrounded());
        } else {
            EXPECT_NEAR(p.z, 2.5f, 1e-2f);
            EXPECT_TRUE(Has(cc->collisionFlags(), CollisionFlags::Sides));
        }
    }
}

TEST_F(CharacterControllerTest, WalksUpRampsNoSteeperThanTheSlopeLimit)
{
    struct Case {
        float degrees;
        bool climbs;
    };
    for (const Case k : {Case{20.0f, true}, Case{60.0f, false}}) {
        SCOPED_TRACE(k.degrees);
        ResetWorld();
        Box("floor", {0, -0.5f, 0}, {10, 1, 60});
        // A slab rising along +z from z = 3 on the floor.
        const float rad = k.degrees * 3.14159265f / 180.0f;
        // The centre lies half the slab's length up the slope from z = 3, which puts the lower
        // edge on the floor there. The negative x rotation lifts the far end; a positive one would
        // tip it into the floor.
        GameObject* ramp = Box("ramp", {0, 5.0f * std::sin(rad), 3.0f + 5.0f * std::cos(rad)}, {10, 0.01f, 10});
        ramp->transform().SetEulerAngles({-k.degrees, 0, 0});
        CharacterController* cc = Player({0, 0, 0});
        for (int i = 0; i < 40; ++i) {
            cc->Move({0, -0.05f, 0.2f});
        }
        const Vector3 p = cc->transform().position();
        if (k.climbs) {
            EXPECT_GT(p.y, 1.0f);
            EXPECT_TRUE(cc->isGrounded());
        } else {
            EXPECT_LT(p.y, 0.35f);
            EXPECT_LT(p.z, 3.5f);
            EXPECT_TRUE(Has(cc->collisionFlags(), CollisionFlags::Sides));
        }
    }
}

TEST_F(CharacterControllerTest, WalksThroughATriggerAndBothSidesHearIt)
{
    class Count : public Component {
    public:
        int enters = 0;
        void OnTriggerEnter(Collider&) override { ++enters; }
    };
    class Runner : public Component {
    public:
        void Update() override { GetComponent<CharacterController>()->Move({0, -0.01f, 0.2f}); }
    };
    Box("floor", {0, -0.5f, 0}, {10, 1, 40});
    auto* item = Box("coin", {0, 1, 5}, {1, 1, 1}, true)->AddComponent<Count>();
    CharacterController* cc = Player({0, 0, 0});
    auto* log = cc->gameObject()->AddComponent<Hits>();
    cc->gameObject()->AddComponent<Runner>();

    // Sixty steps of 0.2 reach z = 12, and 0.2 per 0.02 s is a speed of 10. The capsule overlaps
    // the coin from about z = 4 to 6, roughly ten frames, yet each side gets one enter event and
    // no controller hit.
    Frames(60, 0.02f);
    EXPECT_NEAR(cc->transform().position().z, 12.0f, 1e-2f);
    EXPECT_EQ(log->triggerEnter["coin"], 1);
    EXPECT_EQ(item->enters, 1);
    EXPECT_EQ(log->Count("coin"), 0);
    EXPECT_GT(log->Count("floor"), 0);
    EXPECT_GT(cc->velocity().z, 9.9f);
}

TEST_F(CharacterControllerTest, PassesThroughAWallOnAnIgnoredLayer)
{
    constexpr int kGhost = 12;
    Box("wall", {0, 1, 3}, {4, 4, 1}, false, kGhost);
    CharacterController* cc = Player({0, 0, 0});
    // The player is expected on layer 0, so this pair alone lets it through.
    Physics::IgnoreLayerCollision(0, kGhost);
    EXPECT_EQ(cc->Move({0, 0, 6}), CollisionFlags::None);
    EXPECT_NEAR(cc->transform().position().z, 6.0f, 1e-3f);

    // A disabled controller neither moves nor reports contacts, so z stays at 6.
    cc->SetEnabled(false);
    EXPECT_EQ(cc->Move({0, 0, 6}), CollisionFlags::None);
    EXPECT_NEAR(cc->transform().position().z, 6.0f, 1e-3f);
}
