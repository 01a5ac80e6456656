#pragma once
// A body that the physics step moves. Not kinematic: gravity, forces and
// linear drag are integrated at each fixed step and the transform follows
// (there is no collision response; contacts are only reported). Kinematic:
// moved by the game, and it still makes its colliders count as moving ones
// for trigger and collision reports. Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

#include <cstdint>

namespace Engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b)
{
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag)
{
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}

enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

class Rigidbody : public Component {
public:
    bool isKinematic = false;
    bool useGravity = true;
    bool detectCollisions = true;
    Vector3 velocity;
    Vector3 angularVelocity;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    // Kinematic moves; applied at once.
    void MovePosition(Vector3 p) { SetPosition(p); }
    void MoveRotation(Quaternion q) { SetRotation(q); }
    // Force and Acceleration act over the next fixed step; Impulse and
    // VelocityChange change the velocity now.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void Sleep() { sleeping_ = true; }
    void WakeUp() { sleeping_ = false; }
    bool IsSleeping() const { return sleeping_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Integrate(float dt, Vector3 gravity);

    Vector3 acceleration_;  // from forces, cleared after each step
    int slot_ = -1;
    bool sleeping_ = false;
};

}  // namespace Engine
