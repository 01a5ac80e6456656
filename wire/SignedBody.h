#pragma once
// The POST body: {"key": signature, "payload": escaped payload} written in
// one fixed text form, and the server's reading of it. Decoding checks the
// signature before it unescapes or parses the payload, and bounds both JSON
// texts, so a forged or hostile body costs one small parse and a digest.
// Pure functions, any thread; failure is a value (an error code and nothing).

#include "platform/json/Json.h"

#include <string>
#include <string_view>

namespace Orvel::Wire {

// The exact text: `{ "key":"<signature>", "payload":"<escaped>" }`.
std::string MakeBody(std::string_view signature, std::string_view escapedPayload);

struct SignedBody {
    std::string escapedPayload;
    std::string signature;
    std::string body;
};

// Compact JSON, escaped, signed with the salt, wrapped.
SignedBody SignRequest(const Engine::Json& payload, std::string_view salt);

enum class BodyError {
    None,
    // Not JSON, not an object, too big or too deep, or "key"/"payload" missing
    // or not texts.
    Malformed,
    BadSignature,
    // Signed correctly but the payload is not a JSON object within the limits.
    BadPayload,
};

struct DecodedRequest {
    BodyError error = BodyError::Malformed;
    // A JSON object when error is None, else null.
    Engine::Json payload;
    explicit operator bool() const { return error == BodyError::None; }
};

// The body's own envelope is tiny: it never needs more than two levels.
inline constexpr int kBodyMaxDepth = 2;

DecodedRequest DecodeRequest(std::string_view body, std::string_view salt,
                             const Engine::JsonLimits& payloadLimits = Engine::DefaultJsonLimits());

}  // namespace Orvel::Wire
