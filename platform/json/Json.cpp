#include "platform/json/Json.h"

#include <fstream>
#include <sstream>

namespace Engine {

JsonLimits& DefaultJsonLimits()
{
    static JsonLimits limits;
    return limits;
}

namespace JsonIO {

int NestingDepth(std::string_view text)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > deepest) {
                deepest = depth;
            }
            break;
        case ']':
        case '}':
            if (depth > 0) {
                --depth;
            }
            break;
        default:
            break;
        }
    }
    return deepest;
}

JsonResult Parse(std::string_view text, const JsonLimits& limits)
{
    JsonResult result;
    if (text.size() > limits.maxBytes) {
        result.error = "document of " + std::to_string(text.size()) + " bytes is over the limit of " +
                       std::to_string(limits.maxBytes);
        return result;
    }
    if (NestingDepth(text) > limits.maxDepth) {
        result.error = "document nested deeper than " + std::to_string(limits.maxDepth) + " levels";
        return result;
    }
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        result.error = "malformed JSON";
        return result;
    }
    result.value = std::move(parsed);
    return result;
}

JsonResult ParseFile(const std::filesystem::path& path, const JsonLimits& limits)
{
    JsonResult result;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        result.error = "cannot read " + path.string() + ": " + ec.message();
        return result;
    }
    if (size > limits.maxBytes) {
        result.error = path.string() + " of " + std::to_string(size) + " bytes is over the limit of " +
                       std::to_string(limits.maxBytes);
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = "cannot open " + path.string();
        return result;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    result = Parse(buffer.str(), limits);
    if (!result) {
        result.error = path.string() + ": " + result.error;
    }
    return result;
}

std::string Dump(const Json& value, int indent)
{
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace JsonIO
}  // namespace Engine
