/*
 * SignRequest and DecodeRequest mirror each other: one writes, escapes, signs and wraps the
 * payload, the other parses the wrapper, checks the signature, then unescapes and parses. The
 * signature covers the escaped text on both sides, so the decoder checks it against the received
 * string without rebuilding anything.
 */
#include "wire/SignedBody.h"

#include "wire/Payload.h"
#include "wire/Signature.h"

namespace Orvel::Wire {

std::string MakeBody(std::string_view signature, std::string_view escapedPayload)
{
    std::string body;
    body.reserve(signature.size() + escapedPayload.size() + 32);
    // Nothing is escaped here, so both arguments must already be free of quotes and backslashes,
    // as hex digits and EscapePayload's output are.
    body.append("{ \"key\":\"").append(signature).append("\", \"payload\":\"").append(escapedPayload).append("\" }");
    return body;
}

SignedBody SignRequest(const Engine::Json& payload, std::string_view salt)
{
    SignedBody out;
    out.escapedPayload = EscapePayload(CompactJson(payload));
    out.signature = SignPayload(out.escapedPayload, salt);
    out.body = MakeBody(out.signature, out.escapedPayload);
    return out;
}

DecodedRequest DecodeRequest(std::string_view body, std::string_view salt, const Engine::JsonLimits& payloadLimits)
{
    // Starts out as Malformed, which is what the early returns below report.
    DecodedRequest out;
    // Escaping at most triples the payload; the rest of the body is a few
    // dozen bytes.
    Engine::JsonLimits bodyLimits;
    // A payload limit of 1000 bytes allows a body of 3256.
    bodyLimits.maxBytes = payloadLimits.maxBytes * 3 + 256;
    bodyLimits.maxDepth = kBodyMaxDepth;
    Engine::JsonResult parsed = Engine::JsonIO::Parse(body, bodyLimits);
    if (!parsed || !parsed.value->is_object()) {
        return out;
    }
    const Engine::Json& envelope = *parsed.value;
    const auto key = envelope.find("key");
    const auto payload = envelope.find("payload");
    if (key == envelope.end() || payload == envelope.end() || !key->is_string() || !payload->is_string()) {
        return out;
    }
    // A reference into parsed, which therefore has to outlive the second parse.
    const auto& escaped = payload->get_ref<const std::string&>();
    if (!VerifySignature(escaped, salt, key->get_ref<const std::string&>())) {
        out.error = BodyError::BadSignature;
        return out;
    }
    Engine::JsonResult inner = Engine::JsonIO::Parse(UnescapePayload(escaped), payloadLimits);
    if (!inner || !inner.value->is_object()) {
        out.error = BodyError::BadPayload;
        return out;
    }
    out.error = BodyError::None;
    out.payload = std::move(*inner.value);
    return out;
}

}  // namespace Orvel::Wire
