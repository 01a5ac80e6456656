/*
 * The Start methods set a remaining time and raise the matching flag in the run record; CountDown
 * lowers the times and clears each flag on the frame its time runs out. The magnet also switches
 * its pick-up area on and off.
 */
#include "world/EarlierPowerUps.h"

#include "world/ItemScript.h"

#include "run/controller/GameAttribute.h"

#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"

namespace {

// One tick of a countdown; true on the frame it runs out.
bool RunsOut(float& time, float dt)
{
    // A spent countdown reports nothing, so the end is seen once: 0.02 left and a 0.05 frame give
    // -0.03 and true, the next frame false.
    if (time <= 0.0f) {
        return false;
    }
    time -= dt;
    return time <= 0.0f;
}

}  // namespace

void EarlierPowerUps::SetMagnetArea(bool active)
{
    if (Engine::GameObject* area = MagnetCollider.get()) {
        area->SetActive(active);
    }
}

void EarlierPowerUps::StartDoubleJump(float DoubleJumpDuration)
{
    DoubleJumpTime = DoubleJumpDuration;
    if (GameAttribute* run = GameAttribute::instance) {
        run->isDoubleJumpOn = true;
    }
}

void EarlierPowerUps::StartSprint(float SprintDuration, float SprintSpeed)
{
    if (GameAttribute* run = GameAttribute::instance) {
        // The sprint replaces the run's speed; CountDown has the record restore it when the time
        // is up.
        run->PlayerSpeed = SprintSpeed;
        run->isSprintOn = true;
    }
    SprintTime = SprintDuration;
}

void EarlierPowerUps::StartCoinMultiply(float CoinMultiplyDuration, float CoinMultiplyValue)
{
    CoinMultiplyTime = CoinMultiplyDuration;
    if (GameAttribute* run = GameAttribute::instance) {
        run->CoinMultiplyValue = CoinMultiplyValue;
        run->isCoinMultiplyOn = true;
    }
}

void EarlierPowerUps::StartMagnet(float MagnetDuration)
{
    if (GameAttribute* run = GameAttribute::instance) {
        run->isMagnetOn = true;
    }
    MagnetTime = MagnetDuration;
    SetMagnetArea(true);
}

void EarlierPowerUps::CountDown(float dt)
{
    GameAttribute* run = GameAttribute::instance;
    // RunsOut stands first in the test so that the time falls even without a run record.
    if (RunsOut(DoubleJumpTime, dt) && run) {
        run->isDoubleJumpOn = false;
    }
    if (RunsOut(SprintTime, dt) && run) {
        run->isSprintOn = false;
        run->RestoreSpeedAfterSprint();
    }
    if (RunsOut(CoinMultiplyTime, dt) && run) {
        run->isCoinMultiplyOn = false;
    }
    if (RunsOut(MagnetTime, dt)) {
        if (run) {
            run->isMagnetOn = false;
        }
        // Outside the record check, because the area must close even when there is no flag to
        // clear.
        SetMagnetArea(false);
    }
}

void EarlierPowerUps::ClearPowerUps()
{
    // CountDown reports no end for times set to 0, so flags still raised are not cleared by it.
    DoubleJumpTime = SprintTime = CoinMultiplyTime = MagnetTime = 0.0f;
    SetMagnetArea(false);
}

void EarlierPowerUps::HandOverItem(Engine::Collider& other)
{
    if (!other.CompareTag("Item")) {
        return;
    }
    ItemScript* item = other.gameObject()->GetComponent<ItemScript>();
    if (!item) {
        return;
    }
    // The pull has to end before the item is used.
    if (item->IsAbsorbing()) {
        item->StopAbsorbing();
    }
    item->UseItem();
}
