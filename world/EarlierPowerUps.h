#pragma once
// The power-up countdowns and the item hand-over that the two earlier player
// controllers (PlayerScript, PlayerScriptOld) share. Each power-up has one
// countdown: starting one that runs only replaces its remaining time, and
// its flag in the run-state record goes off once, when the time runs out.
// Main thread only. Nothing fails: without the run-state record the times
// still count down and no flag is touched.

#include "platform/engine/Object.h"

namespace Engine {
class Collider;
class GameObject;
}  // namespace Engine

class EarlierPowerUps {
public:
    // The magnet's wide pick-up area, active only while the magnet runs.
    Engine::ObjectRef<Engine::GameObject> MagnetCollider;
    float DoubleJumpTime = 0.0f;
    float SprintTime = 0.0f;
    float CoinMultiplyTime = 0.0f;
    float MagnetTime = 0.0f;

    void StartDoubleJump(float DoubleJumpDuration);
    void StartSprint(float SprintDuration, float SprintSpeed);
    void StartCoinMultiply(float CoinMultiplyDuration, float CoinMultiplyValue);
    void StartMagnet(float MagnetDuration);

    // The controllers' item contact: an item being pulled by the magnet stops
    // where it is, then its own contact rule applies. Anything else is ignored.
    static void HandOverItem(Engine::Collider& other);

protected:
    // One frame of every countdown.
    void CountDown(float dt);
    // All four times to 0 and the magnet's area off (flags are the run's).
    void ClearPowerUps();
    void SetMagnetArea(bool active);
};
