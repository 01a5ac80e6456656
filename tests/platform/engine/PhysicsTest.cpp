/*
 * Builds small scenes of colliders and bodies and checks two things: which contact callbacks
 * arrive as frames are stepped, and what rays, sphere casts and overlap queries find. Box, Coin
 * and Mover make the objects; a Contacts component added to one of them counts its callbacks for
 * the test to read after Steps. Contacts need a step to be noticed, while the query tests ask
 * about a scene straight after building it. Objects are told apart by name, so names within a
 * scene matter.
 */
#include "platform/engine/Physics.h"
#include "support/EngineFixture.h"

#include <map>

using namespace Engine;

namespace {

// Counts the contact callbacks an object receives, by the other object's name.
class Contacts : public Component {
public:
    // Reading a count with [] adds a zero entry, so a test that checks empty() has to do so before
    // it indexes the same map.
    std::map<std::string, int> enter, stay, exit, hitEnter, hitExit;
    Collision lastCollision;
    void OnTriggerEnter(Collider& other) override { ++enter[other.name()]; }
    void OnTriggerStay(Collider& other) override { ++stay[other.name()]; }
    void OnTriggerExit(Collider& other) override { ++exit[other.name()]; }
    void OnCollisionEnter(const Collision& c) override
    {
        ++hitEnter[c.gameObject->name()];
        // Copied, so that the test can look at the point and normal after the callback has
        // returned.
        lastCollision = c;
    }
    void OnCollisionExit(const Collision& c) override { ++hitExit[c.gameObject->name()]; }
};

constexpr float kStep = 0.02f;  // one fixed step per frame

// Has no Rigidbody, so two of these never report each other. A test that wants contacts adds a
// body to one side.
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

// A trigger sphere of radius 0.5 without a body. Against a Mover's unit cube straight along an
// axis, the two touch while their centres are less than 1 apart.
GameObject* Coin(const std::string& name, Vector3 at, int layer = 0)
{
    auto* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    go->SetLayer(layer);
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->radius = 0.5f;
    sphere->isTrigger = true;
    return go;
}

// A kinematic mover, as the game's moving triggers are.
GameObject* Mover(const std::string& name, Vector3 at, int layer = 0)
{
    GameObject* go = Box(name, at, Vector3::one(), false, layer);
    go->AddComponent<Rigidbody>()->isKinematic = true;
    return go;
}

}  // namespace

class PhysicsTest : public EngineFixture {
protected:
    // The exact counts in the tests rest on this frame length: a longer frame could hold several
    // fixed steps, and a shorter one none.
    static void Steps(int n) { Frames(n, kStep); }
};

TEST_F(PhysicsTest, TriggerEnterOncePerContactStayWhileInsideExitWhenItEnds)
{
    GameObject* coin = Coin("coin", {0, 0, 5});
    GameObject* mover = Mover("mover", {0, 0, 0});
    auto* coinLog = coin->AddComponent<Contacts>();
    auto* moverLog = mover->AddComponent<Contacts>();

    Steps(3);
    EXPECT_EQ(moverLog->enter["coin"], 0);

    mover->transform().SetPosition({0, 0, 4.8f});
    Steps(5);
    EXPECT_EQ(moverLog->enter["coin"], 1);
    EXPECT_EQ(coinLog->enter["mover"], 1);
    // Five steps inside make one enter and four stays, as the step that enters doesn't also report
    // a stay.
    EXPECT_EQ(moverLog->stay["coin"], 4);
    EXPECT_EQ(coinLog->exit["mover"], 0);

    mover->transform().SetPosition({0, 0, 8});
    Steps(3);
    EXPECT_EQ(moverLog->exit["coin"], 1);
    EXPECT_EQ(coinLog->exit["mover"], 1);
    // The step that ends the contact reports no stay either, so the count remains 4.
    EXPECT_EQ(moverLog->stay["coin"], 4);

    // Coming back is a new contact, so both sides get a second enter.
    mover->transform().SetPosition({0.2f, 0, 5});
    Steps(1);
    EXPECT_EQ(moverLog->enter["coin"], 2);
    EXPECT_EQ(coinLog->enter["mover"], 2);
}

TEST_F(PhysicsTest, ExitWhenTheOtherSideGoesAndNothingAfter)
{
    struct Case {
        const char* name;
        void (*end)(GameObject* coin);
        // Says whether the coin must hear the exit too. That is asked only where the coin's object
        // stays active and just its collider is switched off.
        bool coinHearsExit;
    };
    const Case cases[] = {
        {"destroyed", [](GameObject* c) { Destroy(c); }, false},
        {"deactivated", [](GameObject* c) { c->SetActive(false); }, false},
        {"collider disabled", [](GameObject* c) { c->GetComponent<Collider>()->SetEnabled(false); }, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ResetWorld();
        GameObject* coin = Coin("coin", {0, 0, 0});
        auto* coinLog = coin->AddComponent<Contacts>();
        auto* moverLog = Mover("mover", {0, 0, 0.3f})->AddComponent<Contacts>();
        Steps(2);
        ASSERT_EQ(moverLog->enter["coin"], 1);

        k.end(coin);
        Steps(1);  // a destroy lands at the end of this frame
        EXPECT_EQ(moverLog->exit["coin"], 1);
        // Taken after the ending step, because a coin being destroyed is still there during that
        // step and may add one more stay. From here on the count must not move.
        const int stays = moverLog->stay["coin"];
        Steps(3);
        EXPECT_EQ(moverLog->exit["coin"], 1);
        EXPECT_EQ(moverLog->stay["coin"], stays);
        // In the first case coinLog belongs to a coin that has been destroyed, so it is read only
        // under this flag.
        if (k.coinHearsExit) {
            EXPECT_EQ(coinLog->exit["mover"], 1);
        }
    }
}

TEST_F(PhysicsTest, ExitDeliveredOnceWhenAnEnterCallbackHidesTheOther)
{
    // The pattern of picking up a coin: the item hides itself in its enter.
    class HideOnEnter : public Component {
    public:
        void OnTriggerEnter(Collider&) override { gameObject()->SetActive(false); }
    };
    GameObject* coin = Coin("coin", {0, 0, 0});
    coin->AddComponent<HideOnEnter>();
    auto* moverLog = Mover("mover", {0, 0, 0})->AddComponent<Contacts>();
    // The coin turns itself off while the enter is being delivered. The mover must still get its
    // enter and one matching exit, whichever side is called first, and no stay in between.
    Steps(3);
    EXPECT_EQ(moverLog->enter["coin"], 1);
    EXPECT_EQ(moverLog->exit["coin"], 1);
    EXPECT_EQ(moverLog->stay["coin"], 0);

    // Showing the coin again in the same place starts a new contact, though nothing has moved.
    coin->SetActive(true);
    Steps(1);
    EXPECT_EQ(moverLog->enter["coin"], 2);
}

TEST_F(PhysicsTest, NoContactsBetweenCollidersThatDontMove)
{
    // The three shapes overlap one another from the start, so only the lack of a body keeps them
    // silent.
    auto* coinLog = Coin("coin", {0, 0, 0})->AddComponent<Contacts>();
    auto* wallLog = Box("wall", {0, 0, 0}, {2, 2, 2})->AddComponent<Contacts>();
    auto* otherLog = Box("other", {0, 0.5f, 0}, {2, 2, 2})->AddComponent<Contacts>();
    Steps(3);
    EXPECT_TRUE(coinLog->enter.empty());
    EXPECT_TRUE(wallLog->enter.empty());
    EXPECT_TRUE(otherLog->hitEnter.empty());

    // The same overlap reports once one side has a body.
    wallLog->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
    Steps(1);
    EXPECT_EQ(coinLog->enter["wall"], 1);
    EXPECT_EQ(wallLog->enter["coin"], 1);
    EXPECT_TRUE(otherLog->hitEnter.empty());  // solid contacts need a body that isn't kinematic
}

TEST_F(PhysicsTest, ChildTriggerMovesWithTheBodyAboveItAndHearsItsOwnContacts)
{
    // The pick-up area under a runner: the body is on the runner, the trigger
    // on a child, and only the child's components hear the child's contacts.
    GameObject* runner = GameObject::Create("runner");
    auto* body = runner->AddComponent<Rigidbody>();
    body->isKinematic = true;
    auto* runnerLog = runner->AddComponent<Contacts>();
    GameObject* magnet = GameObject::Create("magnet", &runner->transform());
    auto* area = magnet->AddComponent<SphereCollider>();
    area->radius = 3.0f;
    area->isTrigger = true;
    auto* magnetLog = magnet->AddComponent<Contacts>();
    auto* coinLog = Coin("coin", {0, 0, 10})->AddComponent<Contacts>();
    // The child has no body of its own; the collider finds the one on its parent.
    EXPECT_EQ(area->attachedRigidbody(), body);

    // Only the parent is moved. That brings the magnet from 10 to 2 away from the coin, within the
    // combined radii of 3 + 0.5.
    runner->transform().SetPosition({0, 0, 8});
    Steps(1);
    EXPECT_EQ(magnetLog->enter["coin"], 1);
    EXPECT_EQ(coinLog->enter["magnet"], 1);
    EXPECT_TRUE(runnerLog->enter.empty());
}

TEST_F(PhysicsTest, TurningATriggerSolidEndsOneKindOfContactAndStartsTheOther)
{
    GameObject* block = Box("block", {0, 0, 0}, {2, 2, 2}, true);
    GameObject* ball = GameObject::Create("ball");
    ball->AddComponent<SphereCollider>();
    // The body isn't kinematic, so it can take part in solid contacts later. Without gravity it
    // stays at the origin, inside the block.
    ball->AddComponent<Rigidbody>()->useGravity = false;
    auto* log = ball->AddComponent<Contacts>();
    Steps(1);
    ASSERT_EQ(log->enter["block"], 1);

    // The shapes overlap just as before, but the kind of contact has changed, so a single step
    // must both end the trigger contact and start the collision.
    block->GetComponent<Collider>()->isTrigger = false;
    Steps(1);
    EXPECT_EQ(log->exit["block"], 1);
    EXPECT_EQ(log->hitEnter["block"], 1);
}

TEST_F(PhysicsTest, FallingBodyReportsCollisionWithTheFloor)
{
    auto* floorLog = Box("floor", {0, -0.5f, 0}, {10, 1, 10})->AddComponent<Contacts>();
    GameObject* ball = GameObject::Create("ball");
    ball->transform().SetPosition({0, 2, 0});
    ball->AddComponent<SphereCollider>()->radius = 0.5f;
    auto* body = ball->AddComponent<Rigidbody>();
    auto* ballLog = ball->AddComponent<Contacts>();

    // The ball has 1.5 to fall before it touches. At a gravity of 9.81 that takes about 0.55 s,
    // and these steps cover 1.2 s. It would then be moving about 0.11 per step, so the first
    // contact can be found that deep, which the 0.15 allowed for the point below covers.
    Steps(60);
    EXPECT_LT(ball->transform().position().y, 0.5f);
    EXPECT_EQ(ballLog->hitEnter["floor"], 1);
    EXPECT_EQ(floorLog->hitEnter["ball"], 1);
    EXPECT_EQ(ballLog->lastCollision.collider, floorLog->GetComponent<Collider>());
    EXPECT_NEAR(ballLog->lastCollision.point.y, 0.0f, 0.15f);  // bodies sink a little: no response
    // In the ball's callback the normal points up, from the floor towards the ball.
    EXPECT_GT(ballLog->lastCollision.normal.y, 0.9f);

    body->isKinematic = true;  // no longer qualifies: the contact ends
    Steps(1);
    EXPECT_EQ(ballLog->hitExit["floor"], 1);
}

TEST_F(PhysicsTest, RaycastReturnsTheNearestHitWithPointNormalAndDistance)
{
    Box("far", {0, 0, 10}, {1, 1, 1});
    Box("near", {0, 0, 5}, {1, 1, 1});
    Box("behind", {0, 0, -5}, {1, 1, 1});
    Box("aside", {3, 0, 2}, {1, 1, 1});

    RaycastHit hit;
    // The direction has length 2, yet the distance comes back in world units: 5 - 0.5 = 4.5 to the
    // near face.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(hit.transform(), &hit.gameObject()->transform());

    // The limit of 4 falls short of the face at 4.5.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.0f));
    // Results are ordered by distance, not by creation: \"far\" was made first but comes second.
    const auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject()->name(), "near");
    EXPECT_EQ(all[1].gameObject()->name(), "far");
}

TEST_F(PhysicsTest, RaycastAgainstEachShape)
{
    struct Case {
        const char* name;
        void (*make)(GameObject*);
        Vector3 origin;
        Vector3 dir;
        float distance;
        Vector3 normal;
    };
    const Case cases[] = {
        {"sphere", [](GameObject* g) { g->AddComponent<SphereCollider>()->radius = 1.0f; }, {0, 0, -5}, {0, 0, 1},
         4.0f, {0, 0, -1}},
        {"capsule side",
         [](GameObject* g) {
             auto* c = g->AddComponent<CapsuleCollider>();
             c->radius = 0.5f;
             // The height includes both caps, so the straight part runs from -1.5 to 1.5. The ray
             // at y 1.2 meets it at x -0.5, after 4.5.
             c->height = 4.0f;
         },
         {-5, 1.2f, 0}, {1, 0, 0}, 4.5f, {-1, 0, 0}},
        {"capsule cap from above",
         [](GameObject* g) {
             auto* c = g->AddComponent<CapsuleCollider>();
             c->radius = 0.5f;
             // Half the height puts the top of the cap at y 2, so a ray from 10 travels 8.
             c->height = 4.0f;
         },
         {0, 10, 0}, {0, -1, 0}, 8.0f, {0, 1, 0}},
        {"box turned 45 degrees",
         [](GameObject* g) {
             g->transform().SetEulerAngles({0, 45, 0});
             // Turned this way, an edge faces the ray at z -1.414. At x 0.3 the surface lies 0.3
             // further back, hence 5.3 less the root of 2, on the face that looks towards +x and
             // -z.
             g->AddComponent<BoxCollider>()->size = {2, 2, 2};
         },
         {0.3f, 0, -5}, {0, 0, 1}, 5.3f - std::sqrt(2.0f), {0.7071f, 0, -0.7071f}},
        {"box scaled by its parent",
         [](GameObject* g) {
             auto* parent = GameObject::Create("parent");
             parent->transform().SetLocalScale({1, 1, 4});
             // Passing false keeps the local values, so the parent's scale acts on the box. It
             // becomes 4 deep with its front at z -2, which is 3 from the origin of the ray.
             g->transform().SetParent(&parent->transform(), false);
             g->AddComponent<BoxCollider>();
         },
         {0, 0, -5}, {0, 0, 1}, 3.0f, {0, 0, -1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ResetWorld();
        k.make(GameObject::Create("target"));
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(k.origin, k.dir, hit, 100.0f));
        EXPECT_NEAR(hit.distance, k.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.x, k.normal.x, 1e-3f);
        EXPECT_NEAR(hit.normal.y, k.normal.y, 1e-3f);
        EXPECT_NEAR(hit.normal.z, k.normal.z, 1e-3f);
        // The hit point must also lie on the ray at the expected distance, so a right distance
        // with a wrong point fails.
        const Vector3 expected = k.origin + k.dir.normalized() * k.distance;
        EXPECT_NEAR((hit.point - expected).magnitude(), 0.0f, 1e-3f);
    }
}

TEST_F(PhysicsTest, QueriesSkipWhatTheyStartInAndFollowTheTriggerSetting)
{
    // The rays start inside this box, so it must not be reported, even where they leave through
    // its wall.
    Box("room", {0, 0, 0}, {4, 4, 4});
    Coin("coin", {0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "coin");
    // With the room skipped and the trigger ignored, nothing is left to hit.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, Physics::kDefaultRaycastLayers,
                                  QueryTriggerInteraction::Ignore));
    Physics::queriesHitTriggers = false;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // An explicit Collide wins over the global setting.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, Physics::kDefaultRaycastLayers,
                                 QueryTriggerInteraction::Collide));
    // The setting is static rather than part of the scene, so it is put back by hand.
    Physics::queriesHitTriggers = true;
}

TEST_F(PhysicsTest, SphereCastMissesOtherLayersAndHitsTheMask)
{
    constexpr int kItem = 8;
    constexpr int kOther = 9;
    Box("wall", {0, 0, 3}, {4, 4, 1}, false, kOther);
    Box("obstacle", {0.9f, 0, 8}, {1, 1, 1}, false, kItem);

    RaycastHit hit;
    // The mask holds one bit per layer. The wall stands in the way on layer 9, but only bit 8 is
    // set.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 20.0f, 1u << kItem));
    EXPECT_EQ(hit.gameObject()->name(), "obstacle");
    // The box spans x 0.4 .. 1.4, so the sphere meets its near vertical edge
    // first: 0.3 before the face, the normal along the edge's 3-4-5 triangle.
    EXPECT_NEAR(hit.distance, 7.2f, 1e-3f);
    EXPECT_NEAR((hit.point - Vector3(0.4f, 0, 7.5f)).magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -0.8f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -0.6f, 1e-3f);

    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 20.0f));
    EXPECT_EQ(hit.gameObject()->name(), "wall");

    // 0.6 from the edge passes it; so does stopping short of it.
    EXPECT_FALSE(Physics::SphereCast({-0.2f, 0, 0}, 0.5f, {0, 0, 1}, hit, 20.0f, 1u << kItem));
    // Contact comes at 7.2, so a cast of 7.1 ends just before it.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 7.1f, 1u << kItem));
}

TEST_F(PhysicsTest, OverlapQueriesUseTheShapesNotTheirBoxes)
{
    // The query radius and the coin's add up to 1.5, so a centre at 1.4 is inside and one at 1.6
    // is not.
    Coin("near", {0, 0, 1.4f});
    Coin("far", {0, 0, 1.6f});
    GameObject* turned = Box("turned", {3, 0, 3}, {1, 1, 1});
    turned->transform().SetEulerAngles({0, 45, 0});

    const auto found = Physics::OverlapSphere({0, 0, 0}, 1.0f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->name(), "near");
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 1.0f));
    // The one shape in reach is a trigger, so ignoring triggers leaves nothing.
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 1.0f, Physics::kDefaultRaycastLayers,
                                      QueryTriggerInteraction::Ignore));

    // The turned box's world box reaches (3.6, 0, 3.6); the box itself doesn't.
    EXPECT_TRUE(Physics::OverlapBox({3.65f, 0, 3.65f}, {0.1f, 0.1f, 0.1f}).empty());
    // At z 3 the turned box has a corner at x 3.707, half its diagonal from the centre, so the
    // same probe does touch it here.
    EXPECT_EQ(Physics::OverlapBox({3.65f, 0, 3}, {0.1f, 0.1f, 0.1f}).size(), 1u);
}

TEST_F(PhysicsTest, IgnoredLayerPairGetsNoContacts)
{
    constexpr int kPlayer = 10;
    constexpr int kItem = 8;
    auto* coinLog = Coin("coin", {0, 0, 0}, kItem)->AddComponent<Contacts>();
    auto* moverLog = Mover("mover", {0, 0, 5}, kPlayer)->AddComponent<Contacts>();
    Coin("other", {0, 0, 5}, 0);  // a layer still in play

    Physics::IgnoreLayerCollision(kPlayer, kItem);
    // Asked with the layers swapped: the pair has no order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kItem, kPlayer));
    // Moved before the first step, so the mover never touches \"other\" and its log can be checked
    // for being empty.
    moverLog->transform().SetPosition({0, 0, 0.2f});
    Steps(2);
    EXPECT_TRUE(coinLog->enter.empty());
    EXPECT_TRUE(moverLog->enter.empty());

    Physics::IgnoreLayerCollision(kPlayer, kItem, false);
    // Nothing moves here; lifting the rule is enough to start the contact on the next step.
    Steps(1);
    EXPECT_EQ(moverLog->enter["coin"], 1);
    // Ignoring again during a contact ends it.
    Physics::IgnoreLayerCollision(kPlayer, kItem);
    Steps(1);
    EXPECT_EQ(moverLog->exit["coin"], 1);
    EXPECT_EQ(coinLog->exit["mover"], 1);
}

TEST_F(PhysicsTest, EveryCoinAlongALongTrackIsEnteredOnce)
{
    // Floors much longer than the items, as on the track: the sorted search
    // must still find short colliders and the long ones behind them.
    for (int i = 0; i < 8; ++i) {
        // The centres are one length apart, so the floors join into a strip from z 0 to 560.
        Box("floor", {0, -0.5f, 35.0f + 70.0f * i}, {10, 1, 70});
    }
    for (int i = 0; i < 200; ++i) {
        // Lanes at x -2, 0 and 2 in turn, with the coins 2.5 apart along z. The mover reaches only
        // 1 along that axis, so it touches one coin at a time.
        Coin("coin" + std::to_string(i), {static_cast<float>(i % 3 - 1) * 2.0f, 0.5f, 2.0f + 2.5f * i});
    }
    GameObject* mover = Mover("mover", {0, 0.5f, -5});
    auto* log = mover->AddComponent<Contacts>();
    for (int i = 0; i < 200; ++i) {
        // Jumps straight onto the next coin, so each step should end one contact and begin
        // another.
        mover->transform().SetPosition({static_cast<float>(i % 3 - 1) * 2.0f, 0.5f, 2.0f + 2.5f * i});
        Steps(1);
    }
    int entered = 0;
    for (int i = 0; i < 200; ++i) {
        // Only a count of exactly 1 adds to the total, so a missed coin and one entered twice both
        // show up.
        entered += log->enter["coin" + std::to_string(i)] == 1 ? 1 : 0;
    }
    EXPECT_EQ(entered, 200);

    RaycastHit hit;
    // z 530 is past the last coin at 499.5 and on the last floor, which runs from 490 to 560 with
    // its top at y 0.
    ASSERT_TRUE(Physics::Raycast({0, 5, 530}, {0, -1, 0}, hit, 10.0f, Physics::kDefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject()->name(), "floor");
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
}
