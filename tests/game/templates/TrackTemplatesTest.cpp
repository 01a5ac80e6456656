/*
 * Checks the track's item and floor templates against the spec tables they are described by. Each
 * test instantiates a template, gathers its colliders, and compares their combined box, tags,
 * layers and part names with the matching spec. Blocks get a closer look at their side, top and
 * body colliders, and the ramp is probed with rays along its slope. The last test covers the item
 * decorator, a hook set globally that is handed each item as it is made, so the fixture has to
 * reset it along with the template registry.
 */
#include "game/templates/TrackTemplates.h"

#include "run/track/LevelItemTypes.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <string>

namespace {

using Engine::Collider;
using Engine::GameObject;
using Engine::Vector3;
using namespace TrackTemplates;

// A growing box that starts inside out, with lo at 1e9 and hi at -1e9, so the first bounds added
// set both corners. Centre (0, 1, 0) with extents (1, 1, 2) gives lo (-1, 0, -2) and hi (1, 2, 2).
// With nothing added it stays inside out, so an object without colliders fails the corner checks.
struct Box {
    Vector3 lo{1e9f, 1e9f, 1e9f};
    Vector3 hi{-1e9f, -1e9f, -1e9f};
    void Add(const Engine::Bounds& b)
    {
        const Vector3 bl = b.center - b.extents;
        const Vector3 bh = b.center + b.extents;
        lo = {std::min(lo.x, bl.x), std::min(lo.y, bl.y), std::min(lo.z, bl.z)};
        hi = {std::max(hi.x, bh.x), std::max(hi.y, bh.y), std::max(hi.z, bh.z)};
    }
};

// Joins triggers and solid colliders alike, on the object and everything below it, inactive parts
// included.
Box ColliderBox(const GameObject& object)
{
    Box box;
    for (const Collider* c : object.GetComponentsInChildren<Collider>(true)) {
        box.Add(c->bounds());
    }
    return box;
}

// Compares axis by axis with a slack of 0.1, so a failure names the axis as well as the item.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what)
{
    constexpr float kTolerance = 0.1f;
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

class TrackTemplatesTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Engine::Templates::Clear();
        RegisterTrackTemplates();
    }
    void TearDown() override
    {
        // The decorator outlives the fixture, and the one set below captures a local vector by
        // reference. It must be dropped before another test instantiates an item.
        SetItemDecorator({});
        Engine::Templates::Clear();
        EngineFixture::TearDown();
    }
};

}  // namespace

TEST_F(TrackTemplatesTest, EveryItemTemplateHasCollidersOfItsStatedSize)
{
    for (std::string_view name : LevelItemTypes::AllTemplateNames()) {
        const std::string what(name);
        const ItemSpec* spec = FindItemSpec(name);
        ASSERT_NE(spec, nullptr) << what;
        GameObject* item = Engine::Instantiate(name);
        ASSERT_NE(item, nullptr) << what;
        EXPECT_EQ(item->name(), what);
        EXPECT_EQ(item->layer(), kItemLayer) << what;

        const Box box = ColliderBox(*item);
        ExpectNear(box.lo, FootprintMin(*spec), what + " lower corner");
        ExpectNear(box.hi, FootprintMax(*spec), what + " upper corner");

        // The player's contact reads the behaviour off the collider's own
        // object: the root must hold a trigger and carry the item tag.
        const auto own = item->GetComponents<Collider>();
        // Only the root's own components are asked for here, so a trigger sitting on a child does
        // not satisfy this.
        EXPECT_TRUE(std::any_of(own.begin(), own.end(), [](const Collider* c) { return c->isTrigger; })) << what;
        EXPECT_EQ(item->tag(), kItemTag) << what;
        for (const Collider* c : item->GetComponentsInChildren<Collider>(true)) {
            // Solid colliders must sit on objects without the item tag. Since the root carries
            // that tag, its colliders all have to be triggers and the solid parts belong on
            // children.
            if (!c->isTrigger) {
                EXPECT_NE(c->gameObject()->tag(), kItemTag) << what << ": a solid part must not count as a contact";
            }
        }
    }
}

TEST_F(TrackTemplatesTest, BlocksHaveSideAndTopPartsAndASolidBody)
{
    for (const ItemSpec& spec : ItemSpecs()) {
        if (spec.shape != Shape::Block) {
            continue;
        }
        GameObject* item = Engine::Instantiate(spec.name);
        int sides = 0;
        int tops = 0;
        int solids = 0;
        for (const Collider* c : item->GetComponentsInChildren<Collider>(true)) {
            // These count colliders, not objects, so a side part with two colliders would count
            // twice. Triggers are left out of the solid count: two sides, one top and one body
            // make the expected four.
            sides += c->gameObject()->name() == kSideColliderName ? 1 : 0;
            tops += c->gameObject()->name() == kTopColliderName ? 1 : 0;
            solids += c->isTrigger ? 0 : 1;
            if (c->gameObject() != item) {
                // Every part with a collider hangs directly under the root, with no grouping
                // object in between.
                EXPECT_EQ(c->gameObject()->transform().parent(), &item->transform()) << spec.name;
            }
        }
        EXPECT_EQ(sides, 2) << spec.name;
        EXPECT_EQ(tops, 1) << spec.name;
        EXPECT_EQ(solids, 4) << spec.name << ": body, top and both sides";
    }
}

TEST_F(TrackTemplatesTest, RampRisesTowardsTheRoof)
{
    GameObject* ramp = Engine::Instantiate(LevelItemTypes::Ramp);
    const ItemSpec& spec = *FindItemSpec(LevelItemTypes::Ramp);
    const Collider* surface = nullptr;
    for (const Collider* c : ramp->GetComponentsInChildren<Collider>(true)) {
        // The trigger covers the ramp as a contact zone and says nothing of the slope, so the
        // probe uses the solid collider; if there were several, the last one would be taken.
        if (!c->isTrigger) {
            surface = c;
        }
    }
    ASSERT_NE(surface, nullptr);
    for (float z : {1.0f, 5.0f, 9.0f}) {
        Engine::RaycastHit hit;
        // The ray starts at y 10 and points straight down for 20 units, so it covers heights from
        // 10 to -10. The surface should climb in a straight line from z 0: a ramp 3 high and 10
        // long would be hit at 1.5 for z 5.
        ASSERT_TRUE(surface->Raycast(Engine::Ray({0.0f, 10.0f, z}, {0.0f, -1.0f, 0.0f}), hit, 20.0f)) << z;
        EXPECT_NEAR(hit.point.y, spec.height * z / spec.length, 0.15f) << z;
    }
}

TEST_F(TrackTemplatesTest, FloorPiecesAreSolidGroundCentredOnTheirPosition)
{
    ASSERT_EQ(FloorSpecs().size(), 8u);
    for (const FloorSpec& floor : FloorSpecs()) {
        GameObject* piece = Engine::Instantiate(floor.name);
        ASSERT_NE(piece, nullptr) << floor.name;
        EXPECT_EQ(piece->layer(), kFloorLayer);
        const Box box = ColliderBox(*piece);
        // The piece's origin lies at the middle of its top face. The ground surface is at y 0 with
        // the thickness below it, and width and length are split evenly: a width of 6 would run
        // from -3 to 3.
        ExpectNear(box.lo, {-kFloorWidth * 0.5f, -kFloorThickness, -kFloorLength * 0.5f}, std::string(floor.name));
        ExpectNear(box.hi, {kFloorWidth * 0.5f, 0.0f, kFloorLength * 0.5f}, std::string(floor.name));
        for (const Collider* c : piece->GetComponentsInChildren<Collider>(true)) {
            EXPECT_FALSE(c->isTrigger) << floor.name;
        }
    }
    // The layer constants must agree with the engine's named layers, because code may select a
    // layer either way.
    EXPECT_EQ(Engine::LayerMask::NameToLayer("Item"), kItemLayer);
    EXPECT_EQ(Engine::LayerMask::NameToLayer("Floor"), kFloorLayer);
    EXPECT_NE(Engine::Instantiate(kFloorReuseChecker), nullptr);
}

TEST_F(TrackTemplatesTest, DecoratorSeesEveryItemWithItsRow)
{
    std::vector<std::string> seen;
    // The templates were registered in SetUp, before this decorator was set, so it has to be
    // looked up when an item is made and not when its template is registered.
    SetItemDecorator([&seen](GameObject& item, const ItemSpec& spec) {
        EXPECT_EQ(item.name(), spec.name);
        seen.emplace_back(spec.name);
    });
    Engine::Instantiate(LevelItemTypes::Coin);
    Engine::Instantiate(LevelItemTypes::GoodsTrain);
    Engine::Instantiate("FloorPrefabA");
    // Two entries from three instantiations: the items arrive in the order they were made, and the
    // floor piece is not passed to the decorator.
    EXPECT_EQ(seen, (std::vector<std::string>{"CoinPrefab", "GoodsTrainPrefab"}));
}
