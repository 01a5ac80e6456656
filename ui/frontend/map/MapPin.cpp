/*
 * Keeps a map marker on its anchor and dresses the player's pin. UpdateParent chooses the anchor
 * and whether to glide; LateUpdate then works out position and scale each frame from the curved
 * world and the map camera. UpdatePinDisplay asks MapServices for the worn outfit and rebuilds
 * icon or figure only on a change. shouldAnim links the parts: it picks glide or snap, and blocks
 * clicks while set.
 */
#include "ui/frontend/map/MapPin.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/CurvedWorldController.h"
#include "platform/render/MeshRenderer.h"
#include "ui/frontend/map/LevelMap.h"
#include "ui/frontend/map/MapServices.h"
#include "run/RunServices.h"

#include <algorithm>
#include <vector>

void MapPin::Awake()
{
    // Read before LateUpdate first writes the scale; a later reading could take an already
    // shrunken value as full size.
    origScale = transform().localScale().x;
}

void MapPin::Start()
{
    UpdatePinDisplay();
}

void MapPin::UpdatePinDisplay()
{
    UpdateIcon();
    UpdateFigure();
}

void MapPin::UpdateIcon()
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
        // A missing icon clears the texture, so the previous outfit's icon does not stay on the
        // pin.
        material->texture = {};
    }
}

void MapPin::UpdateFigure()
{
    Engine::GameObject* holder = figureHolder.get();
    const auto& current = MapServices::Get().currentOutfit;
    if (!holder || !current) {
        return;
    }
    const std::optional<MapOutfit> outfit = current();
    const std::string id = outfit ? outfit->id : std::string();
    // The same outfit is skipped only while its figure still exists, or when there is no outfit at
    // all. If spawning failed, the id is already stored but figure_ is null, so the next call
    // tries again.
    if (id == figureOutfitId_ && (id.empty() || figure_.get())) {
        return;
    }
    figureOutfitId_ = id;
    if (Engine::GameObject* old = figure_.get()) {
        const auto& recycle = RunServices::Get().recycleObject;
        if (recycle) {
            recycle(*old);
        } else {
            Engine::Destroy(old);
        }
        figure_ = nullptr;
    }
    const auto& spawn = RunServices::Get().spawnTemplate;
    Engine::GameObject* made = !outfit ? nullptr
                               : spawn ? spawn(outfit->uiTemplate)
                                       : Engine::Instantiate(outfit->uiTemplate);
    if (!made) {
        return;
    }
    made->transform().SetParent(&holder->transform(), false);
    made->transform().SetLocalPosition(Engine::Vector3::zero());
    made->transform().SetLocalRotation(Engine::Quaternion::identity());
    made->transform().SetLocalScale(Engine::Vector3::one());
    made->SetActive(true);
    if (const auto& dress = MapServices::Get().dressCharacter) {
        dress(*made, *outfit);
    }
    // Seen by the map camera only, as the rest of the pin.
    std::vector<Engine::GameObject*> open{made};
    // Walks the whole tree after dressing, so parts added by the dressing get the holder's layer
    // too.
    while (!open.empty()) {
        Engine::GameObject* go = open.back();
        open.pop_back();
        go->SetLayer(holder->layer());
        for (Engine::Transform* child : go->transform().children()) {
            open.push_back(child->gameObject());
        }
    }
    figure_ = made;
}

void MapPin::UpdateParent(Engine::GameObject* anchor, std::shared_ptr<IRunMission> mission)
{
    if (parent.get() != anchor) {
        parent = anchor;
        shouldAnim = true;
    } else {
        // Passing the same anchor a second time ends the glide: LateUpdate snaps from then on and
        // OnClick accepts taps. Arriving does not clear the flag by itself.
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
        // Covers a share of the remaining way, so the glide slows as it nears the goal: at 60
        // frames a second the share is 5 / 60, about 0.083 a frame.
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
    // Past the full-size distance the scale is the distance left to kGoneDistance times origScale:
    // 0.4 units short of it gives 0.4 of full size. The clamp keeps markers beyond it at zero
    // instead of turning them inside out.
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
