#include "run/track/MoveItem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "run/track/LevelDesigner.h"
#include "run/track/TrackItem.h"

void MoveItem::Update()
{
    // The pool activates a copy before the generator has placed it; its
    // first frame's position is not yet its place on the track.
    if (!seenFirstFrame_) {
        seenFirstFrame_ = true;
        return;
    }
    LevelDesigner* designer = LevelDesigner::instance;
    if (!designer || !item || !item->gameObject()->activeInHierarchy() ||
        item->itemType != TrackItem::ItemType::Moving_Obstacle) {
        return;
    }
    TrackHost& host = designer->Host();
    const Engine::Transform* player = designer->Player();
    if (!player || item->transform().position().z - player->position().z > kWakeDistance || !host.IsRunLive()) {
        return;
    }
    if (item->SpeedLevel == 0.0f) {
        item->SpeedLevel = 1.0f;
    }
    item->MoveSpeed = static_cast<float>(item->StartMoveSpeed) * item->SpeedLevel;
    Engine::Transform& t = transform();
    t.SetPosition(t.position() - t.forward() * (item->MoveSpeed * Engine::Time::deltaTime));
}
