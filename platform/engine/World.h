#pragma once
// The world: every live game object and component, the routine scheduler, the
// delayed calls and the frame itself. One per process, main thread only.
//
// Invariants: objects and components are freed only in the destroy phase at
// the end of a frame (or by Clear), never while a phase iterates, so a raw
// pointer read during a frame stays valid to its end. A routine's coroutine
// frame is destroyed only while it is not running.

#include "platform/engine/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Component;

// A piece of the engine that wants to run at fixed points of the frame
// (physics, drawing, audio). Systems are not owned by the world.
class ISystem {
public:
    virtual ~ISystem() = default;
    virtual void OnFrameBegin() {}
    virtual void OnFixedStep() {}
    virtual void OnRender() {}
    virtual void OnFrameEnd() {}
    // The world is about to be cleared: drop every pointer into it.
    virtual void OnWorldClear() {}
};

class World {
public:
    static World& Get();

    // One frame of dt real seconds: input, starts, fixed steps, updates,
    // delayed calls, routines, late updates, drawing, end of frame, destroys.
    void Step(float dt);
    bool inFrame() const { return inFrame_; }

    // Destroys everything now and forgets all state (tests, shutdown).
    void Clear();

    void AddSystem(ISystem* system);
    void RemoveSystem(ISystem* system);

    const std::vector<Component*>& components() const { return components_; }
    const std::vector<GameObject*>& objects() const { return objectList_; }
    std::vector<GameObject*> RootObjects() const;
    std::size_t objectCount() const { return objects_.size(); }
    std::size_t runningRoutineCount() const;

    // Engine internals used by GameObject and Component.
    GameObject* CreateObject(std::string name);
    void OnComponentAttached(Component* c);
    void RefreshActivity(GameObject* root);
    void RefreshComponent(Component* c);
    // After a re-parent: walks the object's subtree only if that can change
    // anything (its activity changed, or a callback is already under way).
    void OnReparented(GameObject* object, bool wasActiveInHierarchy);
    void MarkDestroy(GameObject* object, float delay);
    void MarkDestroy(Component* component, float delay);
    void DestroyNow(GameObject* object);

    Coroutine StartRoutine(Component* owner, Routine routine, std::string name);
    void StopRoutine(Component* owner, std::uint64_t id);
    void StopRoutines(Component* owner, const std::string* name);

    void AddInvoke(Component* owner, std::string name, float delay, float repeat);
    void CancelInvokes(Component* owner, const std::string* name);
    bool HasInvoke(const Component* owner, const std::string* name) const;

    // Calls the application callbacks on every live component.
    void NotifyApplicationPause(bool paused);
    void NotifyApplicationFocus(bool focused);
    void NotifyApplicationQuit();

    // The scene new objects belong to.
    const std::string& currentSceneName() const { return sceneName_; }
    void SetCurrentSceneName(std::string name) { sceneName_ = std::move(name); }

private:
    World() = default;
    struct RoutineState;
    struct InvokeEntry;
    struct PendingDestroy;

    void RunStarts();
    void RunFixedSteps();
    void RunRoutines(RoutineWait::Kind phase);
    void RunInvokes();
    void RunDestroys(bool endOfFrame);
    void Resume(RoutineState& state);
    RoutineState* FindRoutine(std::uint64_t id);
    void FinishRoutine(RoutineState& state);
    void Compact();
    void DeliverDestroy(GameObject* object);
    void DeliverDestroy(Component* component);
    // Private and defined in World.cpp, its only caller.
    template <class F>
    void ForEachLive(F&& callback);
    void RefreshComponentAs(Component* c, bool active);
    void SyncRunnable(const Component* c);

    // Activity invariant: whenever no activity callback is running
    // (refreshDepth_ == 0), every component's live_ equals its object's
    // activeInHierarchy && enabled && awoken, and components of inactive
    // objects own no routines. A walk started there may therefore skip
    // subtrees whose own flag is off and trust activity worked out from the
    // parent, as long as the hierarchy has not changed since (hierarchyEpoch_).
    // Nested walks, run from inside callbacks, keep the plain full walk.
    struct WalkEntry {
        GameObject* object;
        std::size_t parent;
        bool active;
    };
    std::vector<WalkEntry> walk_;         // a stack: each walk owns its tail
    std::vector<Component*> walkComps_;   // likewise, one object's snapshot
    std::uint64_t hierarchyEpoch_ = 0;
    int refreshDepth_ = 0;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> objectList_;
    std::vector<Component*> components_;
    // Beside components_, one byte each: live_ && started_. The update phases
    // read these instead of every component, most of which (the pool's idle
    // copies) are asleep. A zero means "skip"; a one is checked in full.
    std::vector<std::uint8_t> runnable_;
    std::vector<Component*> startQueue_;
    std::vector<std::unique_ptr<RoutineState>> routines_;
    std::vector<InvokeEntry> invokes_;
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<ISystem*> systems_;
    std::string sceneName_;
    std::uint64_t nextRoutineId_ = 1;
    double fixedAccumulator_ = 0.0;
    bool inFrame_ = false;
    bool needsCompact_ = false;
    // What was marked since the last compaction, so that it looks at the
    // dying and the lists' tails behind them, not at the whole world.
    std::vector<GameObject*> dyingObjects_;
    std::vector<Component*> dyingComponents_;
    friend struct RoutineStateAccess;
};

}  // namespace Engine
