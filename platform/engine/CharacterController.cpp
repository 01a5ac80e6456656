/*
 * Moves an upright capsule by cutting the requested motion into small steps and pushing it back
 * out of solid colliders after each one. Move gathers the colliders that may matter once, works on
 * a displacement kept apart from the transform, and stores position, velocity and flags before it
 * tells the object's components what was touched. SimpleMove adds a fall speed of its own and
 * learns from the flags of the last Move whether it stands on ground.
 */
#include "platform/engine/CharacterController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Engine {

namespace {

// Closer than this counts as touching; deeper than this gets pushed out.
constexpr float kSlop = 1e-4f;
// Normals flatter than this are walls; below it the ground, above it a ceiling.
constexpr float kFlat = 0.1f;

struct Touch {
    Collider* collider;
    Vector3 point;
    Vector3 normal;
    float moveLength;
};

}  // namespace

Transform* ControllerColliderHit::transform() const { return collider ? &collider->transform() : nullptr; }
Rigidbody* ControllerColliderHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

ShapeMath::Shape CharacterController::ShapeAt(const Pose& pose) const
{
    // Always upright, whatever the object's rotation.
    const float r = std::fabs(radius) * std::max(std::fabs(pose.scale.x), std::fabs(pose.scale.z));
    const float h = std::fabs(height) * std::fabs(pose.scale.y);
    // The height includes the caps: height 2 and radius 0.5 give a half segment of 0.5. A height
    // below twice the radius leaves a sphere.
    const float half = std::max(0.0f, h * 0.5f - r);
    const Vector3 c = pose.Point(center);
    return ShapeMath::FromCapsule({c - Vector3::up() * half, c + Vector3::up() * half, r});
}

CollisionFlags CharacterController::Move(Vector3 motion)
{
    if (!isActiveAndEnabled()) {
        return CollisionFlags::None;
    }
    const float length = motion.magnitude();
    // A skipped move keeps the flags and velocity of the last one, so isGrounded goes on giving
    // the earlier answer.
    if (length < minMoveDistance) {
        return CollisionFlags::None;
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Prepare();

    Transform& own = transform();
    const Vector3 start = own.position();
    const ShapeMath::Shape shape = WorldShape();
    const Vector3 a0 = shape.capsule.a;
    const Vector3 b0 = shape.capsule.b;
    // The floor keeps the step length below from becoming zero for a capsule without a radius.
    const float r = std::max(shape.capsule.radius, 1e-3f);
    const int layer = gameObject()->layer();

    // What can block this move: solid colliders near the swept capsule, not
    // our own parts, not on a layer we ignore.
    Bounds area = shape.bounds;
    Bounds end = shape.bounds;
    end.center += motion;
    area.Encapsulate(end);
    // Pushes can carry the capsule off the straight path, so the box is widened by a radius; the
    // list is not gathered again during the move.
    area.extents += Vector3(r, r, r);
    std::vector<Collider*> solids;
    world.ForEachIn(area, [&](Collider* o) {
        if (o == this || o->isTrigger || !o->isActiveAndEnabled() || !PhysicsWorld::DetectsCollisions(o) ||
            !world.LayersCollide(layer, o->gameObject()->layer()) || world.PairIgnored(this, o) ||
            o->transform().IsChildOf(own)) {
            return;
        }
        solids.push_back(o);
    });

    // Compared with the y of a unit normal: a limit of 45 degrees gives about 0.707, and a normal
    // at least that upright is ground.
    const float walkable = std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * std::numbers::pi_v<float> / 180.0f);
    const float foot = std::max(0.0f, stepOffset);
    CollisionFlags flags = CollisionFlags::None;
    std::vector<Touch> touches;
    Vector3 disp;
    float travelled = 0.0f;

    auto resolve = [&](Vector3 stepDir) {
        // Leaving one collider can push the capsule into another, as in a corner, so the list is
        // gone through up to four times and ends early once a pass pushes nothing.
        for (int pass = 0; pass < 4; ++pass) {
            bool pushed = false;
            for (Collider* o : solids) {
                Vector3 onShape, n;
                const float d = ShapeMath::SignedDistanceToSegment(PhysicsWorld::ShapeOf(o), a0 + disp, b0 + disp,
                                                                   onShape, n);
                if (d >= r + kSlop) {
                    continue;
                }
                // The distance is taken from the capsule's inner segment: radius 0.5 and distance
                // 0.45 mean 0.05 too deep.
                const float pen = r - d;
                // Mere contact counts only when the step heads into the surface. The first call
                // passes a zero step, so it reacts to real overlap alone.
                const bool into = Vector3::Dot(stepDir, n) < -1e-7f;
                if (pen <= kSlop && !into) {
                    continue;  // resting against it, moving along or away
                }
                CollisionFlags kind = CollisionFlags::Sides;
                Vector3 push = n;
                float amount = pen;
                if (n.y > kFlat) {
                    // A face is ground when it is no steeper than the slope
                    // limit; an edge or corner also when it is within a step
                    // of the capsule's bottom. A wall otherwise.
                    const ShapeMath::Shape& other = PhysicsWorld::ShapeOf(o);
                    // Shapes other than boxes count as a face everywhere, so the slope limit alone
                    // decides for them. On a box, a normal off all three axes means an edge or
                    // corner.
                    bool face = true;
                    if (other.kind == ShapeMath::Shape::Kind::Box) {
                        face = std::fabs(Vector3::Dot(n, other.box.axis[0])) > 0.999f ||
                               std::fabs(Vector3::Dot(n, other.box.axis[1])) > 0.999f ||
                               std::fabs(Vector3::Dot(n, other.box.axis[2])) > 0.999f;
                    }
                    const float bottom = a0.y + disp.y - r;
                    // With the capsule's bottom at 0 and a step of 0.3, a box edge at 0.25 is
                    // climbed and one at 0.4 is not.
                    const bool step = !face && onShape.y - bottom <= foot + kSlop;
                    if (step || n.y + 1e-4f >= walkable) {
                        kind = CollisionFlags::Below;
                        push = Vector3::up();  // straight up, so slopes don't creep
                        // Rising by this much clears the depth measured along the normal: 0.04
                        // deep with n.y 0.8 needs 0.05. The kFlat test above keeps the divisor
                        // over 0.1.
                        amount = pen / n.y;
                    } else {
                        // Too steep to stand on: the push is made level, so that walking into the
                        // slope does not lift the capsule.
                        const Vector3 flat{n.x, 0.0f, n.z};
                        if (flat.sqrMagnitude() > 1e-8f) {
                            push = flat.normalized();
                            // Lengthened as for the ground, but the 0.3 floor limits the sideways
                            // push to about 3.3 times the depth when the normal is nearly upright.
                            amount = pen / std::max(0.3f, Vector3::Dot(push, n));
                        }
                    }
                } else if (n.y < -kFlat) {
                    kind = CollisionFlags::Above;
                }
                if (pen > kSlop) {
                    disp += push * amount;
                    pushed = true;
                }
                flags |= kind;
                // Only the first contact with each collider is kept, so its point, normal and
                // travelled length describe the moment of touching.
                const bool known = std::any_of(touches.begin(), touches.end(),
                                               [&](const Touch& t) { return t.collider == o; });
                if (!known) {
                    touches.push_back({o, onShape, n, travelled});
                }
            }
            if (!pushed) {
                break;
            }
        }
    };

    // Small steps (half the radius) so nothing thinner than the capsule is
    // jumped over, each followed by pushing back out of what it entered.
    resolve(Vector3::zero());
    // Radius 0.5 and length 1.2 give 4.8, so 5 steps of 0.24. The upper bound limits the work for
    // very long moves, whose steps then grow longer.
    const int steps = std::clamp(static_cast<int>(std::ceil(length / (0.5f * r))), 1, 256);
    const Vector3 step = motion / static_cast<float>(steps);
    const float stepLength = length / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        disp += step;
        travelled += stepLength;
        resolve(step);
    }

    own.SetPosition(start + disp);
    // Taken from the distance really covered, pushes included, so running against a wall gives
    // little or no speed along it.
    velocity_ = Time::deltaTime > 0.0f ? disp / Time::deltaTime : Vector3::zero();
    collisionFlags_ = flags;
    world.Refresh(this);

    GameObject* go = gameObject();
    // Position, velocity and flags are already stored, so a handler that asks the controller sees
    // the result of this move.
    if (!touches.empty() && !go->isDestroyPending() && go->activeInHierarchy()) {
        const Vector3 direction = motion.normalized();
        for (const Touch& t : touches) {
            ControllerColliderHit hit;
            hit.controller = this;
            hit.collider = t.collider;
            hit.gameObject = t.collider->gameObject();
            hit.point = t.point;
            hit.normal = t.normal;
            hit.moveDirection = direction;
            hit.moveLength = t.moveLength;
            for (Component* c : go->GetComponents<Component>()) {
                c->OnControllerColliderHit(hit);
            }
        }
    }
    return flags;
}

bool CharacterController::SimpleMove(Vector3 speed)
{
    const float dt = Time::deltaTime;
    // This is the ground contact of the last move. Gravity is added again right after the reset,
    // so a standing controller still presses down and finds the floor anew: gravity -10 and a
    // frame of 0.02 s give speed -0.2 and a drop of 0.004.
    if (isGrounded()) {
        fallSpeed_ = 0.0f;
    }
    fallSpeed_ += Physics::gravity.y * dt;
    Move(Vector3(speed.x, fallSpeed_, speed.z) * dt);
    return isGrounded();
}

}  // namespace Engine
