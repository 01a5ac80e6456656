/*
 * Answers registration, unregistration and pushed messages with small closures handed to Answer;
 * each looks up its handler only when it runs, so a handler set or removed meanwhile is respected.
 * InitReceiver has to come first, or these calls get no answer.
 */
#include "platform/sdk/push/GcmPlugin.h"

#include <openssl/rand.h>

#include <array>
#include <cstdio>
#include <random>

namespace Sdk {

GcmPlugin& GcmPlugin::Instance()
{
    static auto* plugin = new GcmPlugin();
    return *plugin;
}

void GcmPlugin::ResetForTests() { Instance() = GcmPlugin{}; }

void GcmPlugin::Answer(std::function<void()> answer)
{
    if (post) {
        post(std::move(answer));
    } else {
        answer();
    }
}

// Made on first use and then kept, so registering again after Unregister gives the same token:
// "gcm-" and two hex digits for each of 16 bytes, 36 characters in all.
const std::string& GcmPlugin::Token()
{
    if (token_.empty()) {
        std::array<unsigned char, 16> bytes{};
        if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
            std::random_device device;
            for (auto& b : bytes) {
                b = static_cast<unsigned char>(device());
            }
        }
        token_ = "gcm-";
        for (unsigned char b : bytes) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02x", b);
            token_ += hex;
        }
    }
    return token_;
}

void GcmPlugin::Register(std::string_view senderIds)
{
    // Counted before the checks, so refused calls count too.
    ++registrations_;
    // The service needs a receiver to answer through and a sender to vouch for the app.
    if (!receiver_) {
        return;
    }
    if (senderIds.empty() || refuseRegistration) {
        // An empty sender list takes precedence over the configured refusal, and the text is fixed
        // now, not when the answer runs.
        std::string error = senderIds.empty() ? std::string(kInvalidSender) : refusal;
        Answer([this, error = std::move(error)] {
            if (onError) {
                onError(error);
            }
        });
        return;
    }
    registered_ = true;
    Answer([this, token = Token()] {
        if (onRegistered) {
            onRegistered(token);
        }
    });
}

void GcmPlugin::Unregister()
{
    if (!receiver_ || !registered_) {
        return;
    }
    registered_ = false;
    Answer([this, id = Token()] {
        if (onUnregistered) {
            onUnregistered(id);
        }
    });
}

void GcmPlugin::Deliver(const Engine::Json& message)
{
    if (!receiver_) {
        return;
    }
    Answer([this, message] {
        if (onMessage) {
            onMessage(message);
        }
    });
}

}  // namespace Sdk
