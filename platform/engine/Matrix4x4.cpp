/*
 * Builds placement and projection matrices, multiplies and inverts them, and applies them to
 * points and directions. Since vectors are columns, axes sit in the first three columns and
 * translation in the last, and in a product the right-hand matrix acts first. The determinant and
 * the inverse work from one set of 2x2 minors. The builders return new values, so no call alters
 * its operands.
 */
#include "platform/engine/Matrix4x4.h"

#include <cmath>
#include <numbers>

namespace Engine {

Matrix4x4 Matrix4x4::Translate(Vector3 t)
{
    Matrix4x4 r = identity();
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

// Expects a unit quaternion; it is not normalized here, and another length would distort the axes.
// Doubling the components first gives the factor 2 found in every product. For 90 degrees about y,
// yy and wy are both 1, so m[0][2] = 1 and m[2][2] = 0, which turns +z into +x.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q)
{
    const float x = q.x * 2.0f;
    const float y = q.y * 2.0f;
    const float z = q.z * 2.0f;
    const float xx = q.x * x, yy = q.y * y, zz = q.z * z;
    const float xy = q.x * y, xz = q.x * z, yz = q.y * z;
    const float wx = q.w * x, wy = q.w * y, wz = q.w * z;
    Matrix4x4 r;
    r.m[0][0] = 1.0f - (yy + zz);
    r.m[0][1] = xy - wz;
    r.m[0][2] = xz + wy;
    r.m[1][0] = xy + wz;
    r.m[1][1] = 1.0f - (xx + zz);
    r.m[1][2] = yz - wx;
    r.m[2][0] = xz - wy;
    r.m[2][1] = yz + wx;
    r.m[2][2] = 1.0f - (xx + yy);
    // The other bottom-row and last-column entries are already zero from the member initializer.
    r.m[3][3] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s)
{
    Matrix4x4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    r.m[3][3] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, const Quaternion& rotation, Vector3 scale)
{
    Matrix4x4 r = Rotate(rotation);
    // Scaling columns equals multiplying by Scale on the right, so scale acts along the object's
    // own axes before it is turned. Scaling rows would stretch along the world axes instead.
    for (int row = 0; row < 3; ++row) {
        r.m[row][0] *= scale.x;
        r.m[row][1] *= scale.y;
        r.m[row][2] *= scale.z;
    }
    r.m[0][3] = position.x;
    r.m[1][3] = position.y;
    r.m[2][3] = position.z;
    return r;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up)
{
    // If the two points coincide there is no direction to face, and world forward stands in.
    Vector3 f = (to - from).normalized();
    if (f == Vector3::zero()) {
        f = Vector3::forward();
    }
    // The operand order matters: +y cross +z gives +x, the right-hand side. Swapping them would
    // mirror the result.
    Vector3 r = Vector3::Cross(up, f).normalized();
    if (r == Vector3::zero()) {
        // Looking straight along `up`: any right angle will do, keep it stable.
        r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::up() : Vector3::forward(), f).normalized();
    }
    // f and r are perpendicular unit vectors, so u has unit length without normalizing. It
    // replaces the caller's up, which need not be perpendicular to f.
    const Vector3 u = Vector3::Cross(f, r);
    Matrix4x4 m = identity();
    // The axes go in as columns, giving local-to-world; a view matrix is the inverse of this.
    m.m[0][0] = r.x; m.m[1][0] = r.y; m.m[2][0] = r.z;
    m.m[0][1] = u.x; m.m[1][1] = u.y; m.m[2][1] = u.z;
    m.m[0][2] = f.x; m.m[1][2] = f.y; m.m[2][2] = f.z;
    m.m[0][3] = from.x; m.m[1][3] = from.y; m.m[2][3] = from.z;
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar)
{
    // Dividing by 360 rather than 180 takes half the angle: 90 degrees gives tan(45 degrees) = 1,
    // so f = 1.
    const float f = 1.0f / std::tan(fovDeg * std::numbers::pi_v<float> / 360.0f);
    const float depth = zFar - zNear;
    Matrix4x4 r;
    r.m[0][0] = aspect != 0.0f ? f / aspect : 0.0f;
    r.m[1][1] = f;
    if (depth != 0.0f) {
        // With zNear 1 and zFar 3 these are 2 and -3. Depth 1 gives -1 / 1 = -1 and depth 3 gives
        // 3 / 3 = 1. Equal planes leave the row zero instead of dividing by zero.
        r.m[2][2] = (zFar + zNear) / depth;
        r.m[2][3] = -2.0f * zFar * zNear / depth;
    }
    // Copies view depth into w, which MultiplyPoint later divides by.
    r.m[3][2] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const
{
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j] + m[i][3] * o.m[3][j];
        }
    }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const
{
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3] * v.w,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3] * v.w,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3] * v.w,
            m[3][0] * v.x + m[3][1] * v.y + m[3][2] * v.z + m[3][3] * v.w};
}

Matrix4x4 Matrix4x4::transpose() const
{
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.m[i][j] = m[j][i];
        }
    }
    return r;
}

namespace {

// The 2x2 minors of the lower and upper row pairs; shared by the
// determinant and the inverse so both agree on what "singular" means.
struct Minors {
    // s comes from rows 0 and 1, c from rows 2 and 3. The index names the column pair, in the
    // order 01, 02, 03, 12, 13, 23, and the formulas below depend on it.
    float s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5;
};

Minors ComputeMinors(const float (&a)[4][4])
{
    Minors n{};
    n.s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    n.s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
    n.s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
    n.s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
    n.s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
    n.s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
    n.c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
    n.c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
    n.c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
    n.c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
    n.c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
    n.c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];
    return n;
}

// Each upper minor meets the lower minor of the two remaining columns, so the indices add up to 5.
// For Scale(2, 3, 4) only s0 * c5 = 6 * 4 = 24 is left.
float Det(const Minors& n)
{
    return n.s0 * n.c5 - n.s1 * n.c4 + n.s2 * n.c3 + n.s3 * n.c2 - n.s4 * n.c1 + n.s5 * n.c0;
}

}  // namespace

float Matrix4x4::determinant() const { return Det(ComputeMinors(m)); }

Matrix4x4 Matrix4x4::inverse() const
{
    const Minors n = ComputeMinors(m);
    const float det = Det(n);
    // The limit is absolute: a uniform scale of 0.00001 has determinant 1e-15 and counts as
    // singular. NaN passes the first comparison, so isfinite has to catch it.
    if (std::fabs(det) < 1e-12f || !std::isfinite(det)) {
        return zero();
    }
    const float d = 1.0f / det;
    const auto& a = m;
    Matrix4x4 r;
    // Transposed cofactors over the determinant. The first two columns of the result use the c
    // minors and the last two the s minors; the signs alternate like a chessboard.
    r.m[0][0] = (a[1][1] * n.c5 - a[1][2] * n.c4 + a[1][3] * n.c3) * d;
    r.m[0][1] = (-a[0][1] * n.c5 + a[0][2] * n.c4 - a[0][3] * n.c3) * d;
    r.m[0][2] = (a[3][1] * n.s5 - a[3][2] * n.s4 + a[3][3] * n.s3) * d;
    r.m[0][3] = (-a[2][1] * n.s5 + a[2][2] * n.s4 - a[2][3] * n.s3) * d;
    r.m[1][0] = (-a[1][0] * n.c5 + a[1][2] * n.c2 - a[1][3] * n.c1) * d;
    r.m[1][1] = (a[0][0] * n.c5 - a[0][2] * n.c2 + a[0][3] * n.c1) * d;
    r.m[1][2] = (-a[3][0] * n.s5 + a[3][2] * n.s2 - a[3][3] * n.s1) * d;
    r.m[1][3] = (a[2][0] * n.s5 - a[2][2] * n.s2 + a[2][3] * n.s1) * d;
    r.m[2][0] = (a[1][0] * n.c4 - a[1][1] * n.c2 + a[1][3] * n.c0) * d;
    r.m[2][1] = (-a[0][0] * n.c4 + a[0][1] * n.c2 - a[0][3] * n.c0) * d;
    r.m[2][2] = (a[3][0] * n.s4 - a[3][1] * n.s2 + a[3][3] * n.s0) * d;
    r.m[2][3] = (-a[2][0] * n.s4 + a[2][1] * n.s2 - a[2][3] * n.s0) * d;
    r.m[3][0] = (-a[1][0] * n.c3 + a[1][1] * n.c1 - a[1][2] * n.c0) * d;
    r.m[3][1] = (a[0][0] * n.c3 - a[0][1] * n.c1 + a[0][2] * n.c0) * d;
    r.m[3][2] = (-a[3][0] * n.s3 + a[3][1] * n.s1 - a[3][2] * n.s0) * d;
    r.m[3][3] = (a[2][0] * n.s3 - a[2][1] * n.s1 + a[2][2] * n.s0) * d;
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const
{
    const Vector4 r = *this * Vector4{p.x, p.y, p.z, 1.0f};
    // A w of 0, as Perspective gives for a point at depth 0, yields the origin instead of
    // infinities.
    const float w = r.w != 0.0f ? 1.0f / r.w : 0.0f;
    return {r.x * w, r.y * w, r.z * w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const
{
    // Matches MultiplyPoint only while the bottom row is 0, 0, 0, 1, as TRS leaves it; a
    // projection needs the full version.
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const
{
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Quaternion Matrix4x4::rotation() const
{
    // Strip the scale from each axis first so a scaled placement still reads
    // back its rotation.
    Vector3 ax{m[0][0], m[1][0], m[2][0]};
    Vector3 ay{m[0][1], m[1][1], m[2][1]};
    Vector3 az{m[0][2], m[1][2], m[2][2]};
    ax = ax.normalized();
    ay = ay.normalized();
    az = az.normalized();
    const float trace = ax.x + ay.y + az.z;
    Quaternion q;
    // For a unit quaternion the trace is 4w² - 1, so s is 4w. Identity has trace 3, giving s = 4
    // and w = 1.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(ay.z - az.y) / s, (az.x - ax.z) / s, (ax.y - ay.x) / s, 0.25f * s};
    } else if (ax.x > ay.y && ax.x > az.z) {
        // With w small, dividing by it would magnify error, so the largest diagonal entry picks
        // the component to solve first. A half turn about x has diagonal 1, -1, -1, so s = 4 and x
        // = 1.
        const float s = std::sqrt(1.0f + ax.x - ay.y - az.z) * 2.0f;
        q = {0.25f * s, (ay.x + ax.y) / s, (az.x + ax.z) / s, (ay.z - az.y) / s};
    } else if (ay.y > az.z) {
        const float s = std::sqrt(1.0f + ay.y - ax.x - az.z) * 2.0f;
        q = {(ay.x + ax.y) / s, 0.25f * s, (az.y + ay.z) / s, (az.x - ax.z) / s};
    } else {
        const float s = std::sqrt(1.0f + az.z - ax.x - ay.y) * 2.0f;
        q = {(az.x + ax.z) / s, (az.y + ay.z) / s, 0.25f * s, (ax.y - ay.x) / s};
    }
    // Takes out rounding and small departures from right angles between the axes.
    return q.normalized();
}

}  // namespace Engine
