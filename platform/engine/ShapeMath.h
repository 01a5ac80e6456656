#pragma once
// Geometry behind the colliders: world shapes (oriented boxes and capsules,
// a sphere being a capsule of zero length), their overlaps, closest points and
// casts. Pure functions on values, any thread. Directions passed to the casts
// are unit length; a cast that starts inside a shape does not hit it, as the
// game's probes expect of an engine.

#include "platform/engine/Bounds.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace Engine::ShapeMath {

struct Box {
    Vector3 center;
    Vector3 axis[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    Vector3 half;

    Vector3 ToLocal(Vector3 p) const
    {
        const Vector3 d = p - center;
        return {Vector3::Dot(d, axis[0]), Vector3::Dot(d, axis[1]), Vector3::Dot(d, axis[2])};
    }
    Vector3 DirToLocal(Vector3 d) const
    {
        return {Vector3::Dot(d, axis[0]), Vector3::Dot(d, axis[1]), Vector3::Dot(d, axis[2])};
    }
    Vector3 ToWorld(Vector3 l) const { return center + axis[0] * l.x + axis[1] * l.y + axis[2] * l.z; }
    Vector3 DirToWorld(Vector3 l) const { return axis[0] * l.x + axis[1] * l.y + axis[2] * l.z; }
};

struct Capsule {
    Vector3 a;
    Vector3 b;
    float radius = 0.0f;
};

struct Shape {
    enum class Kind { Box, Capsule };
    Kind kind = Kind::Capsule;
    Box box;
    Capsule capsule;
    Bounds bounds;
};

Box MakeBox(Vector3 center, Quaternion rotation, Vector3 half);
Shape FromBox(const Box& box);
Shape FromCapsule(const Capsule& capsule);

Vector3 ClosestOnSegment(Vector3 p, Vector3 a, Vector3 b);
// Squared distance between two segments, with the closest point on each.
float SegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2);
Vector3 ClosestOnBox(const Box& box, Vector3 p);
bool BoxContains(const Box& box, Vector3 p);
// Distance from a segment to a box (0 when they meet), with the closest points.
float SegmentBox(Vector3 a, Vector3 b, const Box& box, Vector3& onSegment, Vector3& onBox);
bool BoxBox(const Box& a, const Box& b);

bool Overlap(const Shape& a, const Shape& b);
// The point of the shape nearest to p; p itself when it lies inside.
Vector3 ClosestPoint(const Shape& shape, Vector3 p);
// Signed distance from the shape's surface to a segment: negative by the depth
// when the segment reaches inside. `normal` points from the shape towards the
// segment and `onShape` is the touching point on the surface.
float SignedDistanceToSegment(const Shape& shape, Vector3 a, Vector3 b, Vector3& onShape, Vector3& normal);

bool Raycast(const Shape& shape, Vector3 origin, Vector3 dir, float maxDistance, float& distance, Vector3& normal);
bool SphereCast(const Shape& shape, Vector3 origin, float radius, Vector3 dir, float maxDistance, float& distance,
                Vector3& point, Vector3& normal);

}  // namespace Engine::ShapeMath
