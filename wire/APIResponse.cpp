/*
 * Builds and reads the reply envelope over one JSON document. The constructors here leave an
 * object in document_, and FromReplyText, Success and Failure all end in one of them, so the
 * readers look members up without checking the document's own type. Nothing is cached: IsError,
 * Message and Result each go back to the document through Member.
 */
#include "wire/APIResponse.h"

#include "wire/ApiSchema.h"
#include "wire/Payload.h"

namespace Orvel::Api {
namespace {

using Engine::Json;
using Keys = Schema::APIResponse;

Json ErrorDocument(bool isError, std::string message)
{
    Json doc = Json::object();
    doc[std::string(Keys::Error)] = isError;
    doc[std::string(Keys::Message)] = std::move(message);
    return doc;
}

// The pointer leads into doc, so it holds only while doc lives and is not changed.
const Json* Member(const Json& doc, std::string_view key)
{
    const auto it = doc.find(key);
    return it == doc.end() ? nullptr : &*it;
}

}  // namespace

APIResponse::APIResponse() : document_(ErrorDocument(true, std::string(kDeserializeError))) {}

APIResponse::APIResponse(Json document)
    : document_(document.is_object() ? std::move(document) : ErrorDocument(true, std::string(kDeserializeError)))
{
}

APIResponse::APIResponse(bool isError, std::string message) : document_(ErrorDocument(isError, std::move(message)))
{
}

APIResponse APIResponse::FromReplyText(const std::optional<std::string_view>& text, const Engine::JsonLimits& limits)
{
    // An empty text is treated like no text at all and is never given to the parser.
    if (!text || text->empty()) {
        return APIResponse();
    }
    Engine::JsonResult parsed = Engine::JsonIO::Parse(*text, limits);
    if (!parsed || !parsed.value->is_object()) {
        return APIResponse();
    }
    return APIResponse(std::move(*parsed.value));
}

APIResponse APIResponse::Success(Json result)
{
    Json doc = ErrorDocument(false, "");
    // A result that is not an object, such as 5 or [1], is replaced by {}, so Result() on a
    // success answer is not null.
    doc[std::string(Keys::Result)] = result.is_object() ? std::move(result) : Json::object();
    return APIResponse(std::move(doc));
}

APIResponse APIResponse::Failure(std::string message)
{
    Json doc = ErrorDocument(true, std::move(message));
    doc[std::string(Keys::Result)] = Json::object();
    return APIResponse(std::move(doc));
}

bool APIResponse::IsError() const
{
    const Json* error = Member(document_, Keys::Error);
    // An absent or null "error" means success, so {"result": {}} is not an error.
    if (error == nullptr || error->is_null()) {
        return false;
    }
    // The type test comes first, so get<bool> runs only on a boolean: "error": 0 gives true
    // without reaching it.
    return !error->is_boolean() || error->get<bool>();
}

std::optional<std::string> APIResponse::Message() const
{
    const Json* message = Member(document_, Keys::Message);
    if (message == nullptr || !message->is_string()) {
        return std::nullopt;
    }
    return message->get<std::string>();
}

const Json* APIResponse::Result() const
{
    const Json* result = Member(document_, Keys::Result);
    return result != nullptr && result->is_object() ? result : nullptr;
}

std::string APIResponse::Dump() const { return Wire::CompactJson(document_); }

std::string APIResponse::ToString() const
{
    const Json* result = Result();
    return "[APIResponse: IsError=" + std::string(IsError() ? "True" : "False") +
           ", Message=" + Message().value_or("") + ", Result=" + (result ? Wire::CompactJson(*result) : "") +
           ", IsResultValid=" + (IsResultValid() ? "True" : "False") + "]";
}

}  // namespace Orvel::Api
