/*
 * Turns message names into calls of stored functions, through one component on a persistent host.
 * Initialize makes the host, Awake fills the name table from the static functions, and OnMessage
 * looks names up in it.
 */
#include "framework/startup/OrvelAndroidNativeCallbackManager.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace {

// A weak handle: the world may be reset under it (a new launch, a test).
Engine::ObjectRef<OrvelAndroidNativeCallbackManager>& ReceiverRef()
{
    static Engine::ObjectRef<OrvelAndroidNativeCallbackManager> receiver;
    return receiver;
}

}  // namespace

void OrvelAndroidNativeCallbackManager::Initialize()
{
    // The handle turns false once its object is gone, so a call after a reset builds a new
    // receiver.
    if (ReceiverRef()) {
        return;
    }
    Engine::GameObject* host = Engine::GameObject::Create(std::string(kObjectName));
    Engine::DontDestroyOnLoad(host);
    ReceiverRef() = Engine::ObjectRef<OrvelAndroidNativeCallbackManager>(
        host->AddComponent<OrvelAndroidNativeCallbackManager>());
}

OrvelAndroidNativeCallbackManager* OrvelAndroidNativeCallbackManager::Receiver() { return ReceiverRef().get(); }

void OrvelAndroidNativeCallbackManager::Awake()
{
    // An unset function is stored as an empty entry, which OnMessage tests for because calling it
    // would throw.
    NativeCallbacks.emplace(std::string(kAdFinished), AdFinished);
    NativeCallbacks.emplace(std::string(kAdClosed), AdClosed);
}

void OrvelAndroidNativeCallbackManager::OnMessage(std::optional<std::string_view> type)
{
    Engine::Debug::Log("[OrvelAndroidNativeCallbackManager]ON MESSAGE");
    if (!type) {
        return;
    }
    const auto it = NativeCallbacks.find(*type);
    if (it != NativeCallbacks.end() && it->second) {
        it->second();
    }
}
