#pragma once
// Stands in for the cloud-messaging plugin: a receiver made once, a
// registration with a comma-joined list of sender ids that answers with the
// device's registration token (made once per process and kept here, as the
// real service keeps it for the device) or an error text, and pushed
// messages. The token is never written to the log. Answers come through
// `post` (the main thread), else at once. Main thread only; nothing throws.

#include "platform/json/Json.h"

#include <functional>
#include <string>
#include <string_view>

namespace Sdk {

class GcmPlugin {
public:
    static constexpr std::string_view kInvalidSender = "INVALID_SENDER";

    static GcmPlugin& Instance();
    static void ResetForTests();

    std::function<void(std::function<void()>)> post;
    // Settings of the stand-in: a service that refuses to register.
    bool refuseRegistration = false;
    std::string refusal = "SERVICE_NOT_AVAILABLE";

    std::function<void(const std::string& token)> onRegistered;
    std::function<void(const std::string& error)> onError;
    std::function<void(const Engine::Json& message)> onMessage;
    std::function<void(const std::string& registrationId)> onUnregistered;
    std::function<void(int count)> onDeletedMessages;

    void InitReceiver() { receiver_ = true; }
    bool receiverReady() const { return receiver_; }
    void Register(std::string_view senderIds);
    void Unregister();
    bool registered() const { return registered_; }
    int registrations() const { return registrations_; }
    // A message pushed to the device (tests, tools).
    void Deliver(const Engine::Json& message);

private:
    void Answer(std::function<void()> answer);
    const std::string& Token();

    bool receiver_ = false;
    bool registered_ = false;
    int registrations_ = 0;
    std::string token_;
};

}  // namespace Sdk
