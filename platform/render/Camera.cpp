/*
 * Keeps track of enabled cameras, picks the main one, orders them for drawing and converts between
 * screen pixels and the view. Enabling and disabling maintain a shared registry that the static
 * lookups read. Conversions work on a CameraView built afresh for each call, so they follow the
 * current transform and screen size.
 */
#include "platform/render/Camera.h"

#include "platform/engine/EnabledRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"

#include <algorithm>

namespace Engine {
namespace {

// Enabled cameras, in the order they were enabled (ties of depth keep it).
std::vector<Camera*>& Live() { return EnabledRegistry<Camera>::Items(); }

}  // namespace

// The registry holds raw pointers, so a camera must leave it before its memory goes, even if
// OnDisable never ran.
Camera::~Camera() { EnabledRegistry<Camera>::Remove(this); }

void Camera::OnEnable()
{
    EnabledRegistry<Camera>::Add(this);
}

void Camera::OnDisable() { EnabledRegistry<Camera>::Remove(this); }

Camera* Camera::main()
{
    // The order of enabling decides between several tagged cameras; depth plays no part.
    for (Camera* c : Live()) {
        if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) {
            return c;
        }
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras()
{
    std::vector<Camera*> out;
    for (Camera* c : Live()) {
        if (c->isActiveAndEnabled()) {
            out.push_back(c);
        }
    }
    // Stability keeps the enabling order for equal depths: A at 0, B at -1 and C at 0 come out as
    // B, A, C.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

CameraView Camera::view() const { return view(Screen::width, Screen::height); }

CameraView Camera::view(int targetWidth, int targetHeight) const
{
    CameraView v;
    v.position = transform().position();
    v.rotation = transform().rotation();
    v.fieldOfView = fieldOfView;
    v.nearClipPlane = nearClipPlane;
    v.farClipPlane = farClipPlane;
    v.clearFlags = clearFlags;
    v.backgroundColor = backgroundColor;
    v.rect = rect;
    v.targetWidth = targetWidth;
    v.targetHeight = targetHeight;
    return v;
}

Rect Camera::pixelRect() const { return view().pixelRect(); }

void Camera::SetPixelRect(const Rect& pixels)
{
    // The floor of 1 avoids dividing by zero while the screen has no size. On a 450 by 800 screen,
    // a height of 400 pixels is stored as 0.5.
    const float w = static_cast<float>(std::max(1, Screen::width));
    const float h = static_cast<float>(std::max(1, Screen::height));
    rect = {pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h};
}

Ray Camera::ScreenPointToRay(Vector2 screenPoint) const
{
    const CameraView v = view();
    const Vector3 viewport = v.ScreenToViewportPoint(Vector3{screenPoint.x, screenPoint.y, 0.0f});
    const Vector3 direction = v.ViewportDirection(viewport.x, viewport.y);
    // Dividing by the forward component puts the origin on the near plane, not at a fixed distance
    // from the eye. With a near plane of 0.3 and a dot product of 0.5, the step is 0.6. The 1e-6
    // floor prevents division by zero.
    return Ray(v.position + direction * (v.nearClipPlane / std::max(1e-6f, Vector3::Dot(direction, v.forward()))),
               direction);
}

}  // namespace Engine
