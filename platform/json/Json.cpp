/*
 * Reads JSON text or files into a Json value under size and depth limits, and writes values back
 * out or measures their written length. A file goes through the same checks as text, since
 * ParseFile hands its bytes to Parse, and failures come back as an error string in the result. The
 * measuring functions count simple values directly and fall back to a real Dump for the rest.
 */
#include "platform/json/Json.h"
#include "platform/json/JsonSize.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace Engine {

// Hands out one shared, mutable object, so a change made through the reference is seen by every
// later caller.
JsonLimits& DefaultJsonLimits()
{
    static JsonLimits limits;
    return limits;
}

namespace JsonIO {

// Counts open brackets in one pass without building a tree, skipping those inside strings:
// [{"a":"]"}] gives 2. It does not check that brackets match; malformed text is left for the
// parser to reject.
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
            // Stray closers must not push the depth below zero, or later openers would be
            // undercounted.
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
    // Checked before parsing, so an overly deep tree is never built. A depth equal to the limit
    // passes.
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
    // Refuses an oversized file before reading it into memory; Parse then checks the bytes
    // actually read.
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
    // Invalid UTF-8 is written as the replacement character; the default handler would throw.
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

namespace {

// Digits of a whole number, as the serialiser prints it.
std::size_t Digits(std::uint64_t n)
{
    std::size_t d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}

// Escapes and replaced bytes change the length: only text without them is counted here.
bool Plain(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
}

}  // namespace

std::size_t DumpedSize(std::string_view text)
{
    // Plain text grows only by its two quotes: abc gives 5.
    return Plain(text) ? text.size() + 2 : Dump(Json(std::string(text))).size();
}

std::size_t DumpedSize(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::null: return 4;
    case Json::value_t::boolean: return value.get<bool>() ? 4 : 5;
    case Json::value_t::number_unsigned: return Digits(value.get<std::uint64_t>());
    // The minus sign counts as one: -120 gives 1 + 3 = 4.
    case Json::value_t::number_integer: {
        const std::int64_t n = value.get<std::int64_t>();
        // Negated through unsigned arithmetic, so the lowest value has its magnitude too.
        return n < 0 ? 1 + Digits(0 - static_cast<std::uint64_t>(n)) : Digits(static_cast<std::uint64_t>(n));
    }
    case Json::value_t::string: {
        const auto& s = value.get_ref<const std::string&>();
        return Plain(s) ? s.size() + 2 : Dump(value).size();
    }
    // Floats, arrays and objects cost a full Dump.
    default: return Dump(value).size();
    }
}

}  // namespace JsonIO
}  // namespace Engine
