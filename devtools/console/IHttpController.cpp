/*
 * Gives controllers a lower-cased copy of one path segment to compare commands with, leaving the
 * request's own text as it came.
 */
#include "devtools/console/IHttpController.h"

#include <cctype>

namespace Orvel {

std::string HttpRequestInfo::SegmentLower(std::size_t index) const
{
    if (index >= segments.size()) {
        return {};
    }
    std::string s = segments[index];
    for (char& ch : s) {
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return s;
}

}  // namespace Orvel
