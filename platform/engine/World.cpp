/*
 * Owns the game objects and drives the frame: Step advances the clocks, then runs starts, fixed
 * steps, updates, invokes, coroutines, late updates, rendering and the destroys that are due.
 * Objects and components sit in ordered lists and know their own index, which Compact restores
 * after removals. Activity changes walk the hierarchy and turn into Awake, OnEnable and OnDisable,
 * while destruction first delivers callbacks and frees memory later. Callbacks can re-enter this
 * code, so loops work on snapshots, fixed counts or swapped-out queues, and an epoch counter shows
 * when cached activity is stale.
 */
#include "platform/engine/World.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <span>
#include <utility>

namespace Engine {

namespace {
// Starts at 1, and the atomic increment keeps ids distinct even when objects are constructed on
// several threads.
std::atomic<std::uint64_t> g_nextObjectId{1};
}

Object::Object() : id_(g_nextObjectId.fetch_add(1)) {}

// One coroutine and its bookkeeping. The state owns the coroutine frame from StartRoutine or
// Resume until FinishRoutine destroys it, and sits behind a unique_ptr so references survive
// growth of routines_.
struct World::RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    // Outlives the owner, so it must be checked before owner is dereferenced.
    std::shared_ptr<Lifetime> ownerLife;
    std::string name;
    std::uint64_t id = 0;
    // Id of the routine awaiting this one; 0 for one started directly.
    std::uint64_t parent = 0;
    // True while the body is executing. Its frame can't be destroyed then, so a stop only sets
    // stopped and Resume finishes the routine once it suspends.
    bool running = false;
    bool stopped = false;
    // Finished states stay listed until the end of Step, so indices hold during a pass.
    bool done = false;
};

struct World::InvokeEntry {
    Component* owner = nullptr;
    std::shared_ptr<Lifetime> ownerLife;
    std::string name;
    double due = 0.0;
    // Seconds between calls; zero or less means a single call.
    float repeat = -1.0f;
    bool cancelled = false;
};

// One queued destroy. Either object or component is set, never both, and life tells whether that
// target still exists.
struct World::PendingDestroy {
    GameObject* object = nullptr;
    Component* component = nullptr;
    std::shared_ptr<Lifetime> life;
    double due = 0.0;
};

World& World::Get()
{
    static World world;
    return world;
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(std::string name)
{
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = owned.get();
    raw->scene_ = sceneName_;
    // Taken before the push, so it equals the slot the object is about to fill.
    raw->worldIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    objectList_.push_back(raw);
    return raw;
}

std::vector<GameObject*> World::RootObjects() const
{
    std::vector<GameObject*> roots;
    for (GameObject* o : objectList_) {
        if (!o->transform().parent() && !o->destroyPending_) {
            roots.push_back(o);
        }
    }
    return roots;
}

void World::OnComponentAttached(Component* c)
{
    c->worldIndex_ = components_.size();
    components_.push_back(c);
    // Must grow in step with components_ before the refresh below, because that refresh writes
    // runnable_ through worldIndex_ and Awake may attach more components.
    runnable_.push_back(0);
    RefreshComponent(c);
}

void World::SyncRunnable(const Component* c)
{
    // Caches two flags in one byte so ForEachLive can skip idle components without touching them.
    // Call it after changing live_ or started_, or the component is wrongly skipped.
    runnable_[c->worldIndex_] = (c->live_ && c->started_) ? 1 : 0;
}

namespace {
// Marks an activity callback as under way for as long as it lives.
struct DepthGuard {
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    // Also runs on the early returns, so refreshDepth_ gets back to 0 once the outermost callback
    // is over.
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    int& depth_;
};
}  // namespace

void World::RefreshComponent(Component* c) { RefreshComponentAs(c, c->gameObject_->activeInHierarchy()); }

void World::RefreshComponentAs(Component* c, bool active)
{
    GameObject* go = c->gameObject_;
    // Dying components get no further Awake or OnEnable; DeliverDestroy handles their last
    // OnDisable.
    if (c->destroyPending_ || go->destroyPending_) {
        return;
    }
    DepthGuard depth(refreshDepth_);
    if (active && !c->awoken_) {
        const std::uint64_t epoch = hierarchyEpoch_;
        // Set before the call so a refresh started from inside Awake doesn't awaken the component
        // twice.
        c->awoken_ = true;
        c->Awake();
        // Awake may have changed the object's state; read it again.
        if (c->destroyPending_ || go->destroyPending_) {
            return;
        }
        // Asking the hierarchy again is needed only if a walk or reparenting happened during
        // Awake, which the epoch reveals.
        if (hierarchyEpoch_ != epoch) {
            active = go->activeInHierarchy();
        }
    }
    // enabled_ is read after Awake, so a component that switches itself off there gets no
    // OnEnable.
    const bool live = active && c->enabled_ && c->awoken_;
    if (live && !c->live_) {
        // Flipped before the callback so that a nested refresh sees the new state and doesn't
        // repeat OnEnable.
        c->live_ = true;
        SyncRunnable(c);
        c->OnEnable();
        // startQueued_ prevents a second entry when a component is switched off and on again
        // before RunStarts.
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            startQueue_.push_back(c);
        }
    } else if (!live && c->live_) {
        c->live_ = false;
        SyncRunnable(c);
        c->OnDisable();
    }
}

void World::RefreshActivity(GameObject* root)
{
    // Tells any walk already under way that the activity it has recorded may be out of date.
    ++hierarchyEpoch_;
    const std::uint64_t epoch = hierarchyEpoch_;
    // Outside callbacks everything is settled (see the invariant in World.h).
    const bool settled = refreshDepth_ == 0;
    DepthGuard depth(refreshDepth_);
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // Parents first, so a child's Awake sees its parent awake. The walk is
    // listed before any callback runs; callbacks may start walks of their own
    // above this one's tail of walk_, and undo them before returning.
    const std::size_t base = walk_.size();
    walk_.push_back(WalkEntry{root, kNone, false});
    // The list grows while it is read, giving level order: a parent's entry comes before those of
    // its children.
    for (std::size_t i = base; i < walk_.size(); ++i) {
        for (Transform* child : walk_[i].object->transform().children()) {
            GameObject* o = child->gameObject();
            // Switched off on its own: inactive before and after, so settled.
            if (settled && !o->activeSelf_) {
                continue;
            }
            walk_.push_back(WalkEntry{o, i, false});
        }
    }
    const std::size_t end = walk_.size();
    for (std::size_t i = base; i < end; ++i) {
        GameObject* o = walk_[i].object;
        const bool fresh = !settled || hierarchyEpoch_ != epoch;
        const std::size_t parent = walk_[i].parent;
        // When nothing has changed since the walk began, the parent's answer from earlier in this
        // loop is reused instead of asking the hierarchy again.
        const bool active = (fresh || parent == kNone) ? o->activeInHierarchy()
                                                     : walk_[parent].active && o->activeSelf_;
        walk_[i].active = active;
        // Snapshot: a callback may add components.
        const std::size_t compBase = walkComps_.size();
        for (auto& c : o->components_) {
            walkComps_.push_back(c.get());
        }
        const std::size_t compEnd = walkComps_.size();
        for (std::size_t k = compBase; k < compEnd; ++k) {
            Component* c = walkComps_[k];
            if (!active) {
                // Coroutines end when their object goes inactive; RefreshComponentAs alone, as
                // when one component is disabled, leaves them running.
                StopRoutines(c, nullptr);
            }
            // Asked again for each component, since the callback of the one before may have
            // switched the object.
            const bool now = (!settled || hierarchyEpoch_ != epoch) ? o->activeInHierarchy() : active;
            RefreshComponentAs(c, now);
        }
        walkComps_.resize(compBase);
    }
    walk_.resize(base);
}

void World::OnReparented(GameObject* object, bool wasActiveInHierarchy)
{
    ++hierarchyEpoch_;
    // Inside a callback the subtree may be only partly refreshed, so an unchanged state at the top
    // proves nothing and the full walk is made.
    if (refreshDepth_ == 0 && object->activeInHierarchy() == wasActiveInHierarchy) {
        return;  // settled before, and nothing in the subtree changes state
    }
    RefreshActivity(object);
}

void World::MarkDestroy(GameObject* object, float delay)
{
    if (!object || object->destroyPending_) {
        return;
    }
    // Only queues the object; destroyPending_ is set at delivery, so a second request may be
    // queued too and is ignored then. Delays run on scaled time: at 10 s a delay of 2.5 falls due
    // at 12.5, and a negative delay counts as zero.
    pendingDestroys_.push_back(
        PendingDestroy{object, nullptr, object->lifetime(), Time::timeAsDouble + std::max(0.0f, delay)});
}

void World::MarkDestroy(Component* component, float delay)
{
    if (!component || component->destroyPending_) {
        return;
    }
    pendingDestroys_.push_back(
        PendingDestroy{nullptr, component, component->lifetime(), Time::timeAsDouble + std::max(0.0f, delay)});
}

void World::DeliverDestroy(Component* c)
{
    if (c->destroyPending_) {
        return;
    }
    DepthGuard depth(refreshDepth_);
    // A live component gets OnDisable before OnDestroy, and before it is flagged as dying.
    if (c->live_) {
        c->live_ = false;
        SyncRunnable(c);
        c->OnDisable();
    }
    // Set before OnDestroy so that destroying the component again from there does nothing.
    c->destroyPending_ = true;
    dyingComponents_.push_back(c);
    StopRoutines(c, nullptr);
    CancelInvokes(c, nullptr);
    // OnDestroy pairs with Awake: a component that was never active gets neither.
    if (c->awoken_) {
        c->OnDestroy();
    }
    needsCompact_ = true;
}

void World::DeliverDestroy(GameObject* object)
{
    if (object->destroyPending_) {
        return;
    }
    object->destroyPending_ = true;
    // The whole subtree is flagged before any callback runs, so every callback sees all of it as
    // dying and refreshes leave it alone.
    std::vector<GameObject*> subtree{object};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        subtree[i]->destroyPending_ = true;
        dyingObjects_.push_back(subtree[i]);
        for (Transform* child : subtree[i]->transform().children()) {
            subtree.push_back(child->gameObject());
        }
    }
    for (GameObject* o : subtree) {
        // Copied because a callback may add a component and reallocate the object's own list.
        std::vector<Component*> comps;
        for (auto& c : o->components_) {
            comps.push_back(c.get());
        }
        for (Component* c : comps) {
            DeliverDestroy(c);
        }
    }
    needsCompact_ = true;
}

// Delivers and frees within the call instead of queueing, so the pointer must not be used
// afterwards.
void World::DestroyNow(GameObject* object)
{
    DeliverDestroy(object);
    Compact();
}

// With endOfFrame true it takes the entries whose time has come; with false it takes everything
// queued, whatever the delay. The limit of 64 rounds stops callbacks that keep destroying from
// hanging the frame, and leftovers stay queued.
void World::RunDestroys(bool endOfFrame)
{
    // Destroy callbacks may destroy more; go until nothing is due.
    for (int guard = 0; guard < 64; ++guard) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& p : pendingDestroys_) {
            // The target was already freed another way, so the entry is dropped without touching
            // its pointer.
            if (!p.life->alive) {
                continue;
            }
            if (!endOfFrame || p.due <= Time::timeAsDouble) {
                due.push_back(p);
            } else {
                later.push_back(p);
            }
        }
        // Put back before delivery, so requests made by callbacks join the queue and are looked at
        // in the next round.
        pendingDestroys_ = std::move(later);
        if (due.empty()) {
            break;
        }
        for (auto& p : due) {
            // Checked again because an earlier delivery in this batch may have freed this target.
            if (!p.life->alive) {
                continue;
            }
            if (p.object) {
                DeliverDestroy(p.object);
            } else {
                DeliverDestroy(p.component);
            }
        }
        Compact();
    }
}

namespace {
// Where the first of the dying sits in a list, each knowing its place; a
// place that does not hold it means the list is out of step, and the whole
// list is looked at.
template <class List, class Item, class Place>
std::size_t FirstPlace(const List& list, std::span<Item* const> dying, std::size_t first, Place place)
{
    for (Item* item : dying) {
        const std::size_t at = place(item);
        if (at >= list.size() || &*list[at] != item) {
            return 0;
        }
        // With dying items at places 7, 3 and 9 the answer is 3; with none it stays at the
        // starting value, the list's size.
        first = std::min(first, at);
    }
    return first;
}
}  // namespace

void World::Compact()
{
    if (!needsCompact_) {
        return;
    }
    needsCompact_ = false;
    ++hierarchyEpoch_;  // the dying leave their parents
    // The lists keep their order; only the stretch from the first of the
    // dying on moves up, and the places before it stand.
    std::vector<Component*> dyingComps = std::move(dyingComponents_);
    std::vector<GameObject*> dyingObjs = std::move(dyingObjects_);
    dyingComponents_.clear();
    dyingObjects_.clear();
    for (GameObject* o : dyingObjs) {
        // Components added to an object already dying go with it.
        for (auto& c : o->components_) {
            // May list a component twice, which does no harm: the list only yields the lowest
            // place and a set of owners made unique below.
            dyingComps.push_back(c.get());
        }
    }
    // Lambdas here share the world's access to the places.
    const auto componentPlace = [](const Component* c) { return c->worldIndex_; };
    const auto objectPlace = [](const GameObject* o) { return o->worldIndex_; };
    std::size_t kept =
        FirstPlace(components_, std::span<Component* const>(dyingComps), components_.size(), componentPlace);
    // i reads and kept writes. In A, B, C, D with B dying, kept starts at 1, C moves to 1, D to 2,
    // and the list shrinks to 3.
    for (std::size_t i = kept; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->destroyPending_ || c->gameObject_->destroyPending_) {
            continue;
        }
        c->worldIndex_ = kept;
        components_[kept] = c;
        // The runnable byte must move with its component, or ForEachLive would judge it by
        // another's state.
        runnable_[kept] = runnable_[i];
        ++kept;
    }
    components_.resize(kept);
    runnable_.resize(kept);
    // Done while the components still exist, as the test reads them and RunStarts would otherwise
    // meet freed pointers.
    std::erase_if(startQueue_, [](Component* c) { return c->destroyPending_ || c->gameObject_->destroyPending_; });

    // Components destroyed on their own leave their object, in the objects'
    // order.
    std::vector<GameObject*> owners;
    for (Component* c : dyingComps) {
        if (!c->gameObject_->destroyPending_) {
            owners.push_back(c->gameObject_);
        }
    }
    // Sorting by place puts repeated owners side by side for unique and makes the order
    // independent of memory addresses.
    std::sort(owners.begin(), owners.end(),
              [](const GameObject* a, const GameObject* b) { return a->worldIndex_ < b->worldIndex_; });
    owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
    for (GameObject* o : owners) {
        auto& comps = o->components_;
        for (auto& c : comps) {
            if (c->destroyPending_) {
                c->MarkDead();
            }
        }
        std::erase_if(comps, [](const std::unique_ptr<Component>& c) { return c->destroyPending_; });
    }
    // Whole objects: unlink from the hierarchy first, then free.
    const std::size_t firstObject =
        std::min(FirstPlace(objects_, std::span<GameObject* const>(dyingObjs), objects_.size(), objectPlace),
                 FirstPlace(objectList_, std::span<GameObject* const>(dyingObjs), objectList_.size(), objectPlace));
    // Holds the dying until the lists are consistent and the links cut; only then are they freed.
    std::vector<std::unique_ptr<GameObject>> dying;
    std::size_t keptObjects = firstObject;
    for (std::size_t i = firstObject; i < objects_.size(); ++i) {
        if (objects_[i]->destroyPending_) {
            dying.push_back(std::move(objects_[i]));
            continue;
        }
        objects_[i]->worldIndex_ = keptObjects;
        if (keptObjects != i) {
            objects_[keptObjects] = std::move(objects_[i]);
        }
        ++keptObjects;
    }
    objects_.resize(keptObjects);
    // objectList_ holds plain pointers, and the test can still read them because dying keeps the
    // objects alive.
    objectList_.erase(std::remove_if(objectList_.begin() + static_cast<std::ptrdiff_t>(firstObject), objectList_.end(),
                                     [](const GameObject* o) { return o->destroyPending_; }),
                      objectList_.end());
    for (auto& o : dying) {
        Transform& t = o->transform();
        // Only a link to a surviving parent needs cutting; where both ends are dying they are
        // freed together.
        if (t.parent() && !t.parent()->gameObject()->destroyPending_) {
            t.DetachFromParent();
        }
        for (auto& c : o->components_) {
            c->MarkDead();
        }
        o->MarkDead();
    }
    dying.clear();
}

// ---------------------------------------------------------------- routines

Coroutine World::StartRoutine(Component* owner, Routine routine, std::string name)
{
    if (!routine.valid()) {
        return {};
    }
    // An inactive or dying owner can't run routines; the caller gets an empty Coroutine and an
    // error is logged.
    if (!owner->gameObject_->activeInHierarchy() || owner->destroyPending_) {
        Debug::LogError("[Engine] Coroutine '" + name + "' couldn't be started because the game object '" +
                        owner->gameObject_->name() + "' is inactive");
        return {};
    }
    auto state = std::make_unique<RoutineState>();
    state->handle = routine.Release();
    state->owner = owner;
    state->ownerLife = owner->lifetime();
    state->name = std::move(name);
    state->id = nextRoutineId_++;
    // Counts unfinished routines so StopRoutines can return at once for owners without any. Each
    // increment is matched by a decrement in FinishRoutine.
    ++owner->ownedRoutines_;
    RoutineState* raw = state.get();
    routines_.push_back(std::move(state));
    const std::uint64_t id = raw->id;
    // Runs the body up to its first suspension before returning, so the routine may already be
    // finished when the caller gets its id.
    Resume(*raw);
    return Coroutine{id};
}

World::RoutineState* World::FindRoutine(std::uint64_t id)
{
    for (auto& r : routines_) {
        if (r->id == id) {
            return r.get();
        }
    }
    return nullptr;
}

void World::FinishRoutine(RoutineState& state)
{
    if (state.done) {
        return;
    }
    // Set first so that re-entry, for instance from destructors run by destroy below, returns at
    // once.
    state.done = true;
    if (state.owner && state.ownerLife && state.ownerLife->alive && state.owner->ownedRoutines_ > 0) {
        --state.owner->ownedRoutines_;
    }
    if (state.handle) {
        // Destroys the coroutine's locals along with its frame.
        state.handle.destroy();
        state.handle = {};
    }
    // A nested routine goes with the one that awaits it.
    for (auto& r : routines_) {
        // Works down through the chain of awaited routines. One that is executing is only flagged,
        // and Resume finishes it when it suspends.
        if (r->parent == state.id && !r->done) {
            r->stopped = true;
            if (!r->running) {
                FinishRoutine(*r);
            }
        }
    }
}

void World::Resume(RoutineState& state)
{
    // Resuming a coroutine that is already executing is undefined behaviour, so a nested request
    // is ignored.
    if (state.done || state.running) {
        return;
    }
    state.running = true;
    state.handle.resume();
    state.running = false;
    auto& promise = state.handle.promise();
    // Takes the routine the body has just asked to await and clears the slot, so a later resume
    // can't start it again.
    Routine::Handle child = std::exchange(promise.pendingChild, {});
    if (state.stopped || state.handle.done()) {
        // This child has no state of its own yet, so its frame would leak if it weren't destroyed
        // here.
        if (child) {
            child.destroy();
        }
        FinishRoutine(state);
        return;
    }
    if (child) {
        const std::uint64_t parentId = state.id;
        // Start the child; `state` may move in memory only as a pointer in the
        // vector, the object itself stays put.
        auto childState = std::make_unique<RoutineState>();
        childState->handle = child;
        childState->owner = state.owner;
        childState->ownerLife = state.ownerLife;
        childState->name = state.name;
        childState->id = nextRoutineId_++;
        childState->parent = parentId;
        // Recorded before the child runs, because the child may finish on its first stretch. Even
        // then the parent isn't resumed here: it waits for RunRoutines to find the child done.
        promise.wait.child = childState->id;
        RoutineState* raw = childState.get();
        routines_.push_back(std::move(childState));
        if (raw->handle) {
            if (raw->ownerLife && raw->ownerLife->alive) {
                ++raw->owner->ownedRoutines_;
            }
            Resume(*raw);
        } else {
            raw->done = true;
        }
    }
}

void World::StopRoutine(Component* owner, std::uint64_t id)
{
    RoutineState* s = FindRoutine(id);
    // A routine can be stopped only through the component that started it.
    if (!s || s->owner != owner || s->done) {
        return;
    }
    s->stopped = true;
    if (!s->running) {
        FinishRoutine(*s);
    }
}

void World::StopRoutines(Component* owner, const std::string* name)
{
    if (owner->ownedRoutines_ == 0) {
        return;
    }
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineState& s = *routines_[i];
        // Nested routines are skipped because FinishRoutine ends them along with their parent.
        if (s.owner != owner || s.done || s.parent != 0) {
            continue;
        }
        if (name && s.name != *name) {
            continue;
        }
        s.stopped = true;
        if (!s.running) {
            FinishRoutine(s);
        }
    }
}

std::size_t World::runningRoutineCount() const
{
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->done; }));
}

void World::RunRoutines(RoutineWait::Kind phase)
{
    const std::size_t count = routines_.size();  // routines started now wait for the next pass
    // The second bound covers a list that shrinks while a routine runs.
    for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
        RoutineState* s = routines_[i].get();
        if (s->done || s->running || !s->ownerLife->alive) {
            continue;
        }
        const RoutineWait& w = s->handle.promise().wait;
        using K = RoutineWait::Kind;
        bool ready = false;
        // The end-of-frame and fixed passes resume only routines waiting for exactly that phase;
        // the ordinary pass handles the other kinds.
        if (phase == K::EndOfFrame || phase == K::FixedUpdate) {
            ready = w.kind == phase;
        } else if (w.kind == K::EndOfFrame || w.kind == K::FixedUpdate) {
            ready = false;
        } else if (w.frame >= Time::frameCount) {
            ready = false;  // never twice in the frame it suspended
        } else {
            switch (w.kind) {
            case K::NextFrame:
                ready = true;
                break;
            case K::Seconds:
                // Follows scaled time, so it stands still at a timeScale of 0; the realtime wait
                // below does not.
                ready = Time::timeAsDouble >= w.until;
                break;
            case K::Realtime:
                ready = Time::realtimeSinceStartupAsDouble >= w.until;
                break;
            case K::Until:
                // A missing predicate never holds the routine back, here or in the While case.
                ready = !w.predicate || w.predicate();
                break;
            case K::While:
                ready = !w.predicate || !w.predicate();
                break;
            case K::Child: {
                RoutineState* child = FindRoutine(w.child);
                // A child no longer listed was swept after finishing, so it counts as done.
                ready = !child || child->done;
                break;
            }
            default:
                break;
            }
        }
        if (ready) {
            Resume(*routines_[i]);
        }
    }
}

// ---------------------------------------------------------------- invokes

void World::AddInvoke(Component* owner, std::string name, float delay, float repeat)
{
    // At time 5, a delay of 1 with a repeat of 0.5 falls due at 6, 6.5, 7 and so on.
    invokes_.push_back(InvokeEntry{owner, owner->lifetime(), std::move(name),
                                   Time::timeAsDouble + std::max(0.0f, delay), repeat, false});
}

void World::CancelInvokes(Component* owner, const std::string* name)
{
    for (auto& e : invokes_) {
        if (e.owner == owner && (!name || e.name == *name)) {
            // Only flagged, because this may be called from a method RunInvokes is running; the
            // entry is erased at the end of that pass.
            e.cancelled = true;
        }
    }
}

bool World::HasInvoke(const Component* owner, const std::string* name) const
{
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
        return !e.cancelled && e.owner == owner && e.ownerLife->alive && (!name || e.name == *name);
    });
}

void World::RunInvokes()
{
    // Invokes added by the methods called here wait for the next frame, even with no delay.
    const std::size_t count = invokes_.size();
    for (std::size_t i = 0; i < count && i < invokes_.size(); ++i) {
        if (invokes_[i].cancelled || !invokes_[i].ownerLife->alive || invokes_[i].due > Time::timeAsDouble) {
            continue;
        }
        Component* owner = invokes_[i].owner;
        // Copied since the call may add invokes and move the entries in memory.
        const std::string name = invokes_[i].name;
        if (invokes_[i].repeat > 0.0f) {
            // Counted from the due time, not from now, so late frames don't make the schedule
            // drift. Done before the call, so the method can cancel its own repeat. An entry fires
            // at most once per pass.
            invokes_[i].due += invokes_[i].repeat;
        } else {
            invokes_[i].cancelled = true;
        }
        if (owner->destroyPending_) {
            continue;
        }
        if (!owner->CallMethod(name)) {
            Debug::LogError("[Engine] Invoke: no method '" + name + "' on " + owner->TypeName());
        }
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled || !e.ownerLife->alive; });
}

// ---------------------------------------------------------------- frame

template <class F>
void World::ForEachLive(F&& callback)
{
    // Components attached by a callback are left for the next pass.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count && i < components_.size(); ++i) {
        if (!runnable_[i]) {
            continue;
        }
        Component* c = components_[i];
        // The byte doesn't cover destruction, and an earlier callback in this pass may have marked
        // the component or its object.
        if (c->live_ && c->started_ && !c->destroyPending_ && !c->gameObject_->destroyPending_) {
            callback(c);
        }
    }
}

void World::RunStarts()
{
    // A Start may enable other components, whose own Start then runs in a further round. After 16
    // rounds the rest wait for the next frame.
    for (int guard = 0; guard < 16 && !startQueue_.empty(); ++guard) {
        std::vector<Component*> batch;
        batch.swap(startQueue_);
        for (Component* c : batch) {
            // Cleared before the checks, so a component found disabled can be queued again when it
            // is next enabled.
            c->startQueued_ = false;
            if (c->started_ || c->destroyPending_ || c->gameObject_->destroyPending_) {
                continue;
            }
            if (!c->live_) {
                continue;  // starts when it is next enabled
            }
            // Set before Start, which makes the component runnable for this frame's updates.
            c->started_ = true;
            SyncRunnable(c);
            c->Start();
        }
    }
}

void World::RunFixedSteps()
{
    // The floor keeps a zero or negative setting from dividing by zero or looping without
    // progress.
    const double step = std::max(0.001f, Time::fixedDeltaTime);
    fixedAccumulator_ += Time::deltaTime;
    // With a maximumDeltaTime of 0.25 and a step of 0.0625, at most 4 steps run in a frame.
    const int maxSteps = std::max(1, static_cast<int>(std::ceil(Time::maximumDeltaTime / step)));
    const float frameDelta = Time::deltaTime;
    int steps = 0;
    // The small tolerance lets a step run when rounding has left the sum just short of it.
    while (fixedAccumulator_ + 1e-9 >= step && steps < maxSteps) {
        Time::inFixedTimeStep = true;
        // Fixed callbacks read the step length as deltaTime; the frame's own value is put back
        // after each step.
        Time::deltaTime = static_cast<float>(step);
        Time::fixedTime += static_cast<float>(step);
        ForEachLive([](Component* c) { c->FixedUpdate(); });
        // Iterates over a copy so that a system may add or remove systems while it is being
        // called.
        for (ISystem* s : std::vector<ISystem*>(systems_)) {
            s->OnFixedStep();
        }
        RunRoutines(RoutineWait::Kind::FixedUpdate);
        Time::inFixedTimeStep = false;
        Time::deltaTime = frameDelta;
        fixedAccumulator_ -= step;
        ++steps;
    }
    if (steps == maxSteps && fixedAccumulator_ > step) {
        fixedAccumulator_ = 0.0;  // too far behind: drop the backlog rather than spiral
    }
}

void World::Step(float dt)
{
    if (inFrame_) {
        Debug::LogError("[Engine] Step called from inside a frame");
        return;
    }
    // The negated test catches NaN as well as negatives; such a frame still runs, with no time
    // passing.
    if (!(dt >= 0.0f) || !std::isfinite(dt)) {
        dt = 0.0f;
    }
    inFrame_ = true;
    Time::frameCount += 1;
    Time::unscaledDeltaTime = dt;
    // Clocks add up in double and are then copied to float, since adding small steps to a large
    // float loses precision.
    Time::unscaledTimeAsDouble += dt;
    Time::unscaledTime = static_cast<float>(Time::unscaledTimeAsDouble);
    Time::realtimeSinceStartupAsDouble += dt;
    Time::realtimeSinceStartup = static_cast<float>(Time::realtimeSinceStartupAsDouble);
    const float scale = std::max(0.0f, Time::timeScale);
    // Capped before scaling: a dt of 1 with a maximum of 0.25 and a scale of 2 gives 0.5, while
    // the unscaled clocks take the full second.
    Time::deltaTime = std::min(dt, Time::maximumDeltaTime) * scale;
    Time::timeAsDouble += Time::deltaTime;
    Time::time = static_cast<float>(Time::timeAsDouble);
    Time::smoothDeltaTime = Time::smoothDeltaTime * 0.8f + Time::deltaTime * 0.2f;

    MainThread::Drain();
    Input::BeginFrame();
    for (ISystem* s : std::vector<ISystem*>(systems_)) {
        s->OnFrameBegin();
    }
    // Comes before the updates, so Start precedes a component's first Update. One enabled later in
    // the frame starts, and begins updating, in the next.
    RunStarts();
    RunFixedSteps();
    ForEachLive([](Component* c) { c->Update(); });
    RunInvokes();
    RunRoutines(RoutineWait::Kind::NextFrame);
    SceneManager::TickAsync();
    ForEachLive([](Component* c) { c->LateUpdate(); });
    for (ISystem* s : std::vector<ISystem*>(systems_)) {
        s->OnRender();
    }
    RunRoutines(RoutineWait::Kind::EndOfFrame);
    for (ISystem* s : std::vector<ISystem*>(systems_)) {
        s->OnFrameEnd();
    }
    // Comes after rendering and the end-of-frame routines, so they can still use objects destroyed
    // earlier in the frame.
    RunDestroys(true);
    SceneManager::ApplyPendingLoad();
    std::erase_if(routines_, [](const std::unique_ptr<RoutineState>& r) { return r->done; });
    Input::EndFrame();
    inFrame_ = false;
}

void World::Clear()
{
    // Systems are told first, while the objects they may refer to still exist.
    for (ISystem* s : std::vector<ISystem*>(systems_)) {
        s->OnWorldClear();
    }
    // Roots are enough, because DeliverDestroy takes each one's whole subtree.
    for (GameObject* root : RootObjects()) {
        DeliverDestroy(root);
    }
    for (auto& r : routines_) {
        if (!r->done) {
            r->stopped = true;
            FinishRoutine(*r);
        }
    }
    routines_.clear();
    invokes_.clear();
    pendingDestroys_.clear();
    needsCompact_ = true;
    Compact();
    // Also releases whatever callbacks created during the teardown. The registered systems stay.
    objects_.clear();
    objectList_.clear();
    components_.clear();
    runnable_.clear();
    startQueue_.clear();
    fixedAccumulator_ = 0.0;
    sceneName_.clear();
}

void World::AddSystem(ISystem* system)
{
    // Ignores null and repeats, so a system is called once per stage. The world holds plain
    // pointers and never deletes them.
    if (system && std::find(systems_.begin(), systems_.end(), system) == systems_.end()) {
        systems_.push_back(system);
    }
}

void World::RemoveSystem(ISystem* system) { std::erase(systems_, system); }

void World::NotifyApplicationPause(bool paused)
{
    // A copy, as callbacks may attach components. Unlike ForEachLive this doesn't require
    // started_, so enabled components still waiting for Start are told too.
    std::vector<Component*> live(components_);
    for (Component* c : live) {
        if (c->live_ && !c->destroyPending_) {
            c->OnApplicationPause(paused);
        }
    }
}

void World::NotifyApplicationFocus(bool focused)
{
    std::vector<Component*> live(components_);
    for (Component* c : live) {
        if (c->live_ && !c->destroyPending_) {
            c->OnApplicationFocus(focused);
        }
    }
}

void World::NotifyApplicationQuit()
{
    std::vector<Component*> live(components_);
    for (Component* c : live) {
        if (c->live_ && !c->destroyPending_) {
            c->OnApplicationQuit();
        }
    }
}

}  // namespace Engine
