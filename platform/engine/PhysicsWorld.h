#pragma once
// The physics system: the live colliders and bodies, the broad phase along the
// track, and the contacts carried from one fixed step to the next. It joins
// the world's systems on first use and forgets everything when the world is
// cleared. Main thread only.
//
// Invariants: a collider is registered exactly while it is enabled on an
// active object; a contact is kept only between two registered colliders and
// was announced (enter delivered) before it can end (exit delivered), so every
// enter is followed by exactly one exit: at the first step the pair no longer
// touches or qualifies, or at once when either side is disabled, deactivated
// or destroyed. Nothing is delivered in the middle of another delivery: what a
// callback causes waits in a queue until it returns.

#include "platform/engine/Bounds.h"
#include "platform/engine/Collider.h"
#include "platform/engine/World.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Rigidbody;

class PhysicsWorld final : public ISystem {
public:
    static PhysicsWorld& Get();

    void Add(Collider* collider);
    void Remove(Collider* collider);
    void Add(Rigidbody* body);
    void Remove(Rigidbody* body);

    void OnFrameBegin() override;
    void OnFixedStep() override;
    void OnWorldClear() override;

    // Reads every transform now.
    void Sync();
    // What a query needs: a sync when anything may have moved since the last.
    void Prepare();
    // Every registered collider whose world box meets `area` (after Prepare).
    template <class F>
    void ForEachIn(const Bounds& area, F&& visit) const;
    void Refresh(Collider* collider);
    // A registered collider's world shape as of the last sync or refresh.
    static const ShapeMath::Shape& ShapeOf(const Collider* c) { return c->shape_; }

    bool LayersCollide(int a, int b) const;
    void SetLayersIgnored(int a, int b, bool ignore);
    bool PairIgnored(const Collider* a, const Collider* b) const;
    void SetPairIgnored(const Collider* a, const Collider* b, bool ignore);
    // Whether a collider takes part in contacts and blocks controllers.
    static bool DetectsCollisions(const Collider* c);

    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t contactCount() const { return contacts_.size(); }

private:
    PhysicsWorld() = default;

    struct Entry {
        float minZ;
        float maxZ;
        Collider* collider;
    };
    struct Contact {
        std::uint64_t idA = 0;
        std::uint64_t idB = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        // Guards a delivery that a scene teardown could outrun.
        std::shared_ptr<Lifetime> lifeA;
        std::shared_ptr<Lifetime> lifeB;
        bool trigger = false;
        bool announced = false;
        Vector3 point;
        Vector3 normal;  // towards a
    };
    enum class Phase { Enter, Stay, Exit };

    bool Qualifies(const Collider* a, const Collider* b, bool& trigger) const;
    void FindContacts(std::vector<Contact>& out) const;
    void Dispatch(std::vector<Contact>& now);
    void Deliver(Phase phase, const Contact& c);
    void DeliverSide(Phase phase, const Contact& c, bool sideA);
    void QueueExits(std::vector<Contact> exits);
    void Drain();
    Contact* FindContact(std::uint64_t a, std::uint64_t b);

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    // The broad phase. Static colliders sorted by their near end along z, with
    // the longest of them (floors, trains) apart so the sorted run can stop
    // early; moving ones (bodies, controllers) are few and read fresh.
    std::vector<Entry> statics_;
    std::vector<Collider*> longStatics_;
    std::vector<Collider*> dynamics_;
    float maxShortSpan_ = 0.0f;
    bool dirty_ = true;

    std::vector<Contact> contacts_;  // sorted by (idA, idB), idA < idB
    std::vector<Contact> pendingExits_;
    std::size_t pendingHead_ = 0;
    bool dispatching_ = false;

    std::array<std::uint32_t, 32> layerMatrix_{};  // bit b of row a: layers a and b collide
    bool matrixReady_ = false;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> ignoredPairs_;
    bool registered_ = false;
};

template <class F>
void PhysicsWorld::ForEachIn(const Bounds& area, F&& visit) const
{
    for (Collider* c : longStatics_) {
        if (c->shape_.bounds.Intersects(area)) {
            visit(c);
        }
    }
    const float lo = area.min().z;
    const float hi = area.max().z;
    auto it = std::lower_bound(statics_.begin(), statics_.end(), lo - maxShortSpan_,
                               [](const Entry& e, float z) { return e.minZ < z; });
    for (; it != statics_.end() && it->minZ <= hi; ++it) {
        if (it->maxZ >= lo && it->collider->shape_.bounds.Intersects(area)) {
            visit(it->collider);
        }
    }
    for (Collider* c : dynamics_) {
        if (c->shape_.bounds.Intersects(area)) {
            visit(c);
        }
    }
}

}  // namespace Engine
