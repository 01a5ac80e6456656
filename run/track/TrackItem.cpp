/*
 * Gives a bare track item its default placement hooks and finds the item behind a hit object. The
 * coin-curve and level-item hooks combine figures from the run's host with the generator's
 * placement calls, and do nothing without a generator.
 */
#include "run/track/TrackItem.h"

#include "platform/engine/GameObject.h"

#include "framework/util/Util.h"
#include "run/track/LevelDesigner.h"

void TrackItem::SetRotateValues(float /*from*/) {}

void TrackItem::StopAnimation() {}

void TrackItem::CreateCoinCurve()
{
    LevelDesigner* designer = LevelDesigner::instance;
    if (!designer) {
        return;
    }
    TrackHost& host = designer->Host();
    const float vx = host.PlayerSpeed();
    const int interval = Orvel::Util::GetIntervalLength(vx, host.PlayerVerticalSpeed(), host.Gravity());
    // The arc starts at 0 and its length is the whole-number interval worked out from the host's
    // speeds and gravity.
    designer->AddCoinItemToCurve(0.0f, static_cast<float>(interval), *this, Orvel::Util::GetNumCoins(vx));
}

// The reward of a pickup slot is drawn by the pickup configuration, which the
// item behaviours bring; a bare slot stays empty.
void TrackItem::LoadPickup() {}

void TrackItem::LoadLevelItem()
{
    LevelDesigner* designer = LevelDesigner::instance;
    if (!designer) {
        return;
    }
    TrackHost& host = designer->Host();
    if (!host.HasGameManager() || !host.HasCurrentMission()) {
        return;
    }
    const auto codes = host.MissionItemTypes();
    // Without mission codes a null pointer is passed, not an empty list.
    dropItemType = designer->AddDropItemTo(codes ? &*codes : nullptr, *this, "", 1, host.EnvType());
}

TrackItem* TrackItem::On(Engine::GameObject* hitObject)
{
    if (!hitObject) {
        return nullptr;
    }
    if (auto* item = hitObject->GetComponent<TrackItem>()) {
        return item;
    }
    // Looks one level up only; a deeper descendant yields null.
    Engine::Transform* parent = hitObject->transform().parent();
    return parent ? parent->gameObject()->GetComponent<TrackItem>() : nullptr;
}
