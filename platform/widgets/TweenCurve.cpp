/*
 * Keeps keys sorted by time and finds a value with a cubic between the two keys around the asked
 * time. The constructor and AddKey both keep that order, which the binary search in Evaluate
 * relies on.
 */
#include "platform/widgets/TweenCurve.h"

#include <algorithm>

namespace Engine {

TweenCurve::TweenCurve(std::vector<TweenKey> keys) : keys_(std::move(keys))
{
    std::stable_sort(keys_.begin(), keys_.end(), [](const TweenKey& a, const TweenKey& b) { return a.time < b.time; });
}

// Slopes of 1 at both ends reduce the cubic to y = x.
TweenCurve TweenCurve::Linear() { return TweenCurve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}}); }

TweenCurve TweenCurve::EaseInOut() { return TweenCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}); }

void TweenCurve::AddKey(TweenKey key)
{
    // Goes in after keys of equal time, as the stable sort also keeps them in the order given.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const TweenKey& k) { return t < k.time; });
    keys_.insert(it, key);
}

float TweenCurve::Evaluate(float t) const
{
    if (keys_.empty()) {
        return t;
    }
    if (t <= keys_.front().time) {
        return keys_.front().value;
    }
    if (t >= keys_.back().time) {
        return keys_.back().value;
    }
    // The time lies strictly between the first and last key here, so `hi` is a real key with one
    // before it.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const TweenKey& k) { return v < k.time; });
    const TweenKey& b = *hi;
    const TweenKey& a = *(hi - 1);
    const float dt = b.time - a.time;
    if (dt <= 0.0f) {
        return b.value;
    }
    const float s = (t - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, hence the factor dt. EaseInOut at 0.25 gives 0.15625,
    // all of it from h01.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace Engine
