#pragma once
// The JSON type of the whole program and its non-throwing entry points.
// Everything read from outside (saves, cached configuration copies, server
// replies) goes through Parse/ParseFile: text over the size limit or nested
// deeper than the depth limit is refused before the parser sees it, because
// the library recurses on copy and dump. Failure is a value: an empty
// optional plus an error text; nothing here throws.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

using Json = nlohmann::ordered_json;

struct JsonLimits {
    std::size_t maxBytes = 8u * 1024u * 1024u;
    int maxDepth = 64;
};

// The process-wide default limits (a setting; tests and tools may change it).
JsonLimits& DefaultJsonLimits();

struct JsonResult {
    std::optional<Json> value;
    std::string error;  // empty on success
    explicit operator bool() const { return value.has_value(); }
};

namespace JsonIO {

JsonResult Parse(std::string_view text, const JsonLimits& limits = DefaultJsonLimits());
JsonResult ParseFile(const std::filesystem::path& path,
                     const JsonLimits& limits = DefaultJsonLimits());

// Serialises without throwing: invalid UTF-8 in strings is replaced, not fatal.
std::string Dump(const Json& value, int indent = -1);

// Deepest nesting of arrays and objects in the text, strings skipped.
int NestingDepth(std::string_view text);

}  // namespace JsonIO
}  // namespace Engine
