/*
 * Carries a body's motion from forces to its transform. AddForce either stores an acceleration for
 * the next step or changes the velocity directly, and Integrate consumes the stored part and moves
 * the transform. Position and rotation live only in the transform, so there is no second copy to
 * keep in step.
 */
#include "platform/engine/Rigidbody.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"

#include <algorithm>

namespace Engine {

Vector3 Rigidbody::position() const { return transform().position(); }
void Rigidbody::SetPosition(Vector3 p) { transform().SetPosition(p); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::SetRotation(Quaternion q) { transform().SetRotation(q); }

void Rigidbody::AddForce(Vector3 force, ForceMode mode)
{
    // The floor keeps a zero or negative mass from dividing by zero or reversing the force.
    const float m = mass > 1e-6f ? mass : 1e-6f;
    switch (mode) {
    case ForceMode::Force:
        acceleration_ += force / m;
        break;
    case ForceMode::Acceleration:
        acceleration_ += force;
        break;
    case ForceMode::Impulse:
        velocity += force / m;
        break;
    case ForceMode::VelocityChange:
        velocity += force;
        break;
    }
    sleeping_ = false;
}

void Rigidbody::Integrate(float dt, Vector3 gravity)
{
    if (isKinematic) {
        acceleration_ = Vector3::zero();
        return;
    }
    Vector3 a = acceleration_;
    // Cleared before the early return below, so a force acts for one step only.
    acceleration_ = Vector3::zero();
    if (useGravity) {
        a += gravity;
    }
    if (sleeping_ && a == Vector3::zero()) {
        return;
    }
    velocity += a * dt;
    // The clamp stops strong drag from reversing the motion: drag 60 with dt 0.02 gives 1 - 1.2,
    // which becomes 0.
    velocity *= std::max(0.0f, 1.0f - drag * dt);
    if (HasConstraint(constraints, RigidbodyConstraints::FreezePositionX)) {
        velocity.x = 0.0f;
    }
    if (HasConstraint(constraints, RigidbodyConstraints::FreezePositionY)) {
        velocity.y = 0.0f;
    }
    if (HasConstraint(constraints, RigidbodyConstraints::FreezePositionZ)) {
        velocity.z = 0.0f;
    }
    if (velocity != Vector3::zero()) {
        SetPosition(position() + velocity * dt);
    }
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().Add(this); }

void Rigidbody::OnDisable() { PhysicsWorld::Get().Remove(this); }

}  // namespace Engine
