/*
 * Checks Matrix4x4 by comparing it with results worked out another way: products with the inverse,
 * placements built from quaternions and vectors, and known points of a projection. The placement
 * tests share the table kPoses, so a pose added there runs through both the inverse and the TRS
 * checks.
 */
#include "platform/engine/Matrix4x4.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// One placement to feed to TRS; euler is in degrees.
struct Pose {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, -2, 30}, {10, 45, 0}, {1, 1, 1}},
    {{-4, 2.5f, 0.5f}, {80, -30, 170}, {2, 0.5f, 3}},
    {{100, 0, -50}, {0, 180, 0}, {-1, 1, 1}},  // a mirrored object
};

}  // namespace

TEST(Matrix4x4Test, InverseUndoesPlacementsIncludingMirrorsAndUnevenScale)
{
    for (const Pose& p : kPoses) {
        const Matrix4x4 m = Matrix4x4::TRS(p.position, Quaternion::Euler(p.euler), p.scale);
        const Matrix4x4 i = m * m.inverse();
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                EXPECT_NEAR(i(r, c), r == c ? 1.0f : 0.0f, 1e-4f);
            }
        }
        const Vector3 local{0.3f, -1.2f, 4.0f};
        // Looser than the default tolerance, as rounding grows with positions as large as 100.
        ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(local)), local, 1e-3f);
    }
}

TEST(Matrix4x4Test, TrsAgreesWithRotatingAndScalingByHand)
{
    for (const Pose& p : kPoses) {
        const Quaternion q = Quaternion::Euler(p.euler);
        const Matrix4x4 m = Matrix4x4::TRS(p.position, q, p.scale);
        const Vector3 v{1, 2, 3};
        // Fixes the order of a TRS matrix: scale first, then rotate, then move.
        ExpectNear(m.MultiplyPoint3x4(v), p.position + q * Vector3::Scale(v, p.scale));
        // A direction is scaled and turned but not moved, so the position is absent here.
        ExpectNear(m.MultiplyVector(v), q * Vector3::Scale(v, p.scale));
        // MultiplyPoint also divides by w, which is 1 for a placement, so both must agree.
        ExpectNear(m.MultiplyPoint(v), m.MultiplyPoint3x4(v));
    }
}

TEST(Matrix4x4Test, RotationReadsBackFromScaledPlacement)
{
    const Quaternion q = Quaternion::Euler(20, 130, -40);
    // The uneven scale has to be divided out of the columns before they can be read as a rotation.
    const Quaternion back = Matrix4x4::TRS({1, 2, 3}, q, {2, 3, 4}).rotation();
    // q and -q are the same turn.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(q, back)), 1.0f, 1e-4f);
}

TEST(Matrix4x4Test, SingularMatrixInvertsToZero)
{
    // Flattening y makes the determinant 0, so no inverse exists; the answer is the zero matrix,
    // not infinities or NaN.
    const Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(flat.inverse(), Matrix4x4::zero());
    EXPECT_FLOAT_EQ(flat.determinant(), 0.0f);
}

TEST(Matrix4x4Test, PerspectiveMapsNearAndFarToTheDepthRangeEnds)
{
    const Matrix4x4 p = Matrix4x4::Perspective(60.0f, 0.5f, 0.3f, 100.0f);
    // Positive z lies in front of the camera; near maps to -1 and far to 1 after the divide by w.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 0.3f}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 100.0f}).z, 1.0f, 1e-4f);
    // The top edge of a 60 degree view at depth 10 sits at y = 10 tan 30.
    EXPECT_NEAR(p.MultiplyPoint({0, 10.0f * std::tan(0.5235988f), 10.0f}).y, 1.0f, 1e-4f);
    // Narrow aspect: the side edge is half as far out.
    EXPECT_NEAR(p.MultiplyPoint({5.0f * std::tan(0.5235988f), 0, 10.0f}).x, 1.0f, 1e-4f);
}

TEST(Matrix4x4Test, LookAtFacesTheTargetAndKeepsUpUp)
{
    const Matrix4x4 m = Matrix4x4::LookAt({0, 5, -10}, {0, 0, 0}, Vector3::up());
    ExpectNear(m.MultiplyVector(Vector3::forward()), Vector3{0, -5, 10}.normalized());
    EXPECT_GT(m.MultiplyVector(Vector3::up()).y, 0.0f);
    ExpectNear(m.MultiplyVector(Vector3::right()), Vector3::right());
    ExpectNear(m.translation(), {0, 5, -10});
    // Straight down along up still gives a proper rotation.
    const Matrix4x4 down = Matrix4x4::LookAt({0, 10, 0}, {0, 0, 0}, Vector3::up());
    // The view direction is parallel to up here, so their cross product is zero and cannot supply
    // the right axis.
    ExpectNear(down.MultiplyVector(Vector3::forward()), Vector3::down());
    // A determinant of 1 rules out a collapsed or mirrored basis.
    EXPECT_NEAR(down.determinant(), 1.0f, 1e-4f);
}
