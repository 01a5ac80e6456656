/*
 * Turns a tween factor into a point on a spline and moves the object there. The factor picks a
 * segment and a place within it, and the points on both sides of the segment shape the bend.
 * Without points, Evaluate returns the present position, so an update leaves the object where it
 * is.
 */
#include "platform/widgets/TweenPath.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Vector3 TweenPath::Evaluate(float f) const
{
    if (points.empty()) {
        return worldSpace ? transform().position() : transform().localPosition();
    }
    if (points.size() == 1) {
        return points.front();
    }
    f = std::clamp(f, 0.0f, 1.0f);
    const int segments = static_cast<int>(points.size()) - 1;
    const float s = f * static_cast<float>(segments);
    // With four points there are three segments: factor 0.5 gives s = 1.5, so i = 1 and t = 0.5.
    // At factor 1 the cap keeps i at 2 with t = 1, which lands on the last point.
    const int i = std::min(segments - 1, static_cast<int>(std::floor(s)));
    const float t = s - static_cast<float>(i);
    // Indices past either end repeat the end point, so the first and last segments also have four
    // points.
    auto at = [&](int k) { return points[static_cast<std::size_t>(std::clamp(k, 0, segments))]; };
    const Vector3 p0 = at(i - 1);
    const Vector3 p1 = at(i);
    const Vector3 p2 = at(i + 1);
    const Vector3 p3 = at(i + 2);
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

void TweenPath::OnUpdate(float f, bool /*isFinished*/)
{
    const Vector3 p = Evaluate(f);
    if (worldSpace) {
        transform().SetPosition(p);
    } else {
        transform().SetLocalPosition(p);
    }
}

TweenPath* TweenPath::Begin(GameObject* object, float duration, std::vector<Vector3> pts, bool worldSpace)
{
    auto* t = UITweener::Begin<TweenPath>(object, duration);
    if (!t) {
        return nullptr;
    }
    t->worldSpace = worldSpace;
    t->points = std::move(pts);
    if (duration <= 0.0f) {
        t->Sample(1.0f, true);
    }
    return t;
}

}  // namespace Engine
