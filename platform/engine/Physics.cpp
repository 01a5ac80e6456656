/*
 * Answers ray, sphere-sweep and overlap queries against the colliders in the shared PhysicsWorld.
 * The public functions are thin: casts go through Nearest or All into Sweep, and overlap tests
 * through Collect or AnyOverlap into Overlapping. Both paths prepare the world, pick candidates
 * with a bounding box, filter by layer and trigger setting, and only then run the exact shape
 * test. Results are ordered by rules of their own, not by the order in which the world hands out
 * colliders. The collision-ignore functions forward to the same world.
 */
#include "platform/engine/Physics.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Queries reach at most this far; an "infinite" ray still gets a finite box.
constexpr float kFar = 1.0e7f;

// The layer comes from the collider's game object, so that must be set. Solid colliders pass on
// layer alone. Triggers also need Collide, or UseGlobal with the shared queriesHitTriggers switch
// on; any other setting drops them.
bool Accept(const Collider* c, std::uint32_t mask, QueryTriggerInteraction triggers)
{
    if (!LayerMask::Contains(mask, c->gameObject()->layer())) {
        return false;
    }
    if (c->isTrigger) {
        return triggers == QueryTriggerInteraction::Collide ||
               (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
    }
    return true;
}

Bounds SweepArea(Vector3 origin, Vector3 dir, float distance, float radius)
{
    // An infinite distance times a zero direction component would be NaN and spoil the box, so the
    // reach is capped before multiplying.
    const float reach = std::min(distance, kFar);
    const Vector3 end = origin + dir * reach;
    // The sweep may run towards negative axes, so the corners are sorted per axis: from x = 5,
    // three units along -x, the box spans 2 to 5.
    Bounds area = Bounds::FromMinMax({std::min(origin.x, end.x), std::min(origin.y, end.y), std::min(origin.z, end.z)},
                                     {std::max(origin.x, end.x), std::max(origin.y, end.y), std::max(origin.z, end.z)});
    // Makes room for the sphere's own width; otherwise colliders beside the centre line would be
    // dropped before the exact test.
    area.extents += Vector3(radius, radius, radius);
    return area;
}

// Ties on distance fall back to the instance ID, so equal hits come out in a fixed order. Both
// hits must already have their collider set.
bool Nearer(const RaycastHit& a, const RaycastHit& b)
{
    if (a.distance != b.distance) {
        return a.distance < b.distance;
    }
    return a.collider->GetInstanceID() < b.collider->GetInstanceID();
}

// Every hit of a sphere (radius 0: a ray) swept along dir.
template <class F>
void Sweep(Vector3 origin, float radius, Vector3 direction, float maxDistance, std::uint32_t mask,
           QueryTriggerInteraction triggers, F&& onHit)
{
    // Callers may pass a direction of any length; maxDistance is measured along the unit vector,
    // not in multiples of what was passed.
    const Vector3 dir = direction.normalized();
    // The negated comparisons also reject NaN. A distance or radius of exactly 0 is allowed.
    if (dir == Vector3::zero() || !(maxDistance >= 0.0f) || !(radius >= 0.0f)) {
        return;
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    // Must come before the walk over the colliders, here and in Overlapping.
    world.Prepare();
    world.ForEachIn(SweepArea(origin, dir, maxDistance, radius), [&](Collider* c) {
        // The cheap filter runs ahead of the shape test, so rejected colliders cost no geometry
        // work.
        if (!Accept(c, mask, triggers)) {
            return;
        }
        RaycastHit hit;
        if (ShapeMath::SphereCast(PhysicsWorld::ShapeOf(c), origin, radius, dir, maxDistance, hit.distance, hit.point,
                                  hit.normal)) {
            // The cast fills in distance, point and normal only. The collider has to be added
            // before onHit, because Nearer reads it to break ties.
            hit.collider = c;
            onHit(hit);
        }
    });
}

// Keeps a running best in one pass instead of collecting and sorting.
bool Nearest(Vector3 origin, float radius, Vector3 direction, RaycastHit& out, float maxDistance,
             std::uint32_t mask, QueryTriggerInteraction triggers)
{
    bool found = false;
    RaycastHit best;
    Sweep(origin, radius, direction, maxDistance, mask, triggers, [&](const RaycastHit& hit) {
        // Testing found first keeps Nearer from reading best before it holds a hit.
        if (!found || Nearer(hit, best)) {
            best = hit;
            found = true;
        }
    });
    // On a miss out is left as the caller had it, so the return value must be checked before using
    // it.
    if (found) {
        out = best;
    }
    return found;
}

// Gathers every accepted hit, then sorts them nearest first; no hits gives an empty vector.
std::vector<RaycastHit> All(Vector3 origin, float radius, Vector3 direction, float maxDistance, std::uint32_t mask,
                            QueryTriggerInteraction triggers)
{
    std::vector<RaycastHit> hits;
    Sweep(origin, radius, direction, maxDistance, mask, triggers, [&](const RaycastHit& hit) { hits.push_back(hit); });
    std::sort(hits.begin(), hits.end(), Nearer);
    return hits;
}

// The standing counterpart of Sweep. The probe's own bounds choose the candidates, so they must
// enclose the whole shape or overlaps would be missed.
template <class F>
void Overlapping(const ShapeMath::Shape& probe, std::uint32_t mask, QueryTriggerInteraction triggers, F&& onHit)
{
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Prepare();
    world.ForEachIn(probe.bounds, [&](Collider* c) {
        if (Accept(c, mask, triggers) && ShapeMath::Overlap(probe, PhysicsWorld::ShapeOf(c))) {
            onHit(c);
        }
    });
}

std::vector<Collider*> Collect(const ShapeMath::Shape& probe, std::uint32_t mask, QueryTriggerInteraction triggers)
{
    std::vector<Collider*> out;
    Overlapping(probe, mask, triggers, [&](Collider* c) { out.push_back(c); });
    // Overlaps have no distance to sort by, so the instance ID alone fixes the order.
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return out;
}

// Needs neither a list nor a sort. The callback cannot stop the walk, so later candidates are
// still tested after a hit.
bool AnyOverlap(const ShapeMath::Shape& probe, std::uint32_t mask, QueryTriggerInteraction triggers)
{
    bool any = false;
    Overlapping(probe, mask, triggers, [&](Collider*) { any = true; });
    return any;
}

ShapeMath::Shape SphereProbe(Vector3 center, float radius)
{
    // A capsule whose two ends coincide is a sphere. A negative radius becomes 0 and probes a
    // single point, whereas Sweep answers a negative radius with no hits.
    return ShapeMath::FromCapsule({center, center, std::max(0.0f, radius)});
}

ShapeMath::Shape BoxProbe(Vector3 center, Vector3 halfExtents, Quaternion orientation)
{
    // The orientation is normalized here, so callers may pass a quaternion that has drifted from
    // unit length.
    return ShapeMath::FromBox(ShapeMath::MakeBox(center, orientation.normalized(), halfExtents));
}

}  // namespace

// A hit that never received a collider answers null here and in the next two accessors.
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* Collision::transform() const { return gameObject ? &gameObject->transform() : nullptr; }

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers)
{
    // A ray is a sphere sweep of radius 0, so rays and sphere casts share filtering and
    // tie-breaking.
    return Nearest(origin, 0.0f, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers)
{
    // Runs the same full search as the other overloads and discards the details.
    RaycastHit hit;
    return Nearest(origin, 0.0f, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers)
{
    return Nearest(ray.origin, 0.0f, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            std::uint32_t layerMask, QueryTriggerInteraction triggers)
{
    return All(origin, 0.0f, direction, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         std::uint32_t layerMask, QueryTriggerInteraction triggers)
{
    return Nearest(origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                               std::uint32_t layerMask, QueryTriggerInteraction triggers)
{
    return All(origin, radius, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers)
{
    return Collect(SphereProbe(center, radius), layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                           std::uint32_t layerMask, QueryTriggerInteraction triggers)
{
    return Collect(BoxProbe(center, halfExtents, orientation), layerMask, triggers);
}

bool Physics::CheckSphere(Vector3 center, float radius, std::uint32_t layerMask, QueryTriggerInteraction triggers)
{
    return AnyOverlap(SphereProbe(center, radius), layerMask, triggers);
}

bool Physics::CheckBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, std::uint32_t layerMask,
                       QueryTriggerInteraction triggers)
{
    return AnyOverlap(BoxProbe(center, halfExtents, orientation), layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore)
{
    PhysicsWorld::Get().SetLayersIgnored(layer1, layer2, ignore);
}

// The world stores the question the other way round, as whether layers collide, hence the
// negation.
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) { return !PhysicsWorld::Get().LayersCollide(layer1, layer2); }

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore)
{
    // A null collider or a collider paired with itself is skipped without any report.
    if (a && b && a != b) {
        PhysicsWorld::Get().SetPairIgnored(a, b, ignore);
    }
}

void Physics::SyncTransforms() { PhysicsWorld::Get().Sync(); }

}  // namespace Engine
