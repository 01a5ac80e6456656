/*
 * Checks the vector maths against hand-worked results, with emphasis on inputs where a plain
 * formula breaks down: zero vectors, nearly parallel vectors and steps longer than the distance
 * left. Exact comparison is used where the result must be a particular value, and a tolerance
 * where rounding is expected.
 */
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

#include <gtest/gtest.h>

using Engine::Vector2;
using Engine::Vector3;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(Vector3Test, MoveTowardsStepsAndLandsExactly)
{
    const Vector3 target{3.0f, 4.0f, 0.0f};
    // The distance is 5, so a step of 1 covers a fifth of the way: 3/5 and 4/5.
    ExpectNear(Vector3::MoveTowards(Vector3::zero(), target, 1.0f), {0.6f, 0.8f, 0.0f});
    // Only about 0.14 is left, less than the step, so the result must be the target itself with no
    // rounding residue.
    EXPECT_EQ(Vector3::MoveTowards({2.9f, 3.9f, 0.0f}, target, 1.0f), target);
    EXPECT_EQ(Vector3::MoveTowards(target, target, 1.0f), target);
    EXPECT_EQ(Vector2::MoveTowards({0.0f, 0.0f}, {0.0f, 0.5f}, 1.0f), Vector2(0.0f, 0.5f));
}

TEST(Vector3Test, AngleHandlesZeroAndNearlyParallelVectors)
{
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::left()), 180.0f);
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
    const Vector3 v{0.3f, 0.4f, 0.5f};
    // Rounding can push the cosine of nearly parallel vectors just above 1, where acos returns
    // NaN.
    const float a = Vector3::Angle(v, v * 1.0000001f);
    EXPECT_FALSE(std::isnan(a));
    EXPECT_LT(a, 0.05f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f);
    EXPECT_FLOAT_EQ(Vector2::Angle({1.0f, 0.0f}, {0.0f, -2.0f}), 90.0f);
}

TEST(Vector3Test, ProjectionReflectionAndClamping)
{
    const Vector3 v{2.0f, 3.0f, -1.0f};
    // The axis length must cancel out: the dot product 15 over the squared length 25 is 0.6, and
    // 0.6 times 5 gives 3.
    ExpectNear(Vector3::Project(v, {0.0f, 5.0f, 0.0f}), {0.0f, 3.0f, 0.0f});
    ExpectNear(Vector3::ProjectOnPlane(v, {0.0f, 5.0f, 0.0f}), {2.0f, 0.0f, -1.0f});
    EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
    ExpectNear(Vector3::Project(v, {1.0f, 1.0f, 0.0f}) + Vector3::ProjectOnPlane(v, {1.0f, 1.0f, 0.0f}), v);
    EXPECT_EQ(Vector3::Reflect({1.0f, -1.0f, 0.0f}, Vector3::up()), Vector3(1.0f, 1.0f, 0.0f));
    ExpectNear(Vector3::ClampMagnitude({3.0f, 0.0f, 4.0f}, 2.5f), {1.5f, 0.0f, 2.0f});
    EXPECT_EQ(Vector3::ClampMagnitude({0.3f, 0.0f, 0.4f}, 2.5f), Vector3(0.3f, 0.0f, 0.4f));
    EXPECT_EQ(Vector3::Normalize({1e-7f, 0.0f, 0.0f}), Vector3::zero());
    Vector3 n{0.0f, 0.0f, -9.0f};
    n.Normalize();
    EXPECT_EQ(n, Vector3::back());
}

TEST(Vector3Test, SmoothDampConvergesWithoutOvershootAndCapsSpeed)
{
    const Vector3 target{10.0f, -4.0f, 30.0f};
    Vector3 p = Vector3::zero();
    Vector3 vel = Vector3::zero();
    float lastDistance = Vector3::Distance(p, target);
    for (int i = 0; i < 240; ++i) {
        // vel carries the motion from one call to the next, so it must persist across the loop.
        // The 240 steps span 4 seconds, ten times the smoothing time.
        p = Vector3::SmoothDamp(p, target, vel, 0.4f, 1.0f / 60.0f);
        const float d = Vector3::Distance(p, target);
        EXPECT_LE(d, lastDistance + 1e-5f) << i;
        lastDistance = d;
    }
    EXPECT_LT(lastDistance, 0.05f);

    Vector3 q = Vector3::zero();
    Vector3 qv = Vector3::zero();
    for (int i = 0; i < 200; ++i) {
        const Vector3 before = q;
        q = Vector3::SmoothDamp(q, {1000.0f, 1000.0f, 0.0f}, qv, 0.3f, 5.0f, 0.02f);
        // The cap is on the length of the motion, not on each axis.
        EXPECT_LE(Vector3::Distance(before, q), 5.0f * 0.02f * 1.01f) << i;
    }
    // At most about 20 of the roughly 1414 units are covered in 4 seconds, so the motion is still
    // at its speed cap here.
    EXPECT_NEAR(qv.magnitude(), 5.0f, 0.25f);
}
