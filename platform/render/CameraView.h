#pragma once
// A perspective camera as plain numbers: where it stands, where it looks,
// how wide it sees and which part of the target it draws into. It turns
// world points into screen points and back; the Camera component wraps one.
// Screen points are pixels with the origin at the bottom-left (like touches)
// and z the distance in front of the camera in world units. Any thread.

#include "platform/engine/Color.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector3.h"

namespace Engine {

enum class CameraClearFlags { Skybox, SolidColor, Nothing };

struct CameraView {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    Rect rect{0, 0, 1, 1};  // normalised part of the target
    int targetWidth = 720;  // pixels of what it draws into
    int targetHeight = 1280;

    Rect pixelRect() const;
    float aspect() const;
    Vector3 forward() const { return rotation * Vector3::forward(); }

    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // x, y on the screen or in the viewport; z the distance in front.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // The unit direction from the camera through a viewport point.
    Vector3 ViewportDirection(float vx, float vy) const;
};

}  // namespace Engine
