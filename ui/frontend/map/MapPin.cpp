#include "ui/frontend/map/MapPin.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/CurvedWorldController.h"
#include "platform/render/MeshRenderer.h"
#include "ui/frontend/map/LevelMap.h"
#include "ui/frontend/map/MapServices.h"

#include <algorithm>

void MapPin::Awake()
{
    origScale = transform().localScale().x;
}

void MapPin::Start()
{
    UpdatePinDisplay();
}

void MapPin::UpdatePinDisplay()
{
    Engine::MeshRenderer* material = avatarMat.get();
    if (!material) {
        return;
    }
    const auto& current = MapServices::Get().currentOutfitShortName;
    const std::string shortName = current ? current() : std::string();
    if (shortName == outfitShortName) {
        return;
    }
    outfitShortName = shortName;
    if (!material->SetTexture("Icons/" + shortName + "_icon")) {
        material->texture = {};
    }
}

void MapPin::UpdateParent(Engine::GameObject* anchor, std::shared_ptr<IRunMission> mission)
{
    if (parent.get() != anchor) {
        parent = anchor;
        shouldAnim = true;
    } else {
        shouldAnim = false;
    }
    pinMission = std::move(mission);
}

void MapPin::LateUpdate()
{
    const Engine::CurvedWorldController* curve = Engine::CurvedWorldController::instance();
    const Engine::GameObject* anchor = parent.get();
    if (!curve || !anchor) {
        return;
    }
    const Engine::Vector3 goal =
        curve->TransformPoint(anchor->transform().position()) + Engine::Vector3{offSetX, offSetY, offSetZ};
    if (!shouldAnim || shouldShowAtDist) {
        transform().SetPosition(goal);
    } else {
        transform().SetPosition(
            Engine::Vector3::Lerp(transform().position(), goal, kGlideRate * Engine::Time::deltaTime));
    }
    if (shouldShowAtDist) {
        return;
    }
    const LevelMap* map = LevelMap::instance;
    const Engine::Camera* camera = map ? map->mapCamera.get() : nullptr;
    if (!camera) {
        return;
    }
    const float d = Engine::Vector3::Distance(camera->transform().position(), transform().position());
    const float s = d <= LevelMap::kFullSizeDistance ? origScale
                                                     : std::max(0.0f, (LevelMap::kGoneDistance - d) * origScale);
    transform().SetLocalScale({s, s, s});
}

void MapPin::OnClick()
{
    LevelMap* map = LevelMap::instance;
    // A resting pin plays its own level; one still gliding is on its way elsewhere.
    if (!map || !pinMission || shouldAnim || map->IsScrolling()) {
        return;
    }
    map->SetLevel(pinMission, false);
}
