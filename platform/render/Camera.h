#pragma once
// The camera component: a perspective view from its object's transform,
// drawn into a part of the screen in order of depth. Camera::main() is the
// first enabled camera tagged "MainCamera", or null. The screen conversions
// use the current screen size, so they work headless too (the Follow camera,
// the map's pins and the coin flights rely on them). Main thread only.

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Rect.h"
#include "platform/render/CameraView.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Camera : public Component {
public:
    ~Camera() override;

    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    Rect rect{0, 0, 1, 1};  // normalised part of the screen
    float depth = 0.0f;     // lower depths draw first
    std::uint32_t cullingMask = LayerMask::kEverything;

    static Camera* main();
    // Enabled cameras in drawing order.
    static std::vector<Camera*> allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    // The view as it stands now, for a target of the given size (the screen by default).
    CameraView view() const;
    CameraView view(int targetWidth, int targetHeight) const;

    Rect pixelRect() const;
    void SetPixelRect(const Rect& pixels);
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }
    float aspect() const { return view().aspect(); }
    Matrix4x4 worldToCameraMatrix() const { return view().worldToCameraMatrix(); }
    Matrix4x4 projectionMatrix() const { return view().projectionMatrix(); }

    Vector3 WorldToScreenPoint(Vector3 world) const { return view().WorldToScreenPoint(world); }
    Vector3 WorldToViewportPoint(Vector3 world) const { return view().WorldToViewportPoint(world); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return view().ScreenToWorldPoint(screen); }
    Vector3 ViewportToWorldPoint(Vector3 viewport) const { return view().ViewportToWorldPoint(viewport); }
    Vector3 ScreenToViewportPoint(Vector3 screen) const { return view().ScreenToViewportPoint(screen); }
    Vector3 ViewportToScreenPoint(Vector3 viewport) const { return view().ViewportToScreenPoint(viewport); }
    // From the near plane through a screen pixel (origin bottom-left), for
    // picking what the camera sees there.
    Ray ScreenPointToRay(Vector2 screenPoint) const;

    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "Camera"; }
};

}  // namespace Engine
