/*
 * Forwards a component's requests to its object and to the world, which does the scheduling. Names
 * are looked up in two tables that each component fills through RegisterMethod and
 * RegisterRoutine. A routine's name is resolved when it is started, while a delayed call hands the
 * world just the name. Stopping, cancelling and querying pass a pointer to the name, or null to
 * cover every name.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace Engine {

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool enabled)
{
    // Setting the same value again must not reach the world. The flag is stored before
    // RefreshComponent, so the world sees the new state.
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    World::Get().RefreshComponent(this);
}

std::string Component::TypeName() const
{
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates with malloc, hence std::free as the deleter. If it fails, the
    // mangled name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return (status == 0 && demangled) ? std::string(demangled.get()) : std::string(mangled);
}

void Component::RegisterMethod(std::string name, std::function<void()> method)
{
    // Registering a name again replaces the earlier method.
    methods_[std::move(name)] = std::move(method);
}

void Component::RegisterRoutine(std::string name, std::function<Routine()> routine)
{
    routines_[std::move(name)] = std::move(routine);
}

bool Component::HasMethod(std::string_view methodName) const
{
    return methods_.find(std::string(methodName)) != methods_.end();
}

bool Component::CallMethod(std::string_view methodName)
{
    auto it = methods_.find(std::string(methodName));
    if (it == methods_.end() || !it->second) {
        return false;
    }
    auto method = it->second;  // the call may register methods
    method();
    return true;
}

Coroutine Component::StartCoroutine(Routine routine)
{
    return World::Get().StartRoutine(this, std::move(routine), std::string());
}

Coroutine Component::StartCoroutine(std::string_view routineName)
{
    auto it = routines_.find(std::string(routineName));
    if (it == routines_.end() || !it->second) {
        Debug::LogError("[Engine] StartCoroutine: no routine '" + std::string(routineName) + "' on " + TypeName());
        return {};
    }
    // Copied because the factory runs code that may register routines and so replace the entry
    // being called. Each start calls it afresh for a new Routine.
    auto factory = it->second;
    return World::Get().StartRoutine(this, factory(), std::string(routineName));
}

void Component::StopCoroutine(Coroutine routine)
{
    // An empty handle is ignored, so the result of a failed start by name can be passed here
    // unchecked.
    if (routine) {
        World::Get().StopRoutine(this, routine.id);
    }
}

void Component::StopCoroutine(std::string_view routineName)
{
    const std::string name(routineName);
    World::Get().StopRoutines(this, &name);
}

void Component::StopAllCoroutines() { World::Get().StopRoutines(this, nullptr); }

void Component::Invoke(std::string_view methodName, float delay)
{
    // The negative rate marks a single call; InvokeRepeating turns away zero and negative rates,
    // so the two cannot be confused.
    World::Get().AddInvoke(this, std::string(methodName), delay, -1.0f);
}

void Component::InvokeRepeating(std::string_view methodName, float delay, float repeatRate)
{
    if (repeatRate <= 0.0f) {
        Debug::LogError("[Engine] InvokeRepeating: repeat rate must be positive");
        return;
    }
    World::Get().AddInvoke(this, std::string(methodName), delay, repeatRate);
}

void Component::CancelInvoke(std::string_view methodName)
{
    const std::string name(methodName);
    World::Get().CancelInvokes(this, &name);
}

void Component::CancelInvoke() { World::Get().CancelInvokes(this, nullptr); }

bool Component::IsInvoking(std::string_view methodName) const
{
    const std::string name(methodName);
    return World::Get().HasInvoke(this, &name);
}

bool Component::IsInvoking() const { return World::Get().HasInvoke(this, nullptr); }

}  // namespace Engine
