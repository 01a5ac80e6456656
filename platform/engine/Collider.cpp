/*
 * Turns a transform and a collider's own settings into a world shape, and answers bounds, nearest
 * point and ray questions from it. PoseOf composes the pose, and the ShapeAt of each type builds a
 * box or a capsule out of it. The queries here build the shape anew on each call instead of
 * reading shape_, so they see a transform change at once. Enabling and disabling only enter the
 * collider in the physics world and take it out.
 */
#include "platform/engine/Collider.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

}  // namespace

Collider::Pose Collider::PoseOf(const Transform& transform)
{
    // One walk to the root, then compose downwards: the same result as the
    // transform's own accessors without walking the chain three times.
    const Transform* chain[64];
    int n = 0;
    for (const Transform* t = &transform; t && n < 64; t = t->parent()) {
        chain[n++] = t;
    }
    Pose pose;
    // The array is full, so the chain may go on above it; the transform's own accessors handle any
    // depth.
    if (n == 64) {
        pose.position = transform.position();
        pose.rotation = transform.rotation();
        pose.scale = transform.lossyScale();
        return pose;
    }
    // Local rotations are stored unit length, so their products stay unit
    // length to well within what a collider needs.
    for (int i = n - 1; i >= 0; --i) {
        const Transform* t = chain[i];
        // Uses the parent's rotation and scale, so it has to come before this level's own are
        // folded in. A parent at x 1 with scale 2 puts a child at local x 3 at 1 + 2 * 3 = 7.
        pose.position = pose.position + pose.rotation * Vector3::Scale(pose.scale, t->localPosition());
        const Quaternion local = t->localRotation();
        if (!(local == Quaternion::identity())) {
            pose.rotation = pose.rotation * local;
        }
        pose.scale = Vector3::Scale(pose.scale, t->localScale());
    }
    return pose;
}

ShapeMath::Shape Collider::WorldShape() const { return ShapeAt(PoseOf(transform())); }

Bounds Collider::bounds() const { return WorldShape().bounds; }

Rigidbody* Collider::attachedRigidbody() const
{
    // Starts at the collider's own object, so a body there wins over one on a parent.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (Rigidbody* body = t->gameObject()->GetComponent<Rigidbody>()) {
            return body;
        }
    }
    return nullptr;
}

Vector3 Collider::ClosestPoint(Vector3 position) const { return ShapeMath::ClosestPoint(WorldShape(), position); }

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const
{
    // With a unit direction the distances are world units, whatever length the ray's direction
    // had.
    const Vector3 dir = ray.direction.normalized();
    if (dir == Vector3::zero() || !isActiveAndEnabled()) {
        return false;
    }
    // The results go to locals first, so a miss leaves the caller's hit untouched.
    float distance = 0.0f;
    Vector3 normal;
    if (!ShapeMath::Raycast(WorldShape(), ray.origin, dir, maxDistance, distance, normal)) {
        return false;
    }
    hit.collider = const_cast<Collider*>(this);
    hit.distance = distance;
    hit.point = ray.origin + dir * distance;
    hit.normal = normal;
    return true;
}

void Collider::OnEnable() { PhysicsWorld::Get().Add(this); }

void Collider::OnDisable() { PhysicsWorld::Get().Remove(this); }

ShapeMath::Shape BoxCollider::ShapeAt(const Pose& pose) const
{
    const Vector3 half = Vector3::Scale(size, pose.scale) * 0.5f;
    return ShapeMath::FromBox(ShapeMath::MakeBox(pose.Point(center), pose.rotation, half));
}

ShapeMath::Shape SphereCollider::ShapeAt(const Pose& pose) const
{
    // A sphere stays round under uneven scale by following the largest axis: radius 0.5 at scale
    // (1, 2, 3) becomes 1.5.
    const float s = std::max(std::fabs(pose.scale.x), MaxAbs(pose.scale.y, pose.scale.z));
    const Vector3 c = pose.Point(center);
    return ShapeMath::FromCapsule({c, c, std::fabs(radius) * s});
}

ShapeMath::Shape CapsuleCollider::ShapeAt(const Pose& pose) const
{
    const int axis = std::clamp(direction, 0, 2);
    const Vector3 s = pose.scale;
    const float along = axis == 0 ? std::fabs(s.x) : (axis == 1 ? std::fabs(s.y) : std::fabs(s.z));
    // The radius follows the larger of the two axes across the length, the height only the axis
    // along it.
    const float across = axis == 0 ? MaxAbs(s.y, s.z) : (axis == 1 ? MaxAbs(s.x, s.z) : MaxAbs(s.x, s.y));
    const float r = std::fabs(radius) * across;
    // Height 2 and radius 0.5, scaled by 3 along and 1 across, give 3 - 0.5 = 2.5. When the caps
    // use up the whole height it is 0 and the shape is a sphere.
    const float half = std::max(0.0f, std::fabs(height) * along * 0.5f - r);
    const Vector3 localAxis = axis == 0 ? Vector3::right() : (axis == 1 ? Vector3::up() : Vector3::forward());
    const Vector3 dir = pose.rotation * localAxis;
    const Vector3 c = pose.Point(center);
    return ShapeMath::FromCapsule({c - dir * half, c + dir * half, r});
}

}  // namespace Engine
