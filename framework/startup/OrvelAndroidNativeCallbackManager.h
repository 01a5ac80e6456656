#pragma once
// The one receiver object the Android side sends named messages to; each
// known name runs the action a client registered for it. The object is made
// on demand, named after the type and kept across scene changes. An unknown
// name, a null one or an unset action does nothing.
// Main thread only (the platform delivers its messages there); never fails.

#include "platform/engine/Component.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

class OrvelAndroidNativeCallbackManager : public Engine::Component {
public:
    static constexpr std::string_view kObjectName = "OrvelAndroidNativeCallbackManager";
    static constexpr std::string_view kAdFinished = "SeventyNineAdFinished";
    static constexpr std::string_view kAdClosed = "SeventyNineAdClosed";

    // Read when the component is made: assign before Initialize.
    static inline std::function<void()> AdFinished;
    static inline std::function<void()> AdClosed;

    static void Initialize();
    // The receiver, or null before Initialize (or after the world is reset).
    static OrvelAndroidNativeCallbackManager* Receiver();

    void Awake() override;
    // The platform's message to the named object; nothing names no message.
    void OnMessage(std::optional<std::string_view> type);

    std::map<std::string, std::function<void()>, std::less<>> NativeCallbacks;
};
