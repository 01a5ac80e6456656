/*
 * Finds a response header by walking the list backwards with a case-blind comparison, so the first
 * match is the latest duplicate.
 */
#include "platform/engine/HttpRequest.h"

namespace Engine {
namespace {

bool SameNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds only ASCII letters, so the locale plays no part.
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<std::string> HttpResponse::header(std::string_view name) const
{
    for (auto it = headers.rbegin(); it != headers.rend(); ++it) {
        if (SameNoCase(it->first, name)) {
            return it->second;
        }
    }
    return std::nullopt;
}

}  // namespace Engine
