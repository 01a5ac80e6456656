/*
 * Checks rotations against outcomes that are known beforehand. Most tests turn a basis vector and
 * compare the result through ExpectNear, or measure the gap between two rotations with
 * Quaternion::Angle, because q and -q are one rotation and their raw components would differ.
 * Euler angles go through AngleDiff, which compares round the circle. The last test checks Angle
 * itself, on which the others lean.
 */
#include "platform/engine/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

using Engine::Quaternion;
using Engine::Vector3;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps) << "x";
    EXPECT_NEAR(a.y, b.y, eps) << "y";
    EXPECT_NEAR(a.z, b.z, eps) << "z";
}

// Smallest gap in degrees, from 0 to 180, whichever turn the inputs are written in. An input of
// -30 read back as 330 gives fmod(360, 360) = 0; 359 against 1 gives 358, folded to 2.
float AngleDiff(float a, float b)
{
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

}  // namespace

TEST(QuaternionTest, EulerAppliesZThenXThenY)
{
    // Single axes first, to fix the signs that the mixed cases below build on: positive pitch, for
    // one, looks down.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::up(), Vector3::left());
    // Roll first carries up onto left, then the yaw turns left onto forward.
    ExpectNear(Quaternion::Euler(0, 90, 90) * Vector3::up(), Vector3::forward());
    // Pitch before yaw: forward goes down and stays down.
    ExpectNear(Quaternion::Euler(90, 90, 0) * Vector3::forward(), Vector3::down());
}

TEST(QuaternionTest, EulerAnglesReadBackWhatEulerSet)
{
    // Pitch stays strictly between -90 and 90, where one triple describes each rotation. The rows
    // near 90 crowd the pole, where yaw and roll almost share an axis and precision goes first.
    const Vector3 cases[] = {
        {10, 20, 30},    {0, 0, 0},      {-30, 0, 0},     {45, -170, 170},  {89, 40, 25},
        {89.5f, 40, 25}, {89.9f, 120, 30}, {89.99f, 10, 50}, {-89.9f, 120, -30}, {-89.99f, 200, 15},
        {0, 359, 1},     {60, 0, 180},
    };
    for (const Vector3& e : cases) {
        const Quaternion q = Quaternion::Euler(e);
        const Vector3 back = q.eulerAngles();
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        EXPECT_LT(AngleDiff(back.x, e.x), 0.05f) << e.x << " " << e.y << " " << e.z;
        EXPECT_LT(AngleDiff(back.y, e.y), 0.05f) << e.x << " " << e.y << " " << e.z;
        EXPECT_LT(AngleDiff(back.z, e.z), 0.05f) << e.x << " " << e.y << " " << e.z;
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(back), q), 0.01f);
    }
}

TEST(QuaternionTest, StraightUpOrDownGivesTheSameRotationBack)
{
    // At a pitch of exactly 90 or -90 yaw and roll turn about one axis, so many triples give the
    // same rotation. Only the rotation can be compared, not the angles; 270 is -90 written
    // differently.
    for (const Vector3& e : {Vector3{90, 30, 20}, Vector3{-90, 30, 20}, Vector3{90, 0, 0}, Vector3{270, 45, 0}}) {
        const Quaternion q = Quaternion::Euler(e);
        const Vector3 back = q.eulerAngles();
        EXPECT_FALSE(std::isnan(back.x) || std::isnan(back.y) || std::isnan(back.z));
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(back), q), 0.05f) << e.x << " " << e.y << " " << e.z;
    }
    // The roll is folded into the yaw: yaw - roll looking down, yaw + roll up.
    const Vector3 down = Quaternion::Euler(90, 30, 20).eulerAngles();
    EXPECT_LT(AngleDiff(down.y, 10), 0.05f);
    EXPECT_LT(AngleDiff(down.z, 0), 0.05f);
    const Vector3 up = Quaternion::Euler(-90, 30, 20).eulerAngles();
    EXPECT_LT(AngleDiff(up.x, 270), 0.01f);
    EXPECT_LT(AngleDiff(up.y, 50), 0.05f);
    EXPECT_LT(AngleDiff(up.z, 0), 0.05f);
    // Pitch beyond 90 comes back as the equivalent within [-90, 90].
    const Vector3 back = Quaternion::Euler(120, 0, 0).eulerAngles();
    EXPECT_LT(AngleDiff(back.x, 60), 0.01f);
    EXPECT_LT(AngleDiff(back.y, 180), 0.01f);
    EXPECT_LT(AngleDiff(back.z, 180), 0.01f);
}

TEST(QuaternionTest, LookRotationFacesForwardAndKeepsUp)
{
    const Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 2, 3}, {-0.2f, -0.9f, 0.1f}, {0, 0, 5}};
    for (const Vector3& d : dirs) {
        const Quaternion q = Quaternion::LookRotation(d);
        ExpectNear(q * Vector3::forward(), d.normalized());
        const Vector3 up = q * Vector3::up();
        EXPECT_GT(up.y, 0.0f);
        // The up hint is not at right angles to a sloping direction, so the resulting up has to be
        // tilted away from it.
        EXPECT_NEAR(Vector3::Dot(up, d.normalized()), 0.0f, 1e-5f);
        EXPECT_NEAR(Vector3::Dot(q * Vector3::right(), Vector3::up()), 0.0f, 1e-5f);  // no roll
    }
    EXPECT_LT(Quaternion::Angle(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)), 0.01f);
    ExpectNear(Quaternion::LookRotation(Vector3::forward(), Vector3::right()) * Vector3::up(), Vector3::right());
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // Looking along up itself: still faces the way asked, no NaN.
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
    ExpectNear(Quaternion::LookRotation({0, -3, 0}) * Vector3::forward(), Vector3::down());
}

TEST(QuaternionTest, FromToRotationTurnsOneDirectionOntoTheOther)
{
    const std::pair<Vector3, Vector3> cases[] = {
        {{1, 0, 0}, {0, 1, 0}}, {{1, 2, 3}, {-3, 1, 0.5f}}, {{0, 0, 1}, {0, 0, 1}},
        {{0, 0, 1}, {0, 0, -1}}, {{0, 1, 0}, {0, -2, 0}},   {{1, 1, 0}, {-1, -1, 0}},
    };
    for (const auto& [from, to] : cases) {
        const Quaternion q = Quaternion::FromToRotation(from, to);
        ExpectNear(q * from.normalized(), to.normalized());
        // Turning from onto to is not enough, since an added twist about to would pass that check.
        // Equal angles prove that the rotation is the shortest one.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(from, to), 0.01f);
    }
    // A half turn of forward is a plain yaw: up stays up.
    ExpectNear(Quaternion::FromToRotation(Vector3::forward(), Vector3::back()) * Vector3::up(), Vector3::up());
    // A zero vector has no direction to turn, so the answer is no rotation.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

TEST(QuaternionTest, SlerpAndLerpTakeTheShortArc)
{
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    // The same rotation as b with every sign flipped. Blending towards it without flipping it back
    // would go 270 degrees the other way and reach yaw -135 at the midpoint instead of 45.
    const Quaternion minusB{-b.x, -b.y, -b.z, -b.w};
    for (const Quaternion& target : {b, minusB}) {
        EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(a, target, 0.5f), Quaternion::Euler(0, 45, 0)), 0.01f);
        EXPECT_LT(Quaternion::Angle(Quaternion::Lerp(a, target, 0.5f), Quaternion::Euler(0, 45, 0)), 0.01f);
    }
    // Off the midpoint an even turn differs from a normalised linear blend, which would give about
    // 21.6 degrees here. Lerp is therefore compared only at 0.5, where the two agree.
    EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0)), 0.01f);
    EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(a, b, 2.0f), b), 0.01f);
    EXPECT_LT(Quaternion::Angle(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)), 0.01f);
    // Almost equal rotations must not divide by a vanishing sine.
    const Quaternion c = Quaternion::Euler(0, 0.001f, 0);
    const Quaternion s = Quaternion::Slerp(a, c, 0.5f);
    EXPECT_FALSE(std::isnan(s.w));
}

TEST(QuaternionTest, AngleAndRotateTowards)
{
    const Quaternion a = Quaternion::Euler(0, 30, 0);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), a), 30.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion{-a.x, -a.y, -a.z, -a.w}), 0.0f, 1e-3f);
    // The cosine of so small a half angle lies within about 1e-7 of 1, close to the resolution of
    // a float, so an angle taken from the cosine alone comes out coarse.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 0.05f, 0)), 0.05f, 0.005f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 270, 0)), 90.0f, 1e-3f);

    const Quaternion to = Quaternion::Euler(0, 90, 0);
    Quaternion q = Quaternion::identity();
    q = Quaternion::RotateTowards(q, to, 10.0f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), 10.0f, 1e-3f);
    // One step above and eight here make 9 x 10 = 90 degrees, so the last step must land on the
    // target and not just near it.
    for (int i = 0; i < 8; ++i) {
        q = Quaternion::RotateTowards(q, to, 10.0f);
    }
    EXPECT_EQ(q, to);
    // With no angle left, the step fraction would be 10 / 0.
    EXPECT_EQ(Quaternion::RotateTowards(to, to, 10.0f), to);
}
