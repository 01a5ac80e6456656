#include "game/wiring/UiPicking.h"

#include "platform/engine/Physics.h"
#include "platform/render/Camera.h"
#include "platform/widgets/UICamera.h"

#include <vector>

void InstallUiPicking()
{
    Engine::UICamera::pick3D = [](Engine::Vector2 screenPoint) -> Engine::GameObject* {
        // The camera whose picture is on top at that point is the one the
        // player touches through: the level map's over the run's.
        const Engine::Camera* camera = nullptr;
        const std::vector<Engine::Camera*> cameras = Engine::Camera::allCameras();
        for (auto it = cameras.rbegin(); it != cameras.rend() && !camera; ++it) {
            const Engine::Rect r = (*it)->pixelRect();
            if (screenPoint.x >= r.x && screenPoint.x < r.x + r.width && screenPoint.y >= r.y &&
                screenPoint.y < r.y + r.height) {
                camera = *it;
            }
        }
        if (camera == nullptr) {
            return nullptr;
        }
        Engine::RaycastHit hit;
        // Only what the camera draws can be touched, and nothing beyond its far plane.
        const std::uint32_t mask = camera->cullingMask & Engine::Physics::kDefaultRaycastLayers;
        if (!Engine::Physics::Raycast(camera->ScreenPointToRay(screenPoint), hit, camera->farClipPlane, mask)) {
            return nullptr;
        }
        return hit.gameObject();
    };
}
