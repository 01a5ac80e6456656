/*
 * Installs a picker that casts a ray from the main camera through a screen point and returns the
 * object hit, or null without a camera or a hit. The camera is looked up on each pick, so a new
 * one needs no reinstall.
 */
#include "game/UiPicking.h"

#include "platform/engine/Physics.h"
#include "platform/render/Camera.h"
#include "platform/widgets/UICamera.h"

void InstallUiPicking()
{
    Engine::UICamera::pick3D = [](Engine::Vector2 screenPoint) -> Engine::GameObject* {
        const Engine::Camera* camera = Engine::Camera::main();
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
