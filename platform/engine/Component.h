#pragma once
// A behaviour on a game object. The world calls the virtuals below in the
// engine's order: Awake and OnEnable when the object is first active, Start
// before the component's first Update (a component added during a frame
// starts in the next one), FixedUpdate at the fixed step, LateUpdate after
// every Update, OnDisable/OnDestroy when it goes. Routines and delayed calls
// belong to the component: they end when it is destroyed, and routines also
// end when its object is deactivated. Main thread only.

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct ControllerColliderHit;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // The engine's callbacks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // Contacts, delivered by the physics step to both objects' components.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}

    // Routines. The first step runs at once, inside the call.
    Coroutine StartCoroutine(Routine routine);
    Coroutine StartCoroutine(std::string_view routineName);
    void StopCoroutine(Coroutine routine);
    void StopCoroutine(std::string_view routineName);
    void StopAllCoroutines();

    // Delayed calls of methods registered by name (scaled time).
    void Invoke(std::string_view methodName, float delay);
    void InvokeRepeating(std::string_view methodName, float delay, float repeatRate);
    void CancelInvoke(std::string_view methodName);
    void CancelInvoke();
    bool IsInvoking(std::string_view methodName) const;
    bool IsInvoking() const;

    // Calls a registered method by name (animation events, SendMessage).
    bool CallMethod(std::string_view methodName);
    bool HasMethod(std::string_view methodName) const;

    // For logs: the concrete type's name.
    virtual std::string TypeName() const;

protected:
    void RegisterMethod(std::string name, std::function<void()> method);
    void RegisterRoutine(std::string name, std::function<Routine()> routine);

private:
    friend class World;
    friend class GameObject;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;          // OnEnable delivered and not yet OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyPending_ = false;
    // Unfinished routines this component owns, so stopping a component with
    // none (the usual case when pooled objects are put away) costs nothing.
    std::uint32_t ownedRoutines_ = 0;
    std::size_t worldIndex_ = 0;  // its place in the world's component list
    // The first EnabledRegistry this component joined keeps its slot here.
    template <class>
    friend class EnabledRegistry;
    mutable const void* registry_ = nullptr;
    mutable std::size_t registrySlot_ = 0;
    std::unordered_map<std::string, std::function<void()>> methods_;
    std::unordered_map<std::string, std::function<Routine()>> routines_;
};

}  // namespace Engine

// The lookups above forward to the object, so they are defined where
// GameObject is complete; every file that can call them sees them, or an
// optimised build that inlined them elsewhere would have no copy to link.
#include "platform/engine/GameObject.h"
