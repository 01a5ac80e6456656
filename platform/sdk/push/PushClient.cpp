/*
 * Hands the ids and opened notifications to the game's callbacks, through post when it is set.
 */
#include "platform/sdk/push/PushClient.h"

namespace Sdk {

PushClient& PushClient::Instance()
{
    static auto* client = new PushClient();
    return *client;
}

void PushClient::ResetForTests() { Instance() = PushClient{}; }

void PushClient::Start(Opened opened) { opened_ = std::move(opened); }

void PushClient::RequestIds(std::function<void(const std::string&, const std::string&)> answer)
{
    if (!answer) {
        return;
    }
    // The ids are read when the answer runs, so a change made while it is queued shows.
    auto deliver = [this, answer = std::move(answer)] { answer(userId, pushToken); };
    if (post) {
        post(std::move(deliver));
    } else {
        deliver();
    }
}

void PushClient::Open(const Engine::Json& additionalData)
{
    if (!opened_) {
        return;
    }
    auto deliver = [this, additionalData] {
        // Checked again because ResetForTests may have dropped the handler while this waited in
        // the queue.
        if (opened_) {
            opened_(additionalData);
        }
    };
    if (post) {
        post(std::move(deliver));
    } else {
        deliver();
    }
}

}  // namespace Sdk
