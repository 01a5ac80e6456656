/*
 * Text, digest, time and small number helpers that mostly stand alone. The two that handle UTF-8
 * by hand, SHA1Encode and ToTitleCase, both measure characters with SequenceLength; ToTitleCase
 * then decodes the first character, upper-cases it and encodes it again. The canonical JSON
 * functions only forward to the wire code. The request counter is the one value kept between
 * calls.
 */
#include "framework/util/Util.h"

#include "platform/engine/Digest.h"
#include "wire/ConfigDigest.h"
#include "wire/Payload.h"

#include <atomic>
#include <climits>
#include <ctime>

namespace Orvel {
namespace {

using Json = Engine::Json;

// Length of the UTF-8 sequence that starts with `lead` at text[i] and the
// number of UTF-16 units it stands for; 0 when the bytes are not a valid
// sequence (each such byte then counts as one unit).
std::size_t SequenceLength(std::string_view text, std::size_t i, int& units)
{
    // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 would pass U+10FFFF, so
    // the ranges below leave them out.
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t len = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        len = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        len = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        len = 4;
    } else {
        return 0;
    }
    // Tested before the continuation bytes are read, so a sequence cut off by the end of the text
    // returns 0 instead of reading past it.
    if (i + len > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < len; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    // `units` is written only on success, so callers set it to 1 beforehand. Four-byte sequences
    // lie above U+FFFF and need a surrogate pair, hence 2.
    units = len == 4 ? 2 : 1;
    return len;
}

// Expects a `len` that SequenceLength has accepted, or 1 for ASCII; it checks nothing itself. The
// bytes C3 A9 give (3 << 6) | 0x29 = 0xE9.
std::uint32_t DecodeAt(std::string_view text, std::size_t i, std::size_t len)
{
    const auto b = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(text[i + k])); };
    switch (len) {
    case 2:
        return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3:
        return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    case 4:
        return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    default:
        return b(0);
    }
}

void Encode(std::uint32_t cp, std::string& out)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::uint32_t ToUpper(std::uint32_t cp)
{
    if (cp >= 'a' && cp <= 'z') {
        return cp - 32;
    }
    // The accented Latin-1 letters sit 32 above their capitals, as in ASCII; 0xF7 is the division
    // sign and has no capital. 0xFF is the exception, its capital lying outside Latin-1 at U+0178.
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) {
        return cp - 32;
    }
    if (cp == 0xFF) {
        return 0x178;
    }
    return cp;
}

int FloorToInt(float f)
{
    const float fl = std::floor(f);
    // The limit is 2^31 because a float cannot hold INT_MAX exactly. Written as a negated test, it
    // also sends NaN to INT_MAX, as converting either to int would be undefined. There is no lower
    // limit: the caller passes non-negative values.
    if (!(fl < 2147483648.0f)) {
        return INT_MAX;
    }
    return static_cast<int>(fl);
}

bool IsUnreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

// Hashes an ASCII form of the text in which each UTF-16 unit outside ASCII becomes one question
// mark. An accented letter of two bytes adds one mark and an emoji of four bytes adds two, so
// texts that differ only in such characters share a digest.
std::string Util::SHA1Encode(std::string_view text)
{
    std::string ascii;
    ascii.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ascii += static_cast<char>(c);
            ++i;
            continue;
        }
        int units = 1;
        const std::size_t len = SequenceLength(text, i, units);
        ascii.append(static_cast<std::size_t>(units), '?');
        // An invalid byte advances by one, which keeps the loop moving and costs one mark.
        i += len == 0 ? 1 : len;
    }
    return Engine::HexDigest(ascii, Engine::DigestKind::Sha1);
}

// One canonical form and digest for the game and its server: the wire's.
bool Util::CanonicalNameLess(std::string_view a, std::string_view b) { return Orvel::Wire::ConfigNameLess(a, b); }

Engine::Json Util::NormalizeJSONValue(const Json& value) { return Orvel::Wire::NormalizeJsonValue(value); }

std::string Util::CanonicalJson(const Json& value) { return Orvel::Wire::CompactJson(value); }

std::optional<std::string> Util::SortAndGenerateHash(const Json* value, std::string_view)
{
    return Orvel::Wire::ConfigDigest(value);
}

std::string Util::ROT47Str(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 33 && u <= 126) {
            // Rotates the 94 printable characters by 47, half the range, so a second pass restores
            // the text: 'A' (65) becomes 33 + 79 = 112, 'p', and 'p' becomes 33 + 32 = 65. Spaces
            // and bytes outside 33 to 126 stay as they are.
            c = static_cast<char>(33 + ((u + 14) % 94));
        }
    }
    return out;
}

std::int64_t Util::CurrentUTCTimestamp() { return ToUnixTimestamp(DateTime::UtcNow()); }

std::int64_t Util::ToUnixTimestamp(const DateTime& time)
{
    // Integer division drops the fraction of a second.
    return (time.Ticks - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond;
}

DateTime Util::FromUnixTimestamp(std::int64_t seconds)
{
    return DateTime{DateTime::UnixEpochTicks, DateTimeKind::Unspecified}.AddSeconds(static_cast<double>(seconds));
}

double Util::GetTimeZone()
{
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    const double hours = static_cast<double>(local.tm_gmtoff) / 3600.0;
    // Rounded to a tenth of an hour, so an offset of 5 h 45 min, 5.75, is returned as 5.8.
    return std::round(hours * 10.0) / 10.0;
}

void Util::GetTimeComponents(std::int64_t duration, int& days, int& hours, int& minutes, int& seconds)
{
    days = hours = minutes = seconds = 0;
    if (duration < 0) {
        return;
    }
    if (duration < 60) {
        seconds = static_cast<int>(duration);
    } else {
        // Single precision on purpose: the countdowns were always computed so.
        minutes = FloorToInt(static_cast<float>(duration) / 60.0f);
        seconds = static_cast<int>(duration % 60);
    }
    // Each unit carries into the next: 93784 seconds start as 1563 min 4 s, become 26 h 3 min, and
    // end as 1 day 2 h 3 min 4 s.
    if (minutes >= 60) {
        hours = minutes / 60;
        minutes %= 60;
    }
    if (hours > 23) {
        days = hours / 24;
        hours %= 24;
    }
}

std::optional<std::string> Util::ToTitleCase(const std::optional<std::string>& word)
{
    if (!word) {
        return std::nullopt;
    }
    // A word of one character is upper-cased whole, which is the same as
    // upper-casing its first character.
    const std::string& w = *word;
    if (w.empty()) {
        return w;
    }
    int units = 1;
    const std::size_t len = static_cast<unsigned char>(w[0]) < 0x80 ? 1 : SequenceLength(w, 0, units);
    // A word that starts with an invalid byte is returned unchanged.
    if (len == 0) {
        return w;
    }
    std::string out;
    Encode(ToUpper(DecodeAt(w, 0, len)), out);
    out.append(w, len, std::string::npos);
    return out;
}

// Sorts the caller's vector in place, so its order is lost.
Checked<int> Util::Median(std::vector<int>& values)
{
    if (values.empty()) {
        return Checked<int>::Fail(ValueError::Argument);
    }
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    if (values.size() % 2 == 1) {
        return Checked<int>::Of(values[mid]);
    }
    // Summed in 64 bits, since two large ints could overflow. The halving truncates toward zero:
    // the median of 1 and 2 is 1.
    const std::int64_t sum = static_cast<std::int64_t>(values[mid - 1]) + values[mid];
    return Checked<int>::Of(static_cast<int>(sum / 2));
}

bool Util::IsPrime(int n)
{
    if (n % 2 == 0) {
        return false;
    }
    if (n < 25) {
        return n != 1;
    }
    for (std::int64_t d = 5; d * d <= n; d += 2) {
        if (n % d == 0) {
            return false;
        }
    }
    return true;
}

int Util::GetRequestNumber()
{
    static std::atomic<std::uint32_t> requestNumber{0};
    // The first call returns 1. The atomic add gives concurrent callers different numbers, and the
    // unsigned counter wraps without undefined behaviour.
    return static_cast<int>(requestNumber.fetch_add(1) + 1u);
}

std::string Util::GetFBAvatarURL(std::string_view facebookUserId)
{
    if (facebookUserId.empty()) {
        return {};
    }
    // The id goes into a path segment: anything but unreserved characters is
    // escaped so that an odd id cannot change the address.
    std::string id;
    static constexpr char hex[] = "0123456789ABCDEF";
    for (char c : facebookUserId) {
        if (IsUnreserved(c)) {
            id += c;
        } else {
            // Works on bytes, high half first: '/' is 0x2F and becomes %2F, and a UTF-8 letter
            // becomes one escape per byte.
            const auto u = static_cast<unsigned char>(c);
            id += '%';
            id += hex[u >> 4];
            id += hex[u & 15];
        }
    }
    return "https://graph.facebook.com/" + id + "/picture?type=square&width=100&height=100";
}

}  // namespace Orvel
