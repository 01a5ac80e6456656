/*
 * Keeps the registered colliders and bodies, finds which of them touch, and reports contacts to
 * their objects' components. Each fixed step integrates the bodies, rebuilds the broad phase,
 * collects the qualifying overlaps, and merges that sorted list with the one kept from the step
 * before to tell enter, stay and exit apart. Removing a collider ends its contacts without waiting
 * for a step, through a queue that never interrupts a running callback. Range searches read the
 * same broad phase, so Prepare must run before them.
 */
#include "platform/engine/PhysicsWorld.h"

#include "platform/engine/CharacterController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Time.h"

#include <algorithm>

namespace Engine {

namespace {

// Colliders longer than this along the track (floor pieces, trains) are kept
// out of the sorted run; the rest bound how far back a range search looks.
constexpr float kLongSpan = 12.0f;

// Orders the ids so a pair has one key whichever way round it is given: ids 9 and 4 make (4, 9)
// both times.
std::pair<std::uint64_t, std::uint64_t> Key(const Collider* a, const Collider* b)
{
    const std::uint64_t x = a->GetInstanceID();
    const std::uint64_t y = b->GetInstanceID();
    return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
}

// A controller's own velocity wins over any body's; a collider with neither counts as standing
// still.
Vector3 VelocityOf(const Collider* c, const Rigidbody* body)
{
    if (auto* cc = dynamic_cast<const CharacterController*>(c)) {
        return cc->velocity();
    }
    return body ? body->velocity : Vector3::zero();
}

}  // namespace

// OnWorldClear leaves registered_ set, so the system is added to the world once, not again after
// each clear.
PhysicsWorld& PhysicsWorld::Get()
{
    static PhysicsWorld world;
    if (!world.registered_) {
        world.registered_ = true;
        World::Get().AddSystem(&world);
    }
    return world;
}

// ---------------------------------------------------------------- membership

void PhysicsWorld::Add(Collider* c)
{
    // A slot number alone proves nothing, because OnWorldClear empties the array without resetting
    // the colliders' numbers. The entry must also point back at this collider.
    if (c->slot_ >= 0 && static_cast<std::size_t>(c->slot_) < colliders_.size() &&
        colliders_[static_cast<std::size_t>(c->slot_)] == c) {
        return;
    }
    c->slot_ = static_cast<int>(colliders_.size());
    // Not counted as moving until the next Sync sorts it into a list.
    c->dynamic_ = -1;
    colliders_.push_back(c);
    dirty_ = true;
}

// Fills the gap with the last collider, so removal needs no shifting but the order of colliders_
// isn't kept: removing slot 1 of 4 moves the collider in slot 3 to slot 1.
void PhysicsWorld::Remove(Collider* c)
{
    const int slot = c->slot_;
    c->slot_ = -1;
    if (slot < 0 || static_cast<std::size_t>(slot) >= colliders_.size() ||
        colliders_[static_cast<std::size_t>(slot)] != c) {
        return;
    }
    Collider* last = colliders_.back();
    colliders_[static_cast<std::size_t>(slot)] = last;
    last->slot_ = slot;
    colliders_.pop_back();
    // The broad phase lists still hold this pointer. The flag makes Prepare rebuild them before a
    // query can read it.
    dirty_ = true;

    // Exits are gathered first and delivered after the erase, since a callback may come back here
    // and change contacts_.
    std::vector<Contact> exits;
    std::erase_if(contacts_, [&](const Contact& k) {
        if (k.a != c && k.b != c) {
            return false;
        }
        // A contact whose enter was never delivered goes quietly, without an exit.
        if (k.announced) {
            exits.push_back(k);
        }
        return true;
    });
    QueueExits(std::move(exits));
}

void PhysicsWorld::Add(Rigidbody* body)
{
    if (body->slot_ >= 0 && static_cast<std::size_t>(body->slot_) < bodies_.size() &&
        bodies_[static_cast<std::size_t>(body->slot_)] == body) {
        return;
    }
    body->slot_ = static_cast<int>(bodies_.size());
    bodies_.push_back(body);
    // Colliders are tied to their bodies only in Sync, so a new body needs one.
    dirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody* body)
{
    const int slot = body->slot_;
    body->slot_ = -1;
    if (slot < 0 || static_cast<std::size_t>(slot) >= bodies_.size() ||
        bodies_[static_cast<std::size_t>(slot)] != body) {
        return;
    }
    Rigidbody* last = bodies_.back();
    bodies_[static_cast<std::size_t>(slot)] = last;
    last->slot_ = slot;
    bodies_.pop_back();
    // Contact filtering and delivery both read body_, possibly before the next Sync, so the links
    // are cut now. The contacts themselves stay until the next step judges them again.
    for (Collider* c : colliders_) {
        if (c->body_ == body) {
            c->body_ = nullptr;
        }
    }
    dirty_ = true;
}

// ---------------------------------------------------------------- broad phase

void PhysicsWorld::Refresh(Collider* c) { c->shape_ = c->ShapeAt(Collider::PoseOf(c->transform())); }

// Rebuilds everything from colliders_: body links, world shapes, and the split into moving, long
// static and sorted static colliders.
void PhysicsWorld::Sync()
{
    dirty_ = false;
    statics_.clear();
    longStatics_.clear();
    dynamics_.clear();
    maxShortSpan_ = 0.0f;
    for (Collider* c : colliders_) {
        c->body_ = nullptr;
        if (!bodies_.empty()) {
            // Walks from the collider's own object up to the root and stops at the first
            // registered body, so a child with its own body isn't claimed by its parent's.
            for (const Transform* t = &c->transform(); t && !c->body_; t = t->parent()) {
                for (Rigidbody* b : bodies_) {
                    if (b->gameObject() == t->gameObject()) {
                        c->body_ = b;
                        break;
                    }
                }
            }
        }
        Refresh(c);
        // The index kept in dynamic_ does two jobs: zero or more marks a moving collider for
        // Qualifies, and its order lets FindContacts take each moving pair once.
        if (c->body_ || c->isController_) {
            c->dynamic_ = static_cast<int>(dynamics_.size());
            dynamics_.push_back(c);
            continue;
        }
        c->dynamic_ = -1;
        const Bounds& b = c->shape_.bounds;
        const float minZ = b.center.z - b.extents.z;
        const float maxZ = b.center.z + b.extents.z;
        // A search starts maxShortSpan_ before its area, so one 30 unit floor in the sorted run
        // would make every search begin 30 units back. Kept apart, the run never needs more than
        // 12.
        if (maxZ - minZ > kLongSpan) {
            longStatics_.push_back(c);
        } else {
            statics_.push_back({minZ, maxZ, c});
            maxShortSpan_ = std::max(maxShortSpan_, maxZ - minZ);
        }
    }
    // Equal near ends fall back to the id, so the order doesn't depend on registration order.
    std::sort(statics_.begin(), statics_.end(), [](const Entry& x, const Entry& y) {
        return x.minZ != y.minZ ? x.minZ < y.minZ : x.collider->GetInstanceID() < y.collider->GetInstanceID();
    });
}

// Without the dirty flag only moving colliders are read again. A static one moved since the last
// Sync keeps its old shape until the flag is next set or autoSyncTransforms is on.
void PhysicsWorld::Prepare()
{
    if (dirty_ || Physics::autoSyncTransforms) {
        Sync();
        return;
    }
    for (Collider* c : dynamics_) {
        Refresh(c);
    }
}

// The static cast relies on isController_ being set for CharacterController alone. A collider with
// no body takes part by default.
bool PhysicsWorld::DetectsCollisions(const Collider* c)
{
    if (c->isController_) {
        return static_cast<const CharacterController*>(c)->detectCollisions;
    }
    return !c->body_ || c->body_->detectCollisions;
}

// ---------------------------------------------------------------- filters

bool PhysicsWorld::LayersCollide(int a, int b) const
{
    // Until the first SetLayersIgnored the matrix holds no real rows, so every pair collides.
    // Layers outside 0 to 31 collide with everything.
    if (!matrixReady_ || a < 0 || a >= 32 || b < 0 || b >= 32) {
        return true;
    }
    return (layerMatrix_[static_cast<std::size_t>(a)] >> b) & 1u;
}

void PhysicsWorld::SetLayersIgnored(int a, int b, bool ignore)
{
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        return;
    }
    if (!matrixReady_) {
        layerMatrix_.fill(0xFFFFFFFFu);
        matrixReady_ = true;
    }
    // Both rows change together because LayersCollide reads only the first layer's row. Ignoring 3
    // and 8 clears bit 8 of row 3 and bit 3 of row 8.
    auto& rowA = layerMatrix_[static_cast<std::size_t>(a)];
    auto& rowB = layerMatrix_[static_cast<std::size_t>(b)];
    if (ignore) {
        rowA &= ~(1u << b);
        rowB &= ~(1u << a);
    } else {
        rowA |= 1u << b;
        rowB |= 1u << a;
    }
}

bool PhysicsWorld::PairIgnored(const Collider* a, const Collider* b) const
{
    if (ignoredPairs_.empty()) {
        return false;
    }
    return std::find(ignoredPairs_.begin(), ignoredPairs_.end(), Key(a, b)) != ignoredPairs_.end();
}

void PhysicsWorld::SetPairIgnored(const Collider* a, const Collider* b, bool ignore)
{
    const auto key = Key(a, b);
    // Erasing first keeps at most one entry for a pair, so ignoring twice is undone by a single
    // call.
    std::erase(ignoredPairs_, key);
    if (ignore) {
        ignoredPairs_.push_back(key);
    }
}

// Writes trigger only once the ownership, detection and layer filters have passed. Two kinematic
// bodies, or a controller without a body against a wall, make no solid contact.
bool PhysicsWorld::Qualifies(const Collider* a, const Collider* b, bool& trigger) const
{
    if ((a->body_ && a->body_ == b->body_) || a->gameObject() == b->gameObject()) {
        return false;  // parts of one body or one object
    }
    if (!DetectsCollisions(a) || !DetectsCollisions(b)) {
        return false;
    }
    if (!LayersCollide(a->gameObject()->layer(), b->gameObject()->layer()) || PairIgnored(a, b)) {
        return false;
    }
    // The engine's rule: a trigger reports only when one of the two moves (has
    // a body or is a controller); solid contacts need a body that isn't kinematic.
    const bool movingA = a->dynamic_ >= 0;
    const bool movingB = b->dynamic_ >= 0;
    if (a->isTrigger || b->isTrigger) {
        trigger = true;
        return movingA || movingB;
    }
    trigger = false;
    return (a->body_ && !a->body_->isKinematic) || (b->body_ && !b->body_->isKinematic);
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::OnFrameBegin() { dirty_ = true; }

// Integration comes first so the contacts match the new positions. Sync then runs whatever the
// dirty flag says, since the bodies have just moved.
void PhysicsWorld::OnFixedStep()
{
    const float dt = Time::fixedDeltaTime;
    for (Rigidbody* b : std::vector<Rigidbody*>(bodies_)) {
        if (b->slot_ >= 0) {
            b->Integrate(dt, Physics::gravity);
        }
    }
    Sync();
    std::vector<Contact> now;
    FindContacts(now);
    Dispatch(now);
}

// Only moving colliders drive the search, so two static ones are never compared. Shapes must be
// fresh from Sync.
void PhysicsWorld::FindContacts(std::vector<Contact>& out) const
{
    for (Collider* d : dynamics_) {
        if (!DetectsCollisions(d)) {
            continue;
        }
        ForEachIn(d->shape_.bounds, [&](Collider* o) {
            // With movers 2 and 5, the pair is taken while visiting 2 and skipped while visiting
            // 5.
            if (o == d || (o->dynamic_ >= 0 && o->dynamic_ < d->dynamic_)) {
                return;  // each pair of moving colliders once
            }
            bool trigger = false;
            if (!Qualifies(d, o, trigger) || !ShapeMath::Overlap(d->shape_, o->shape_)) {
                return;
            }
            // Putting the lower id first gives a pair the same key at every step, which the merge
            // in Dispatch matches on.
            const bool dFirst = d->GetInstanceID() < o->GetInstanceID();
            Contact k;
            k.a = dFirst ? d : o;
            k.b = dFirst ? o : d;
            k.idA = k.a->GetInstanceID();
            k.idB = k.b->GetInstanceID();
            k.lifeA = k.a->lifetime();
            k.lifeB = k.b->lifetime();
            k.trigger = trigger;
            k.announced = false;
            if (!trigger) {
                // The point on b nearest the centre of a's box. With that centre at (0, 2, 0)
                // above a floor whose top is at y = 1, the point is (0, 1, 0) and the normal (0,
                // 1, 0).
                k.point = ShapeMath::ClosestPoint(k.b->shape_, k.a->shape_.bounds.center);
                k.normal = (k.a->shape_.bounds.center - k.point).normalized();
            }
            out.push_back(k);
        });
    }
    // The merge in Dispatch and the binary search in FindContact both need this order.
    std::sort(out.begin(), out.end(),
              [](const Contact& x, const Contact& y) { return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB; });
}

// The result points into contacts_ and is good only until that vector changes.
PhysicsWorld::Contact* PhysicsWorld::FindContact(std::uint64_t a, std::uint64_t b)
{
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), std::make_pair(a, b),
                               [](const Contact& k, const std::pair<std::uint64_t, std::uint64_t>& key) {
                                   return k.idA != key.first ? k.idA < key.first : k.idB < key.second;
                               });
    return (it != contacts_.end() && it->idA == a && it->idB == b) ? &*it : nullptr;
}

// Walks the old and new lists side by side, both sorted by id pair. Old {(1,2), (3,4)} against new
// {(3,4), (5,6)} gives an exit, a stay and an enter. All events are decided before the first
// callback runs.
void PhysicsWorld::Dispatch(std::vector<Contact>& now)
{
    struct Event {
        Phase phase;
        Contact contact;
    };
    std::vector<Event> events;
    std::size_t i = 0, j = 0;
    auto less = [](const Contact& x, const Contact& y) { return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB; };
    while (i < contacts_.size() || j < now.size()) {
        if (j == now.size() || (i < contacts_.size() && less(contacts_[i], now[j]))) {
            if (contacts_[i].announced) {
                events.push_back({Phase::Exit, contacts_[i]});
            }
            ++i;
        } else if (i == contacts_.size() || less(now[j], contacts_[i])) {
            events.push_back({Phase::Enter, now[j]});
            ++j;
        } else if (contacts_[i].trigger != now[j].trigger) {
            // A trigger flag flipped mid-contact: one kind ends, the other begins.
            if (contacts_[i].announced) {
                events.push_back({Phase::Exit, contacts_[i]});
            }
            events.push_back({Phase::Enter, now[j]});
            ++i;
            ++j;
        } else {
            // A kept pair that was never announced gets its enter now instead of a stay.
            now[j].announced = contacts_[i].announced;
            events.push_back({now[j].announced ? Phase::Stay : Phase::Enter, now[j]});
            ++i;
            ++j;
        }
    }
    // Swapped in before any callback, so a Remove made from one edits the current contacts.
    contacts_ = std::move(now);

    dispatching_ = true;
    for (const Event& e : events) {
        if (e.phase == Phase::Exit) {
            // Delivered from the event's own copy, as the old contact is no longer in contacts_.
            // Enter and stay are looked up again because an earlier callback may have removed the
            // pair.
            Deliver(Phase::Exit, e.contact);
        } else if (Contact* live = FindContact(e.contact.idA, e.contact.idB)) {
            // Announced before the call, so a callback that ends the contact
            // queues its exit.
            live->announced = true;
            // The callback may erase from contacts_ and leave the pointer dangling.
            const Contact copy = *live;
            Deliver(e.phase, copy);
        }
        Drain();
    }
    dispatching_ = false;
}

// During a dispatch the exits wait for the Drain after the current delivery. Otherwise they go out
// now, with the flag raised so that exits caused by these callbacks join the same queue.
void PhysicsWorld::QueueExits(std::vector<Contact> exits)
{
    if (exits.empty()) {
        return;
    }
    pendingExits_.insert(pendingExits_.end(), exits.begin(), exits.end());
    if (!dispatching_) {
        dispatching_ = true;
        Drain();
        dispatching_ = false;
    }
}

void PhysicsWorld::Drain()
{
    while (pendingHead_ < pendingExits_.size()) {
        // Copied out and tracked by index because a callback may append to the queue and
        // reallocate it; the loop then reaches the new entries too.
        const Contact c = pendingExits_[pendingHead_++];
        Deliver(Phase::Exit, c);
    }
    pendingExits_.clear();
    pendingHead_ = 0;
}

void PhysicsWorld::Deliver(Phase phase, const Contact& c)
{
    if (!c.lifeA->alive || !c.lifeB->alive) {
        return;
    }
    DeliverSide(phase, c, true);
    DeliverSide(phase, c, false);
}

void PhysicsWorld::DeliverSide(Phase phase, const Contact& c, bool sideA)
{
    if (!c.lifeA->alive || !c.lifeB->alive) {
        return;  // the first side's callback ended the world under us
    }
    Collider* self = sideA ? c.a : c.b;
    Collider* other = sideA ? c.b : c.a;
    GameObject* go = self->gameObject();
    // A side that is inactive or about to be destroyed hears nothing, but the other side is still
    // told.
    if (!go || go->isDestroyPending() || !go->activeInHierarchy()) {
        return;
    }
    // The list is fixed before the first callback, so a component added by one misses this event.
    const std::vector<Component*> targets = go->GetComponents<Component>();
    if (c.trigger) {
        for (Component* t : targets) {
            switch (phase) {
            case Phase::Enter:
                t->OnTriggerEnter(*other);
                break;
            case Phase::Stay:
                t->OnTriggerStay(*other);
                break;
            case Phase::Exit:
                t->OnTriggerExit(*other);
                break;
            }
        }
        return;
    }
    Collision collision;
    collision.collider = other;
    collision.gameObject = other->gameObject();
    collision.rigidbody = other->body_;
    collision.point = c.point;
    // The stored normal points towards a, so b gets it reversed. Velocities are read at delivery:
    // a moving at (0, 0, 5) against a still b sees (0, 0, 5), and b sees (0, 0, -5).
    collision.normal = sideA ? c.normal : -c.normal;
    collision.relativeVelocity = VelocityOf(self, self->body_) - VelocityOf(other, other->body_);
    for (Component* t : targets) {
        switch (phase) {
        case Phase::Enter:
            t->OnCollisionEnter(collision);
            break;
        case Phase::Stay:
            t->OnCollisionStay(collision);
            break;
        case Phase::Exit:
            t->OnCollisionExit(collision);
            break;
        }
    }
}

// Forgets everything without delivering exits or touching the colliders. Emptying the queue and
// its head also ends a Drain that is running when a callback clears the world.
void PhysicsWorld::OnWorldClear()
{
    colliders_.clear();
    bodies_.clear();
    statics_.clear();
    longStatics_.clear();
    dynamics_.clear();
    contacts_.clear();
    pendingExits_.clear();
    pendingHead_ = 0;
    dispatching_ = false;
    ignoredPairs_.clear();
    matrixReady_ = false;
    layerMatrix_.fill(0xFFFFFFFFu);
    maxShortSpan_ = 0.0f;
    dirty_ = true;
}

}  // namespace Engine
