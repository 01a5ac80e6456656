#pragma once
// Callbacks handed to longer-lived objects (SDK wrappers, downloads, the
// server facade) by scene components. The wrapped callback holds the
// component weakly and drops the call once the component is destroyed, so
// an answer that arrives late never reaches a screen that has gone. A screen
// that is only hidden still hears it (a login answer must not be lost).
// Main thread (the check reads the world).
// Failure: none; a dropped call is silent.

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace Orvel {

class ComponentExtensions {
public:
    // True while the component exists and is not being destroyed.
    static bool IsListening(const Engine::ObjectRef<Engine::Component>& component)
    {
        const Engine::Component* c = component.get();
        return c != nullptr && !c->gameObject()->isDestroyPending();
    }

    template <class... Args>
    static std::function<void(Args...)> VerifyCallback(Engine::Component* component,
                                                       std::function<void(Args...)> callback)
    {
        Engine::ObjectRef<Engine::Component> weak(component);
        return [weak, callback = std::move(callback)](Args... args) {
            if (callback && IsListening(weak)) {
                callback(std::forward<Args>(args)...);
            }
        };
    }

    // Any other callable (a lambda): the result converts to whatever
    // callback shape the receiver takes.
    template <class F>
    static auto VerifyCallback(Engine::Component* component, F callback)
    {
        Engine::ObjectRef<Engine::Component> weak(component);
        return [weak, callback = std::move(callback)](auto&&... args) {
            if constexpr (std::is_pointer_v<F>) {
                if (callback == nullptr) {
                    return;
                }
            }
            if (IsListening(weak)) {
                std::invoke(callback, std::forward<decltype(args)>(args)...);
            }
        };
    }
};

}  // namespace Orvel
