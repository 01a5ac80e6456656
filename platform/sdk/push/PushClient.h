#pragma once
// Stands in for the push service's device SDK: started once with the
// handler of opened notifications, tags, and the ids it answers with. A
// notification the player opens reaches the handler with its additional
// data; the stand-in lets tests and tools open one. Answers come through
// `post` (the main thread), else at once. Main thread only; nothing throws.

#include "platform/json/Json.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Sdk {

class PushClient {
public:
    using Opened = std::function<void(const Engine::Json& additionalData)>;

    static PushClient& Instance();
    static void ResetForTests();

    std::function<void(std::function<void()>)> post;
    std::string userId = "5b1e7c02-9d3a-4c1e-a0f1-7d2c9e4b8a61";
    std::string pushToken = "fcm-standin-token";

    void Start(Opened opened);
    bool started() const { return static_cast<bool>(opened_); }
    void SendTag(std::string_view key, std::string_view value) { tags_[std::string(key)] = std::string(value); }
    const std::map<std::string, std::string>& tags() const { return tags_; }
    void RequestIds(std::function<void(const std::string& userId, const std::string& pushToken)> answer);
    // The player opens a notification carrying this data.
    void Open(const Engine::Json& additionalData);

private:
    Opened opened_;
    std::map<std::string, std::string> tags_;
};

}  // namespace Sdk
