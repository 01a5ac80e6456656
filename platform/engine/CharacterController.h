#pragma once
// An upright capsule that the game moves by hand. Move slides along what it
// touches instead of passing through, stands on floors and reports where it
// was touched (bit flags, and OnControllerColliderHit on its own object's
// components, once per solid collider per move). Triggers never block it but
// see it as a moving collider, so it gets trigger contacts at the physics
// step. Main thread only; a move while disabled does nothing.

#include "platform/engine/Collider.h"

#include <cstdint>

namespace Engine {

class GameObject;
class Rigidbody;

enum class CollisionFlags : std::uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b)
{
    return static_cast<CollisionFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b)
{
    return static_cast<CollisionFlags>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
inline CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool Any(CollisionFlags f) { return f != CollisionFlags::None; }

class CharacterController;

struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Vector3 point;
    Vector3 normal;
    Vector3 moveDirection;
    float moveLength = 0.0f;  // how far the move had gone when it touched

    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

class CharacterController : public Collider {
public:
    CharacterController() { isController_ = true; }

    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    float skinWidth = 0.08f;
    float slopeLimit = 45.0f;  // degrees; steeper ground counts as a wall
    float stepOffset = 0.3f;
    // Moves shorter than this are not made (0: every move runs, so a tiny move
    // still refreshes the ground contact).
    float minMoveDistance = 0.0f;
    // Off: other moving bodies and controllers pass through it and it gets no
    // contacts; its own moves still collide.
    bool detectCollisions = true;

    CollisionFlags Move(Vector3 motion);
    // Moves at speed (per second, y ignored) with gravity; true when grounded.
    bool SimpleMove(Vector3 speed);

    bool isGrounded() const { return Any(collisionFlags_ & CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return collisionFlags_; }
    Vector3 velocity() const { return velocity_; }

protected:
    ShapeMath::Shape ShapeAt(const Pose& pose) const override;

private:
    CollisionFlags collisionFlags_ = CollisionFlags::None;
    Vector3 velocity_;
    float fallSpeed_ = 0.0f;  // SimpleMove's own gravity
};

}  // namespace Engine
