/*
 * Runs one level node of the map: its stored record drives the look and the number, a press drives
 * the choice of level. SetLevel stores a record and redraws from it. OnPress starts the Select
 * routine, which waits, asks CanBeChosen, writes the level to GameManager and hands the mission to
 * LevelMap. LateUpdate separately places and scales the node, then its label. LevelMap::instance
 * supplies the looks, the camera and the scroll state, so without it nothing can be chosen.
 */
#include "ui/frontend/map/LevelMapElement.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/CurvedWorldController.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/widgets/TweenScale.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIRoot.h"
#include "profile/PlayerProfile.h"
#include "run/controller/GameManager.h"
#include "ui/frontend/map/LevelMap.h"
#include "ui/frontend/map/MapPin.h"

#include <algorithm>
#include <string>

namespace {

const Engine::Camera* MapCamera()
{
    const LevelMap* map = LevelMap::instance;
    return map ? map->mapCamera.get() : nullptr;
}

// A record without a mission counts as not completed.
bool Completed(const LevelDetails& details)
{
    return details.mission && PlayerProfile::IsMissionCompleted(details.mission->Id());
}

}  // namespace

LevelMapElement::LevelMapElement()
{
    // Registered by name because OnPress and UpdateUI start and stop the routine through that
    // string.
    RegisterRoutine("Select", [this] { return Select(); });
}

void LevelMapElement::SetLevel(LevelDetails details)
{
    details_ = std::move(details);
    UpdateUI();
}

void LevelMapElement::UpdateUI()
{
    // A tap still waiting was made on the old record; left running, it would choose whatever level
    // the node holds now.
    StopCoroutine("Select");
    if (!details_) {
        return;
    }
    if (Engine::UILabel* label = LevelLabel.get()) {
        label->SetText("[3E309CFF]" + std::to_string(details_->level));
    }
    SetLevelState();
}

void LevelMapElement::SetLevelState()
{
    const LevelMap* map = LevelMap::instance;
    if (!details_ || !map) {
        return;
    }
    const MapNodeLook& look = map->LookFor(Completed(*details_), details_->isUnlocked);
    // A look without a mesh leaves the old mesh in place, yet its colour is still applied below.
    if (Engine::MeshFilter* filter = LevelMesh.get(); filter && look.mesh) {
        filter->SetMesh(look.mesh);
    }
    if (Engine::MeshRenderer* renderer = LevelRenderer.get()) {
        renderer->color = look.color;
    }
}

bool LevelMapElement::CanBeChosen() const
{
    const LevelMap* map = LevelMap::instance;
    if (!map || !details_) {
        return false;
    }
    // A press that began on a button of the overlay belongs to the button.
    const Engine::GameObject* selected = Engine::UICamera::selectedObject();
    if (selected && selected->GetComponent<Engine::UICollider>()) {
        return false;
    }
    if (map->IsScrolling()) {
        return false;
    }
    const Engine::Camera* camera = MapCamera();
    if (!camera ||
        Engine::Vector3::Distance(camera->transform().position(), transform().position()) >= kTapDistance) {
        return false;
    }
    // A completed mission stays playable even when the record's unlocked flag is false.
    return details_->isUnlocked || Completed(*details_);
}

void LevelMapElement::OnPress(bool pressed)
{
    Engine::GameObject* anchor = parent.get();
    if (pressed) {
        // A second press restarts the wait, so two quick taps give one selection.
        StopCoroutine("Select");
        StartCoroutine("Select");
        return;
    }
    // Release only restores the size. It doesn't cancel Select: a finger lifted after 0.1 s still
    // has its tap judged at 0.3 s.
    if (anchor) {
        Engine::TweenScale::Begin(anchor, kPressTweenSeconds, Engine::Vector3::one());
    }
}

Engine::Routine LevelMapElement::Select()
{
    if (Engine::GameObject* anchor = parent.get()) {
        // The tween goes to the anchor because LateUpdate rewrites the node's own scale.
        Engine::TweenScale::Begin(anchor, kPressTweenSeconds, Engine::Vector3::one() * kPressedScale);
    }
    co_await Engine::WaitForSeconds{kTapDelaySeconds};
    LevelMap* map = LevelMap::instance;
    GameManager* manager = GameManager::instance;
    // Judged after the wait, so a scroll that began in the meantime drops the tap.
    if (!CanBeChosen() || !map) {
        co_return;
    }
    if (manager) {
        manager->Level = details_->level;
    }
    // Read once, before UpdatePin can change the answer; the same value then decides whether
    // SetLevel is delayed.
    const bool pinHere = map->IsPinAlreadyOnLevel(*this);
    if (!pinHere) {
        // The pin walks over first; the run follows once it has arrived.
        map->UpdatePin(*this, details_->mission);
    }
    map->SetLevel(details_->mission, !pinHere);
}

void LevelMapElement::LateUpdate()
{
    const Engine::CurvedWorldController* curve = Engine::CurvedWorldController::instance();
    const Engine::GameObject* anchor = parent.get();
    if (!curve || !anchor) {
        PlaceLabel(transform().localScale().x);
        return;
    }
    // Must precede the distance below, which is measured from the bent position.
    transform().SetPosition(curve->TransformPoint(anchor->transform().position()));
    float scale = 1.0f;
    if (const Engine::Camera* camera = MapCamera()) {
        const float d = Engine::Vector3::Distance(camera->transform().position(), transform().position());
        // The two branches meet at 1 when d is 4. At 4.4 the scale is 0.6, and from 5 on it is
        // held at 0 rather than going negative.
        scale = d <= LevelMap::kFullSizeDistance ? 1.0f : std::max(0.0f, LevelMap::kGoneDistance - d);
    }
    transform().SetLocalScale({scale, scale, scale});
    PlaceLabel(scale);
}

void LevelMapElement::PlaceLabel(float scale)
{
    Engine::UILabel* label = LevelLabel.get();
    if (!label) {
        return;
    }
    const Engine::Camera* camera = MapCamera();
    const Engine::UIRoot* root = Engine::UIRoot::instance();
    // Numbers of nodes fading into the distance would only clutter the view.
    bool show = camera && root && scale > 0.5f;
    Engine::Vector3 screen;
    if (show) {
        // The number stands on the node's top face, a little above its centre.
        screen = camera->WorldToScreenPoint(transform().position() + Engine::Vector3{0.0f, 0.06f * scale, 0.0f});
        // A point behind the camera projects to screen coordinates too, so only a positive depth
        // may show the number.
        show = screen.z > 0.0f;
    }
    if (label->gameObject()->activeSelf() != show) {
        label->gameObject()->SetActive(show);
    }
    if (!show) {
        return;
    }
    label->transform().SetPosition({screen.x, screen.y, 0.0f});
    // Without a curve or anchor, scale is the node's own and may exceed 1.
    const float size = std::clamp(scale, 0.0f, 1.0f);
    label->transform().SetLocalScale({size, size, 1.0f});
}

// The label lives in the overlay, not under the node, and LateUpdate stops with the node, so its
// number would otherwise stay on screen.
void LevelMapElement::OnDisable()
{
    if (Engine::UILabel* label = LevelLabel.get()) {
        label->gameObject()->SetActive(false);
    }
}
