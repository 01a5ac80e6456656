#pragma once
// 4x4 matrices for placing, viewing and projecting in the engine's
// left-handed space (+x right, +y up, +z forward). Entries are m[row][col]
// and act on column vectors: p' = M * p. A singular matrix inverts to zero
// rather than failing. Value type, any thread.

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace Engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
    constexpr bool operator==(const Vector4&) const = default;
};

struct Matrix4x4 {
    float m[4][4] = {};

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity()
    {
        Matrix4x4 r;
        r.m[0][0] = r.m[1][1] = r.m[2][2] = r.m[3][3] = 1.0f;
        return r;
    }

    constexpr float operator()(int row, int col) const { return m[row][col]; }
    constexpr float& operator()(int row, int col) { return m[row][col]; }
    constexpr Vector4 GetColumn(int c) const { return {m[0][c], m[1][c], m[2][c], m[3][c]}; }
    constexpr Vector4 GetRow(int r) const { return {m[r][0], m[r][1], m[r][2], m[r][3]}; }

    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(Vector3 s);
    // Translation * rotation * scale: the placement of an object.
    static Matrix4x4 TRS(Vector3 position, const Quaternion& rotation, Vector3 scale);
    // The placement of something at `from` that faces `to`, with `up` as near
    // to its up as the facing allows. Falls back to world up/forward when
    // the directions are degenerate.
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);
    // Projection for a view space that looks along +z: view depth `zNear`
    // maps to -1 and `zFar` to +1 after the divide by w (= view depth).
    // `fovDeg` is the vertical field of view.
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    bool operator==(const Matrix4x4&) const = default;

    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    bool isIdentity() const { return *this == identity(); }

    // Full projective transform with the divide by w.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform (ignores the bottom row); the fast path for placements.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Direction: rotation and scale only.
    Vector3 MultiplyVector(Vector3 v) const;
    // The rotation of an orthogonal (possibly scaled) placement.
    Quaternion rotation() const;
    Vector3 translation() const { return {m[0][3], m[1][3], m[2][3]}; }
};

}  // namespace Engine
