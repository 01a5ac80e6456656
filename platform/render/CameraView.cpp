/*
 * Converts between world space, a 0..1 viewport and target pixels for one perspective camera,
 * working everything out from the struct's fields on each call, so there is no cached state to
 * refresh. World and screen conversions are chained through the viewport, where the field of view
 * and aspect are applied or undone by hand rather than with projectionMatrix. pixelRect ties the
 * viewport to the target, and aspect follows from it.
 */
#include "platform/render/CameraView.h"

#include <cmath>
#include <numbers>

namespace Engine {
namespace {

// Dividing by 360 halves the angle and turns it into radians in one go: 60 degrees gives tan(30
// degrees), about 0.577.
float TanHalfFov(float fovDeg) { return std::tan(fovDeg * std::numbers::pi_v<float> / 360.0f); }

}  // namespace

Rect CameraView::pixelRect() const
{
    const float w = static_cast<float>(targetWidth);
    const float h = static_cast<float>(targetHeight);
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float CameraView::aspect() const
{
    const Rect r = pixelRect();
    // An empty height gives 1, which keeps the division finite.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 CameraView::cameraToWorldMatrix() const { return Matrix4x4::TRS(position, rotation, Vector3::one()); }

Matrix4x4 CameraView::worldToCameraMatrix() const
{
    // The rotation is unit length, so its inverse is the conjugate and the
    // general matrix inverse is not needed.
    const Quaternion inv = Quaternion::Inverse(rotation.normalized());
    // The right-hand factor acts first: the camera's position is moved to the origin, then its
    // rotation is undone.
    return Matrix4x4::Rotate(inv) * Matrix4x4::Translate(-position);
}

Matrix4x4 CameraView::projectionMatrix() const
{
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 CameraView::WorldToViewportPoint(Vector3 world) const
{
    const Vector3 v = worldToCameraMatrix().MultiplyPoint3x4(world);
    const float t = TanHalfFov(fieldOfView);
    // Points behind the camera mirror through it, as a projection does; the
    // sign of z tells callers which side they are on.
    const float z = std::fabs(v.z) > 1e-6f ? v.z : 1e-6f;
    // A point at x = z * t * aspect is on the right edge: nx is 1 and so is the viewport x. A
    // point straight ahead gives 0.5.
    const float nx = v.x / (z * t * aspect());
    const float ny = v.y / (z * t);
    return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, v.z};
}

Vector3 CameraView::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 CameraView::ViewportToScreenPoint(Vector3 viewport) const
{
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 CameraView::ScreenToViewportPoint(Vector3 screen) const
{
    const Rect r = pixelRect();
    return {r.width != 0.0f ? (screen.x - r.x) / r.width : 0.0f,
            r.height != 0.0f ? (screen.y - r.y) / r.height : 0.0f, screen.z};
}

Vector3 CameraView::ViewportToWorldPoint(Vector3 viewport) const
{
    const float t = TanHalfFov(fieldOfView);
    const Vector3 local{(viewport.x * 2.0f - 1.0f) * t * aspect() * viewport.z,
                        (viewport.y * 2.0f - 1.0f) * t * viewport.z, viewport.z};
    return cameraToWorldMatrix().MultiplyPoint3x4(local);
}

Vector3 CameraView::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vector3 CameraView::ViewportDirection(float vx, float vy) const
{
    const float t = TanHalfFov(fieldOfView);
    // Only the ratio to the depth of 1 matters, as the result is normalised; position plays no
    // part.
    const Vector3 local{(vx * 2.0f - 1.0f) * t * aspect(), (vy * 2.0f - 1.0f) * t, 1.0f};
    return (rotation * local).normalized();
}

}  // namespace Engine
