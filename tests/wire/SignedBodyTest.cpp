// The POST body: its exact text, and the server's checked reading of it.

#include "wire/SignedBody.h"

#include "wire/Payload.h"
#include "wire/Signature.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::Json;
using namespace Orvel::Wire;

constexpr std::string_view kSalt = "testsalt0123456789abcde";

// The order of these members is part of what is signed: another order gives another text and so
// another signature than the one expected below.
Json StatusPayload()
{
    Json p = Json::object();
    p["aid"] = "kodran3d";
    p["av"] = "1.02";
    p["api"] = "1.0";
    return p;
}

TEST(SignedBodyTest, TheBodyTextIsExact)
{
    const SignedBody signed_ = SignRequest(StatusPayload(), kSalt);
    // The spaces after the opening brace, after the comma and before the closing brace belong to
    // the expected text.
    EXPECT_EQ(signed_.body,
              "{ \"key\":\"ac051fbeaf99c45dd0498ab4c348f3e1eca336b8\", "
              "\"payload\":\"%7b%22aid%22%3a%22kodran3d%22%2c%22av%22%3a%221.02%22%2c%22api%22%3a%221.0%22%7d\" }");
    // And it is JSON whose members are the two texts.
    const auto parsed = Engine::JsonIO::Parse(signed_.body);
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed.value)["key"], signed_.signature);
    EXPECT_EQ((*parsed.value)["payload"], signed_.escapedPayload);
}

TEST(SignedBodyTest, ASignedBodyDecodesToItsPayload)
{
    Json payload = StatusPayload();
    // The '&', the '+', the spaces and the two-byte letter are characters that escaping changes,
    // so a slip in either direction shows up as a different payload.
    payload["nm"] = "Run & Jump+1 \xC3\xA9";
    payload["ph"] = Json::array();
    const DecodedRequest decoded = DecodeRequest(SignRequest(payload, kSalt).body, kSalt);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded.payload, payload);
}

TEST(SignedBodyTest, HostileBodiesAreRefusedWithTheirReason)
{
    const SignedBody good = SignRequest(StatusPayload(), kSalt);
    const std::string escapedArray = EscapePayload("[1,2]");
    // A hundred nested arrays inside an object are well-formed JSON, so only the depth limit can
    // refuse them.
    const std::string deepObject = EscapePayload("{\"a\":" + std::string(100, '[') + std::string(100, ']') + "}");
    struct Case {
        const char* what;
        std::string body;
        BodyError error;
    };
    // The expected reasons show the order of the checks: the body's shape, then the signature,
    // then the payload. The added %20 would decode to a trailing space that JSON ignores, so the
    // signature alone refuses it. The last three rows are signed with the right salt and so reach
    // the payload check, where "%7b" decodes to a lone brace.
    const Case cases[] = {
        {"empty", "", BodyError::Malformed},
        {"not JSON", "key=1&payload=2", BodyError::Malformed},
        {"an array", "[]", BodyError::Malformed},
        {"no key", "{\"payload\":\"" + good.escapedPayload + "\"}", BodyError::Malformed},
        {"key not a text", "{\"key\":1,\"payload\":\"" + good.escapedPayload + "\"}", BodyError::Malformed},
        {"too deep a body", "{\"key\":{\"a\":{\"b\":1}},\"payload\":\"x\"}", BodyError::Malformed},
        {"signed with another salt", SignRequest(StatusPayload(), "othersalt").body, BodyError::BadSignature},
        {"payload changed after signing", MakeBody(good.signature, good.escapedPayload + "%20"), BodyError::BadSignature},
        {"signed array", MakeBody(SignPayload(escapedArray, kSalt), escapedArray), BodyError::BadPayload},
        {"signed but too deep", MakeBody(SignPayload(deepObject, kSalt), deepObject), BodyError::BadPayload},
        {"signed but not JSON", MakeBody(SignPayload("%7b", kSalt), "%7b"), BodyError::BadPayload},
    };
    for (const auto& c : cases) {
        const DecodedRequest decoded = DecodeRequest(c.body, kSalt);
        EXPECT_EQ(decoded.error, c.error) << c.what;
        // A refused body hands out no payload, whichever check refused it.
        EXPECT_TRUE(decoded.payload.is_null()) << c.what;
    }
}

TEST(SignedBodyTest, AnOversizeBodyIsRefusedBeforeItsSignatureIsChecked)
{
    Engine::JsonLimits small;
    // The limit is not a plain cap on the body's length. The status payload is 42 bytes of JSON,
    // its signed body is 146 bytes, and that body must still pass under a limit of 64. With the
    // 400 letters of padding the body grows to 567 bytes and is refused as Malformed although its
    // signature is right.
    small.maxBytes = 64;
    Json payload = StatusPayload();
    payload["pad"] = std::string(400, 'x');
    EXPECT_EQ(DecodeRequest(SignRequest(payload, kSalt).body, kSalt, small).error, BodyError::Malformed);
    EXPECT_TRUE(DecodeRequest(SignRequest(StatusPayload(), kSalt).body, kSalt, small));
}

}  // namespace
