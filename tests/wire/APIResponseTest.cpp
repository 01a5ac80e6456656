// The reply envelope: what each kind of reply text reads as.

#include "wire/APIResponse.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Engine::Json;
using Orvel::Api::APIResponse;

// An unreadable reply is an error with a fixed message and, in its dump, no result member at all.
// The label goes into every failure message because many inputs share these checks.
void ExpectErrorEnvelope(const APIResponse& r, const std::string& what)
{
    EXPECT_TRUE(r.IsError()) << what;
    EXPECT_EQ(r.Message(), std::optional<std::string>("Error in deserializing JSON")) << what;
    EXPECT_FALSE(r.IsResultValid()) << what;
    EXPECT_EQ(r.Dump(), R"({"error":true,"msg":"Error in deserializing JSON"})") << what;
}

TEST(APIResponseTest, NoUsableReplyObjectIsTheErrorEnvelope)
{
    // Valid JSON whose top level is not an object, such as [], 42 or null, must read the same as
    // broken, empty or absent text.
    const std::optional<std::string_view> texts[] = {std::nullopt, "", "[]", "not json", "\"text\"", "42", "{\"a\":",
                                                     "null"};
    for (const auto& t : texts) {
        ExpectErrorEnvelope(APIResponse::FromReplyText(t), std::string(t.value_or("<none>")));
    }
    ExpectErrorEnvelope(APIResponse(), "default");
    ExpectErrorEnvelope(APIResponse(Json::array()), "array document");

    Engine::JsonLimits shallow;
    // The text is well-formed, but its objects nest three deep: the reply, result and a. That is
    // one more than the limit of two, so it reads as an unusable reply.
    shallow.maxDepth = 2;
    ExpectErrorEnvelope(APIResponse::FromReplyText(R"({"result":{"a":{"b":1}}})", shallow), "too deep");
}

TEST(APIResponseTest, AReplyObjectIsTakenAsItCame)
{
    // An absent message (nullopt) and an empty one are different outcomes. Whether the result is
    // valid is judged apart from the error flag, so an error can still carry a valid result.
    struct Case {
        const char* text;
        bool isError;
        std::optional<std::string> message;
        bool resultValid;
    };
    // A result is valid only when it is an object: {} is, while [1] or a missing one is not. A msg
    // that is not text, such as 5, reads as absent and does not spoil the reply. A missing or null
    // error flag means no error.
    const Case cases[] = {
        {R"({"error":false})", false, std::nullopt, false},
        {R"({})", false, std::nullopt, false},
        {R"({"error":true,"msg":"banned"})", true, "banned", false},
        {R"({"error":false,"msg":"","result":{"updated":true}})", false, "", true},
        {R"({"error":false,"result":[1]})", false, std::nullopt, false},
        {R"({"error":false,"msg":5,"result":{}})", false, std::nullopt, true},
        // An error flag of another kind is not a success to act on.
        {R"({"error":"false","result":{}})", true, std::nullopt, true},
        {R"({"error":0,"result":{}})", true, std::nullopt, true},
        {R"({"error":null,"result":{}})", false, std::nullopt, true},
    };
    for (const auto& c : cases) {
        const APIResponse r = APIResponse::FromReplyText(std::string_view(c.text));
        EXPECT_EQ(r.IsError(), c.isError) << c.text;
        EXPECT_EQ(r.Message(), c.message) << c.text;
        EXPECT_EQ(r.IsResultValid(), c.resultValid) << c.text;
    }
    const APIResponse r = APIResponse::FromReplyText(R"({"error":false,"result":{"sts":1700000000}})");
    // Result gives a pointer, so the test has to stop here on null before the next line
    // dereferences it.
    ASSERT_NE(r.Result(), nullptr);
    EXPECT_EQ((*r.Result())["sts"], 1700000000);
}

TEST(APIResponseTest, TheServersAnswersHaveAllThreeMembers)
{
    Json result = Json::object();
    result["available"] = true;
    EXPECT_EQ(APIResponse::Success(result).Dump(), R"({"error":false,"msg":"","result":{"available":true}})");
    EXPECT_EQ(APIResponse::Failure("Invalid signature").Dump(), R"({"error":true,"msg":"Invalid signature","result":{}})");
    // Built from a flag and a message alone, the response has no result and its dump leaves the
    // member out, whereas Failure writes an empty object.
    EXPECT_EQ(APIResponse(false, "ok").Dump(), R"({"error":false,"msg":"ok"})");
    // ToString differs from Dump: booleans are capitalised, an empty message prints as nothing and
    // the result is embedded as compact JSON.
    EXPECT_EQ(APIResponse::Success(result).ToString(),
              "[APIResponse: IsError=False, Message=, Result={\"available\":true}, IsResultValid=True]");
}

}  // namespace
