/*
 * Stores local values alone and works out world position, rotation and scale by recursing up the
 * parent chain, so nothing has to be refreshed when an ancestor moves. World setters go the other
 * way, converting their argument into the parent's space before writing. Reparenting and
 * reordering edit the parent pointer and the parent's child list, which must agree; SetParent then
 * tells the world, which works out what became active or inactive.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

#include <algorithm>

namespace Engine {

Vector3 Transform::position() const
{
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p)
{
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Quaternion Transform::rotation() const
{
    // Normalized at each level so rounding doesn't build up along a deep chain.
    return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::SetRotation(Quaternion q)
{
    // World rotation is parent * local, so the parent's inverse has to multiply from the left.
    localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q.normalized();
}

Vector3 Transform::lossyScale() const
{
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const
{
    // Scale, then rotate, then move: with scale 2, no rotation and local position (1,0,0), the
    // point (3,0,0) becomes (7,0,0) in the parent's space.
    const Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const
{
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vector3 unrotated = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
    // An axis scaled to zero has no inverse, so its coordinate comes back as 0 instead of infinity
    // or NaN.
    auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

Vector3 Transform::TransformVector(Vector3 local) const
{
    // Subtracting the image of the origin cancels the translation and leaves rotation and scale.
    return TransformPoint(local) - TransformPoint(Vector3::zero());
}

void Transform::Translate(Vector3 delta, bool relativeToSelf)
{
    SetPosition(position() + (relativeToSelf ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulerDegrees, bool relativeToSelf)
{
    const Quaternion r = Quaternion::Euler(eulerDegrees);
    if (relativeToSelf) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(localRotation_ * r);
    } else {
        SetRotation(r * rotation());
    }
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp)
{
    const Vector3 dir = worldTarget - position();
    if (dir.sqrMagnitude() < 1e-10f) {
        return;
    }
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    if (newParent == parent_ || newParent == this) {
        return;
    }
    // A transform can't move under its own descendant.
    if (newParent && newParent->IsChildOf(*this)) {
        return;
    }
    // Read before the links change, since OnReparented compares it with the state under the new
    // parent.
    const bool wasActive = owner_->activeInHierarchy();
    // The world pose is only worth working out when it is to be kept.
    Vector3 worldPos;
    Quaternion worldRot;
    Vector3 worldScale;
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    DetachFromParent();
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    if (worldPositionStays) {
        // These convert through parent_, so they must follow the relinking.
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // Under a zero parent scale the world value is kept as it is. Otherwise a world scale of 6
        // under a parent of 2 gives 3.
        auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : v; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
    World::Get().OnReparented(owner_, wasActive);
}

void Transform::DetachFromParent()
{
    if (parent_) {
        // A child is listed once; big holders (the pool's) make a full scan add up.
        auto& siblings = parent_->children_;
        if (const auto it = std::find(siblings.begin(), siblings.end(), this); it != siblings.end()) {
            siblings.erase(it);
        }
        parent_ = nullptr;
    }
}

Transform& Transform::root()
{
    Transform* t = this;
    while (t->parent_) {
        t = t->parent_;
    }
    return *t;
}

Transform* Transform::GetChild(int index) const
{
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const
{
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (Transform* child : children_) {
        // For "Arm/Hand" this matches "Arm" and searches it for "Hand"; if that fails, the next
        // sibling called "Arm" is tried.
        if (child->owner_->name() == first && !child->owner_->isDestroyPending()) {
            if (slash == std::string_view::npos) {
                return child;
            }
            if (Transform* deeper = child->Find(path.substr(slash + 1))) {
                return deeper;
            }
        }
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const
{
    if (!parent_) {
        return 0;
    }
    const auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index)
{
    if (!parent_) {
        return;
    }
    auto& sib = parent_->children_;
    std::erase(sib, this);
    // Clamped after removal, so among three children index 5 becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling()
{
    if (parent_) {
        SetSiblingIndex(static_cast<int>(parent_->children_.size()));
    }
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace Engine
