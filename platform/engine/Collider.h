#pragma once
// Colliders: the shapes that the physics step and the casts see. A collider
// takes part while it is enabled on an active object; its world shape follows
// its transform (world pose and lossy scale) and is read again at every
// physics step and before the first query of each frame (call
// Physics::SyncTransforms to see a move made since). Its layer is its
// object's. Main thread only; no failure cases.

#include "platform/engine/Bounds.h"
#include "platform/engine/Component.h"
#include "platform/engine/ShapeMath.h"
#include "platform/engine/Vector3.h"

namespace Engine {

class Rigidbody;
struct Ray;
struct RaycastHit;

class Collider : public Component {
public:
    bool isTrigger = false;

    // The world box around the collider as its transform stands now.
    Bounds bounds() const;
    // The rigid body this collider moves with: on its object or the nearest parent.
    Rigidbody* attachedRigidbody() const;
    // The point on (or in) the collider nearest to a world position.
    Vector3 ClosestPoint(Vector3 position) const;
    // This collider alone, as Physics::Raycast would see it.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // The world shape as the transform stands now.
    ShapeMath::Shape WorldShape() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale{1.0f, 1.0f, 1.0f};
        Vector3 Point(Vector3 local) const { return position + rotation * Vector3::Scale(scale, local); }
    };
    virtual ShapeMath::Shape ShapeAt(const Pose& pose) const = 0;
    static Pose PoseOf(const Transform& transform);

    bool isController_ = false;

private:
    friend class PhysicsWorld;
    // Written by the physics world at each sync; valid while registered.
    ShapeMath::Shape shape_;
    Rigidbody* body_ = nullptr;
    int slot_ = -1;     // index among the world's colliders
    int dynamic_ = -1;  // index among the moving ones, -1 for a static collider
};

class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size{1.0f, 1.0f, 1.0f};

protected:
    ShapeMath::Shape ShapeAt(const Pose& pose) const override;
};

class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

protected:
    ShapeMath::Shape ShapeAt(const Pose& pose) const override;
};

class CapsuleCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    int direction = 1;    // axis of the length: 0 x, 1 y, 2 z

protected:
    ShapeMath::Shape ShapeAt(const Pose& pose) const override;
};

}  // namespace Engine
