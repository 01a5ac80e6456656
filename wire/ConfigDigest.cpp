/*
 * ConfigDigest rebuilds the value with NormalizeJsonValue, writes it with CompactJson and hashes
 * the text with Sha1Hex. The rebuild is needed because CompactJson keeps insertion order, and
 * without it a mere reordering of members would change the digest. Both sides must sort alike, so
 * a change to the name order changes digests for unchanged files.
 */
#include "wire/ConfigDigest.h"

#include "wire/Payload.h"
#include "wire/Signature.h"

#include <algorithm>
#include <vector>

namespace Orvel::Wire {
namespace {

using Engine::Json;

// The numbers are sort ranks. Upper-case letters would fall in with the symbols, hence the
// lower-cased names.
int NameClass(unsigned char c)
{
    if (c >= 0x80) {
        return 3;
    }
    if (c >= 'a' && c <= 'z') {
        return 2;
    }
    if (c >= '0' && c <= '9') {
        return 1;
    }
    return 0;
}

std::string LowerAscii(std::string_view name)
{
    std::string out(name);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

}  // namespace

bool ConfigNameLess(std::string_view lowerA, std::string_view lowerB)
{
    const std::size_t n = std::min(lowerA.size(), lowerB.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Unsigned, so that bytes from 0x80 up do not turn negative where char is signed.
        const auto x = static_cast<unsigned char>(lowerA[i]);
        const auto y = static_cast<unsigned char>(lowerB[i]);
        if (x == y) {
            continue;
        }
        const int cx = NameClass(x);
        const int cy = NameClass(y);
        // "a_b" comes before "a1": '_' has class 0 and '1' class 1, although '_' is the larger
        // byte.
        return cx != cy ? cx < cy : x < y;
    }
    // Equal names give false, as the sort requires of its comparison.
    return lowerA.size() < lowerB.size();
}

Json NormalizeJsonValue(const Json& value)
{
    if (value.is_object()) {
        struct Member {
            const std::string* name;
            std::string lower;
            const Json* value;
        };
        std::vector<Member> members;
        members.reserve(value.size());
        for (auto it = value.begin(); it != value.end(); ++it) {
            members.push_back(Member{&it.key(), LowerAscii(it.key()), &it.value()});
        }
        // Stable: "A" stays before "a" when both are there, as written.
        std::stable_sort(members.begin(), members.end(),
                         [](const Member& a, const Member& b) { return ConfigNameLess(a.lower, b.lower); });
        Json out = Json::object();
        for (const Member& m : members) {
            // The name keeps its original case; the lower-cased copy only decides the position.
            out[*m.name] = NormalizeJsonValue(*m.value);
        }
        return out;
    }
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json& element : value) {
            out.push_back(NormalizeJsonValue(element));
        }
        return out;
    }
    return value;
}

std::string ConfigDigest(const Json& value) { return Sha1Hex(CompactJson(NormalizeJsonValue(value))); }

std::optional<std::string> ConfigDigest(const Json* value)
{
    if (value == nullptr) {
        return std::nullopt;
    }
    return ConfigDigest(*value);
}

}  // namespace Orvel::Wire
