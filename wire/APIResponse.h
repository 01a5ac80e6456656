#pragma once
// The game server's reply envelope: one JSON object with "error", "msg" and
// "result". The client never hands its callers anything else: a reply that
// is missing, not JSON or not an object becomes the error envelope
// {"error": true, "msg": "Error in deserializing JSON"}. The server builds
// its answers with the same type. A plain value, no lock; reading it never
// fails (absent members read as false, nothing, null).

#include "platform/json/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace Orvel::Api {

class APIResponse {
public:
    static constexpr std::string_view kDeserializeError = "Error in deserializing JSON";

    // The error envelope.
    APIResponse();
    // Over a reply object; any other value gives the error envelope.
    explicit APIResponse(Engine::Json document);
    // {"error": isError, "msg": message}, no "result".
    APIResponse(bool isError, std::string message);

    static APIResponse DeserializeError() { return APIResponse(); }
    // A reply text (or none) read with the given limits; never fails.
    static APIResponse FromReplyText(const std::optional<std::string_view>& text,
                                     const Engine::JsonLimits& limits = Engine::DefaultJsonLimits());
    // The server's answers: {"error": false, "msg": "", "result": {...}} and
    // {"error": true, "msg": message, "result": {}}.
    static APIResponse Success(Engine::Json result);
    static APIResponse Failure(std::string message);

    // A present "error" that is not a boolean reads as an error: a reply in
    // an unknown shape is not one to act on.
    bool IsError() const;
    std::optional<std::string> Message() const;
    // The "result" object, or null when it is absent or not an object.
    const Engine::Json* Result() const;
    bool IsResultValid() const { return Result() != nullptr; }

    const Engine::Json& Document() const { return document_; }
    // Compact JSON of the whole envelope (the server's reply body).
    std::string Dump() const;
    // "[APIResponse: IsError=True, Message=..., Result=..., IsResultValid=False]"
    std::string ToString() const;

private:
    Engine::Json document_;
};

}  // namespace Orvel::Api
