/*
 * Answers overlap, nearest point, signed distance, ray and sphere cast questions for boxes and
 * capsules. FromBox and FromCapsule build a Shape with world bounds, which Overlap uses as a cheap
 * first rejection. Box work is mostly done in the box's own frame, where it is centred on the
 * origin and aligned to the axes, and results are turned back to world space. Capsules are treated
 * as a segment with a radius, so most of their tests reduce to SegmentSegment or ClosestOnSegment.
 * The casts expect a direction of unit length and report no hit when they start inside or
 * touching.
 */
#include "platform/engine/ShapeMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::ShapeMath {

namespace {

// Compared with direction components and also with squared lengths; for a squared length it stands
// for about 0.0003 units.
constexpr float kEps = 1e-7f;
constexpr float kInf = std::numeric_limits<float>::infinity();

float Get(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
void Set(Vector3& v, int i, float value) { (i == 0 ? v.x : (i == 1 ? v.y : v.z)) = value; }

Vector3 Clamp(Vector3 p, Vector3 h)
{
    return {std::clamp(p.x, -h.x, h.x), std::clamp(p.y, -h.y, h.y), std::clamp(p.z, -h.z, h.z)};
}

// Clips the local segment la + t (lb - la), t in [0, 1], to the box of half
// size h. False when nothing of it lies inside.
bool ClipSegment(Vector3 la, Vector3 lb, Vector3 h, float& t0, float& t1)
{
    // Each axis narrows the range t0 to t1 to the part between two opposite faces. From x = -2 to
    // x = 2 with half size 1, di is 4 and the range becomes 0.25 to 0.75.
    const Vector3 d = lb - la;
    t0 = 0.0f;
    t1 = 1.0f;
    for (int i = 0; i < 3; ++i) {
        const float di = Get(d, i), oi = Get(la, i), hi = Get(h, i);
        // Nearly parallel to these faces: dividing would blow up, so the start alone decides
        // whether the segment lies between them.
        if (std::fabs(di) < kEps) {
            if (oi < -hi || oi > hi) {
                return false;
            }
            continue;
        }
        float ta = (-hi - oi) / di;
        float tb = (hi - oi) / di;
        if (ta > tb) {
            std::swap(ta, tb);
        }
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) {
            return false;
        }
    }
    return true;
}

// Slab test of a local ray against the box of half size h: entry and exit
// distances and the axis and side of entry.
bool Slab(Vector3 o, Vector3 d, Vector3 h, float& tmin, float& tmax, int& axis, float& side)
{
    // The range starts unbounded, so tmin comes out negative when the origin is inside the box or
    // the box lies behind; callers must check for that.
    tmin = -kInf;
    tmax = kInf;
    axis = 0;
    side = 1.0f;
    for (int i = 0; i < 3; ++i) {
        const float di = Get(d, i), oi = Get(o, i), hi = Get(h, i);
        if (std::fabs(di) < kEps) {
            if (oi < -hi || oi > hi) {
                return false;
            }
            continue;
        }
        float ta = (-hi - oi) / di;
        float tb = (hi - oi) / di;
        if (ta > tb) {
            std::swap(ta, tb);
        }
        if (ta > tmin) {
            tmin = ta;
            axis = i;
            // A ray moving in the positive direction enters through the negative face, so the
            // outward side is the opposite of the direction's sign.
            side = di > 0.0f ? -1.0f : 1.0f;
        }
        tmax = std::min(tmax, tb);
        if (tmin > tmax) {
            return false;
        }
    }
    return true;
}

bool RaySphere(Vector3 o, Vector3 d, Vector3 c, float r, float& t)
{
    const Vector3 oc = o - c;
    const float b = Vector3::Dot(oc, d);
    const float cc = Vector3::Dot(oc, oc) - r * r;
    // The quadratic for t with its leading term taken as 1, which holds only for a unit d. From 5
    // units away, aimed at the centre of a sphere of radius 1, b is -5, cc is 24 and h is 1, so t
    // is 4.
    const float h = b * b - cc;
    if (h < 0.0f) {
        return false;
    }
    t = -b - std::sqrt(h);
    // Only the nearer root counts, so an origin inside the sphere gives a negative t and no hit.
    return t >= 0.0f;
}

// A ray from outside against a capsule: the nearest entry distance.
bool RayCapsule(Vector3 o, Vector3 d, const Capsule& c, float r, float& t)
{
    float best = kInf;
    float tc = 0.0f;
    const Vector3 ba = c.b - c.a;
    const float baba = Vector3::Dot(ba, ba);
    // A capsule whose ends coincide skips the cylinder and the second end, leaving one sphere.
    if (baba > kEps) {
        const Vector3 oa = o - c.a;
        const float bard = Vector3::Dot(ba, d);
        const float baoa = Vector3::Dot(ba, oa);
        const float rdoa = Vector3::Dot(d, oa);
        const float oaoa = Vector3::Dot(oa, oa);
        // A falls to 0 when the ray runs along the axis; the side cannot be entered then and the
        // end spheres decide.
        const float A = baba - bard * bard;
        const float B = baba * rdoa - baoa * bard;
        const float C = baba * oaoa - baoa * baoa - r * r * baba;
        const float h = B * B - A * C;
        if (A > kEps && h >= 0.0f) {
            tc = (-B - std::sqrt(h)) / A;
            // The hit's place along the axis, scaled by the squared length: between 0 and baba it
            // lies on the cylinder's side, beyond that it belongs to an end sphere.
            const float y = baoa + tc * bard;
            if (tc >= 0.0f && y > 0.0f && y < baba) {
                best = tc;
            }
        }
        if (RaySphere(o, d, c.b, r, tc)) {
            best = std::min(best, tc);
        }
    }
    if (RaySphere(o, d, c.a, r, tc)) {
        best = std::min(best, tc);
    }
    if (best == kInf) {
        return false;
    }
    t = best;
    return true;
}

}  // namespace

Box MakeBox(Vector3 center, Quaternion rotation, Vector3 half)
{
    Box b;
    b.center = center;
    b.axis[0] = rotation * Vector3::right();
    b.axis[1] = rotation * Vector3::up();
    b.axis[2] = rotation * Vector3::forward();
    // Half sizes must not be negative: Clamp passes -h and h to std::clamp, which needs its lower
    // bound not to exceed the upper.
    b.half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    return b;
}

Shape FromBox(const Box& box)
{
    Shape s;
    s.kind = Shape::Kind::Box;
    s.box = box;
    Vector3 e;
    for (int j = 0; j < 3; ++j) {
        float ext = 0.0f;
        for (int i = 0; i < 3; ++i) {
            // Each box axis adds its reach along world axis j. A box of half size 1 turned 45
            // degrees about z reaches 0.707 + 0.707, about 1.414, along x.
            ext += std::fabs(Get(box.axis[i], j)) * Get(box.half, i);
        }
        Set(e, j, ext);
    }
    s.bounds.center = box.center;
    s.bounds.extents = e;
    return s;
}

Shape FromCapsule(const Capsule& capsule)
{
    Shape s;
    s.kind = Shape::Kind::Capsule;
    s.capsule = capsule;
    // The absolute radius is stored as well as used for the bounds, so later tests can rely on it
    // not being negative.
    const float r = std::fabs(capsule.radius);
    s.capsule.radius = r;
    const Vector3 lo{std::min(capsule.a.x, capsule.b.x) - r, std::min(capsule.a.y, capsule.b.y) - r,
                     std::min(capsule.a.z, capsule.b.z) - r};
    const Vector3 hi{std::max(capsule.a.x, capsule.b.x) + r, std::max(capsule.a.y, capsule.b.y) + r,
                     std::max(capsule.a.z, capsule.b.z) + r};
    s.bounds = Bounds::FromMinMax(lo, hi);
    return s;
}

Vector3 ClosestOnSegment(Vector3 p, Vector3 a, Vector3 b)
{
    const Vector3 ab = b - a;
    const float len2 = Vector3::Dot(ab, ab);
    // Too short to divide by its squared length, so the segment counts as the point a.
    if (len2 < kEps) {
        return a;
    }
    const float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Returns the squared distance between two segments, with c1 on the first and c2 on the second. It
// finds the best s along the first, derives t along the second, and solves for s again if t had to
// be clamped. For (0,0,0)-(4,0,0) and (1,1,0)-(1,3,0), s is 0.25, t is -0.5 and becomes 0, and the
// result is 1 between (1,0,0) and (1,1,0).
float SegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2)
{
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = Vector3::Dot(d1, d1);
    const float e = Vector3::Dot(d2, d2);
    const float f = Vector3::Dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kEps && e <= kEps) {
        c1 = p1;
        c2 = p2;
        return Vector3::Dot(c1 - c2, c1 - c2);
    }
    if (a <= kEps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= kEps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = Vector3::Dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments have no single nearest pair, so s starts at 0 and the steps below
            // find a matching t.
            s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
    return Vector3::Dot(c1 - c2, c1 - c2);
}

// A point already inside the box is returned unchanged, apart from rounding, because the clamp
// leaves it alone.
Vector3 ClosestOnBox(const Box& box, Vector3 p) { return box.ToWorld(Clamp(box.ToLocal(p), box.half)); }

bool BoxContains(const Box& box, Vector3 p)
{
    const Vector3 l = box.ToLocal(p);
    return std::fabs(l.x) <= box.half.x && std::fabs(l.y) <= box.half.y && std::fabs(l.z) <= box.half.z;
}

// Returns the plain distance, not its square. When the segment passes through the box the result
// is 0 and both points are the place where it enters, or a itself if a is inside.
float SegmentBox(Vector3 a, Vector3 b, const Box& box, Vector3& onSegment, Vector3& onBox)
{
    const Vector3 la = box.ToLocal(a);
    const Vector3 lb = box.ToLocal(b);
    const Vector3 h = box.half;
    float t0 = 0.0f, t1 = 0.0f;
    if (ClipSegment(la, lb, h, t0, t1)) {
        onSegment = onBox = box.ToWorld(la + (lb - la) * t0);
        return 0.0f;
    }
    // Apart: the nearest pair is an end against the box or the segment
    // against one of the twelve edges.
    float best = kInf;
    Vector3 bestSeg, bestBox;
    // An end clamped to the box covers the case where it lies nearest to the flat of a face.
    for (Vector3 p : {la, lb}) {
        const Vector3 q = Clamp(p, h);
        const float d2 = Vector3::Dot(p - q, p - q);
        if (d2 < best) {
            best = d2;
            bestSeg = p;
            bestBox = q;
        }
    }
    for (int i = 0; i < 3; ++i) {
        // Axis i is the direction of the edge, and the signs of j and k pick one of the four edges
        // running that way.
        const int j = (i + 1) % 3;
        const int k = (i + 2) % 3;
        for (int sj = -1; sj <= 1; sj += 2) {
            for (int sk = -1; sk <= 1; sk += 2) {
                Vector3 e0, e1;
                Set(e0, i, -Get(h, i));
                Set(e1, i, Get(h, i));
                Set(e0, j, sj * Get(h, j));
                Set(e1, j, sj * Get(h, j));
                Set(e0, k, sk * Get(h, k));
                Set(e1, k, sk * Get(h, k));
                Vector3 c1, c2;
                const float d2 = SegmentSegment(la, lb, e0, e1, c1, c2);
                if (d2 < best) {
                    best = d2;
                    bestSeg = c1;
                    bestBox = c2;
                }
            }
        }
    }
    // The search ran in the box's frame; rotation keeps distances, so only the points need
    // converting.
    onSegment = box.ToWorld(bestSeg);
    onBox = box.ToWorld(bestBox);
    return std::sqrt(best);
}

// Separating axis test: two boxes are apart exactly when their projections are disjoint on one of
// 15 axes, namely three face directions of each and nine cross products of their edges. R
// expresses b's axes in a's frame, so each projection is a few products. Boxes that only touch
// count as overlapping.
bool BoxBox(const Box& a, const Box& b)
{
    float R[3][3];
    float AbsR[3][3];
    const float ah[3] = {a.half.x, a.half.y, a.half.z};
    const float bh[3] = {b.half.x, b.half.y, b.half.z};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Vector3::Dot(a.axis[i], b.axis[j]);
            // When two edges are nearly parallel their cross product is almost zero and both sides
            // of that test vanish; the small addition keeps rounding from reporting a false gap.
            AbsR[i][j] = std::fabs(R[i][j]) + 1e-6f;
        }
    }
    const Vector3 d = b.center - a.center;
    const float t[3] = {Vector3::Dot(d, a.axis[0]), Vector3::Dot(d, a.axis[1]), Vector3::Dot(d, a.axis[2])};
    for (int i = 0; i < 3; ++i) {
        const float rb = bh[0] * AbsR[i][0] + bh[1] * AbsR[i][1] + bh[2] * AbsR[i][2];
        if (std::fabs(t[i]) > ah[i] + rb) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ah[0] * AbsR[0][j] + ah[1] * AbsR[1][j] + ah[2] * AbsR[2][j];
        if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + bh[j]) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis is a's edge i crossed with b's edge j. A box has no reach along its own
            // edge on that axis, so only its other two half sizes count.
            const float ra = ah[i1] * AbsR[i2][j] + ah[i2] * AbsR[i1][j];
            const float rb = bh[j1] * AbsR[i][j2] + bh[j2] * AbsR[i][j1];
            if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) {
                return false;
            }
        }
    }
    return true;
}

bool Overlap(const Shape& a, const Shape& b)
{
    if (!a.bounds.Intersects(b.bounds)) {
        return false;
    }
    using K = Shape::Kind;
    if (a.kind == K::Box && b.kind == K::Box) {
        return BoxBox(a.box, b.box);
    }
    if (a.kind == K::Capsule && b.kind == K::Capsule) {
        Vector3 c1, c2;
        // The spines are compared with the sum of the radii, squared because SegmentSegment
        // returns a square.
        const float r = a.capsule.radius + b.capsule.radius;
        return SegmentSegment(a.capsule.a, a.capsule.b, b.capsule.a, b.capsule.b, c1, c2) <= r * r;
    }
    // For a mixed pair the arguments may come in either order, so the capsule and the box are
    // picked out by kind.
    const Shape& cap = a.kind == K::Capsule ? a : b;
    const Shape& box = a.kind == K::Box ? a : b;
    Vector3 s, q;
    return SegmentBox(cap.capsule.a, cap.capsule.b, box.box, s, q) <= cap.capsule.radius;
}

Vector3 ClosestPoint(const Shape& shape, Vector3 p)
{
    if (shape.kind == Shape::Kind::Box) {
        return ClosestOnBox(shape.box, p);
    }
    const Vector3 c = ClosestOnSegment(p, shape.capsule.a, shape.capsule.b);
    const Vector3 d = p - c;
    const float len = d.magnitude();
    // Points inside are returned as they are. This also keeps the division below from a zero len,
    // as the radius is not negative.
    if (len <= shape.capsule.radius) {
        return p;
    }
    return c + d * (shape.capsule.radius / len);
}

// The distance is positive when apart and negative by the depth when the segment reaches in; the
// normal points from the shape towards the segment. For a capsule whose spine meets the segment
// there is no direction to take, so up is used and the result is about minus the radius.
float SignedDistanceToSegment(const Shape& shape, Vector3 a, Vector3 b, Vector3& onShape, Vector3& normal)
{
    if (shape.kind == Shape::Kind::Capsule) {
        Vector3 c1, c2;
        const float dist = std::sqrt(SegmentSegment(a, b, shape.capsule.a, shape.capsule.b, c1, c2));
        normal = dist > 1e-6f ? (c1 - c2) / dist : Vector3::up();
        onShape = c2 + normal * shape.capsule.radius;
        return dist - shape.capsule.radius;
    }
    const Box& box = shape.box;
    Vector3 onSeg;
    const float dist = SegmentBox(a, b, box, onSeg, onShape);
    if (dist > 1e-6f) {
        normal = (onSeg - onShape) / dist;
        return dist;
    }
    // The segment reaches into the box: push out through the nearest face from
    // the middle of the part inside.
    const Vector3 la = box.ToLocal(a);
    const Vector3 lb = box.ToLocal(b);
    float t0 = 0.0f, t1 = 1.0f;
    // Run again because SegmentBox does not hand back the range that lies inside.
    ClipSegment(la, lb, box.half, t0, t1);
    const Vector3 mid = la + (lb - la) * ((t0 + t1) * 0.5f);
    float depth = kInf;
    int axis = 1;
    float side = 1.0f;
    for (int i = 0; i < 3; ++i) {
        // Distances from the middle point to the two opposite faces on this axis. With half size 1
        // and a middle at x = 0.8, up is 0.2 and down is 1.8, so if no other face is nearer the
        // normal is the box's positive x axis and the result is -0.2.
        const float up = Get(box.half, i) - Get(mid, i);
        const float down = Get(box.half, i) + Get(mid, i);
        if (up < depth) {
            depth = up;
            axis = i;
            side = 1.0f;
        }
        if (down < depth) {
            depth = down;
            axis = i;
            side = -1.0f;
        }
    }
    Vector3 surface = mid;
    Set(surface, axis, side * Get(box.half, axis));
    onShape = box.ToWorld(surface);
    normal = box.axis[axis] * side;
    return -std::max(0.0f, depth);
}

bool Raycast(const Shape& shape, Vector3 origin, Vector3 dir, float maxDistance, float& distance, Vector3& normal)
{
    if (shape.kind == Shape::Kind::Box) {
        const Box& box = shape.box;
        const Vector3 o = box.ToLocal(origin);
        const Vector3 d = box.DirToLocal(dir);
        float tmin = 0.0f, tmax = 0.0f, side = 1.0f;
        int axis = 0;
        // A negative tmin means the ray starts inside the box or has already passed it; both are
        // no hit.
        if (!Slab(o, d, box.half, tmin, tmax, axis, side) || tmin < 0.0f || tmin > maxDistance) {
            return false;
        }
        distance = tmin;
        normal = box.axis[axis] * side;
        return true;
    }
    const Capsule& c = shape.capsule;
    // This has to be checked first: from inside the cylinder, the ray could still report entering
    // the far end sphere.
    if ((origin - ClosestOnSegment(origin, c.a, c.b)).sqrMagnitude() <= c.radius * c.radius) {
        return false;
    }
    float t = 0.0f;
    if (!RayCapsule(origin, dir, c, c.radius, t) || t > maxDistance) {
        return false;
    }
    const Vector3 p = origin + dir * t;
    distance = t;
    // The nearest point on the spine gives the outward direction for the side and the round ends
    // alike.
    normal = (p - ClosestOnSegment(p, c.a, c.b)).normalized();
    return true;
}

bool SphereCast(const Shape& shape, Vector3 origin, float radius, Vector3 dir, float maxDistance, float& distance,
                Vector3& point, Vector3& normal)
{
    // Without a radius this is a plain ray, and the point of contact is on the ray itself.
    if (radius <= 0.0f) {
        if (!Raycast(shape, origin, dir, maxDistance, distance, normal)) {
            return false;
        }
        point = origin + dir * distance;
        return true;
    }
    if (shape.kind == Shape::Kind::Capsule) {
        const Capsule& c = shape.capsule;
        // Sweeping a sphere against a capsule equals casting its centre against a capsule thicker
        // by the sphere's radius.
        const float r = c.radius + radius;
        if ((origin - ClosestOnSegment(origin, c.a, c.b)).sqrMagnitude() <= r * r) {
            return false;
        }
        float t = 0.0f;
        if (!RayCapsule(origin, dir, c, r, t) || t > maxDistance) {
            return false;
        }
        const Vector3 centre = origin + dir * t;
        normal = (centre - ClosestOnSegment(centre, c.a, c.b)).normalized();
        // Steps back from the centre by the sphere's own radius, which lands on the original
        // capsule's surface.
        point = centre - normal * radius;
        distance = t;
        return true;
    }
    const Box& box = shape.box;
    if ((origin - ClosestOnBox(box, origin)).sqrMagnitude() <= radius * radius) {
        return false;
    }
    // Enter the box grown by the radius, then close in on the rounded edges
    // and corners by conservative advancement (the distance to a box changes
    // at most as fast as the sphere moves).
    const Vector3 o = box.ToLocal(origin);
    const Vector3 d = box.DirToLocal(dir);
    const Vector3 grown = box.half + Vector3(radius, radius, radius);
    float tmin = 0.0f, tmax = 0.0f, side = 1.0f;
    int axis = 0;
    // Unlike in Raycast, a negative tmin is allowed: near a corner the centre may start inside the
    // grown box without touching. With half size 1 and radius 0.5, a centre at (1.5, 1.5, 0) is
    // 0.707 from the corner edge, a gap of 0.207.
    if (!Slab(o, d, grown, tmin, tmax, axis, side) || tmax < 0.0f || tmin > maxDistance) {
        return false;
    }
    float t = std::max(0.0f, tmin);
    for (int i = 0; i < 64; ++i) {
        const Vector3 centre = origin + dir * t;
        const Vector3 q = ClosestOnBox(box, centre);
        const float gap = (centre - q).magnitude() - radius;
        if (gap < 1e-5f) {
            if (t > maxDistance) {
                return false;
            }
            const Vector3 away = centre - q;
            // If the centre almost coincides with the nearest point there is no usable direction,
            // so the face where the grown box was entered supplies the normal.
            normal = away.sqrMagnitude() > 1e-12f ? away.normalized() : box.axis[axis] * side;
            point = q;
            distance = t;
            return true;
        }
        // With a unit direction, moving by the gap cannot carry the sphere past the first contact.
        // Leaving the grown box ends the search, as no contact can follow.
        t += gap;
        if (t > tmax || t > maxDistance) {
            return false;
        }
    }
    // A sweep that has not closed the gap within 64 steps, such as a very shallow graze, counts as
    // no hit.
    return false;
}

}  // namespace Engine::ShapeMath
