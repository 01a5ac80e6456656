/*
 * Holds the longer vector operations: stepping, angles, projection and a damped spring. They keep
 * no state of their own; SmoothDamp's velocity lives with the caller and must be passed back
 * unchanged on the next frame.
 */
#include "platform/engine/Vector3.h"

#include "platform/engine/Mathf.h"

namespace Engine {

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta)
{
    const Vector3 to = target - current;
    const float sq = to.sqrMagnitude();
    if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    // Dividing by the distance first gives a unit direction, so the step's length is
    // maxDistanceDelta.
    return current + to / std::sqrt(sq) * maxDistanceDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to)
{
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis)
{
    const float unsignedAngle = Angle(from, to);
    const Vector3 c = Cross(from, to);
    // From forward to right the cross product is (0,1,0), so about the up axis the angle is +90. A
    // dot product of zero counts as positive.
    return Dot(axis, c) < 0.0f ? -unsignedAngle : unsignedAngle;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength)
{
    return v.sqrMagnitude() > maxLength * maxLength ? v.normalized() * maxLength : v;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal)
{
    const float sq = Dot(onNormal, onNormal);
    // Guards the division below; with a zero normal, ProjectOnPlane therefore returns v unchanged.
    if (sq < std::numeric_limits<float>::min()) {
        return zero();
    }
    return onNormal * (Dot(v, onNormal) / sq);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime)
{
    return SmoothDamp(current, target, velocity, smoothTime, Mathf::Infinity, deltaTime);
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                            float deltaTime)
{
    // Written as a negation so NaN is caught along with zero and negative times; velocity stays as
    // it was.
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    // The same spring as the scalar form, with the speed cap applied to the
    // length of the change so diagonal moves are not faster.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    Vector3 change = current - target;
    const float sq = change.sqrMagnitude();
    if (sq > maxChange * maxChange) {
        change = change / std::sqrt(sq) * maxChange;
    }
    // Capping the change pulls the working target nearer, which is why the original was saved for
    // the overshoot test.
    target = current - change;
    const Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector3 output = target + (change + temp) * decay;
    // A positive dot product means the step went past the target, so it lands there and stops.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = zero();
    }
    return output;
}

}  // namespace Engine
