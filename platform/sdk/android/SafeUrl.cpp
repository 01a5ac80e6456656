/*
 * Checked vets a whole address and Mailto builds one from loose parts; both rest on the same byte
 * classes and escape writer. Checked takes the scheme from SchemeOf, refuses what it cannot
 * accept, then rewrites the remainder byte by byte. EscapeComponent is stricter, escaping reserved
 * characters too, because its input is one piece that must not be read as URL structure.
 */
#include "platform/sdk/android/SafeUrl.h"

#include <algorithm>
#include <cctype>

namespace Sdk::SafeUrl {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// The cast matters: the <cctype> functions are undefined for negative values, which a plain char
// can hold for bytes from 0x80 up.
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

bool IsUnreserved(unsigned char c)
{
    return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~';
}

// RFC 3986 reserved characters keep their meaning inside a whole address.
bool IsReserved(unsigned char c)
{
    constexpr std::string_view reserved = ":/?#[]@!$&'()*+,;=";
    return reserved.find(static_cast<char>(c)) != std::string_view::npos;
}

// High nibble first: a space (0x20) becomes %20, and a two-byte UTF-8 character such as C3 A9
// becomes %C3%A9.
void AppendEscaped(std::string& out, unsigned char c)
{
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
}

}  // namespace

std::string SchemeOf(std::string_view url)
{
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return {};
    }
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        // A scheme starts with a letter; digits, '+', '-' and '.' count only after it. In "a/b:1"
        // the slash comes before the colon, so there is no scheme.
        const bool ok = std::isalpha(c) != 0 || (i > 0 && (std::isdigit(c) != 0 || c == '+' || c == '-' || c == '.'));
        if (!ok) {
            return {};
        }
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

std::optional<std::string> Checked(std::string_view url, std::span<const std::string_view> schemes)
{
    const std::string scheme = SchemeOf(url);
    if (scheme.empty() || std::find(schemes.begin(), schemes.end(), scheme) == schemes.end()) {
        return std::nullopt;
    }
    // Control bytes refuse the address instead of being escaped. Bytes from 0x80 up pass here and
    // are escaped below.
    if (std::any_of(url.begin(), url.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u < 0x20 || u == 0x7F;
        })) {
        return std::nullopt;
    }
    const std::string_view rest = url.substr(scheme.size() + 1);
    if (scheme == "http" || scheme == "https") {
        if (!rest.starts_with("//") || rest.size() == 2 || rest[2] == '/' || rest[2] == '?' || rest[2] == '#') {
            return std::nullopt;
        }
    } else if (rest.empty()) {
        return std::nullopt;
    }
    std::string out(url.substr(0, scheme.size() + 1));
    for (std::size_t i = scheme.size() + 1; i < url.size(); ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        // A '%' followed by two hex digits is copied whole, so "%41" is not escaped twice; a stray
        // one, as in "100%", becomes "100%25".
        if (c == '%' && i + 2 < url.size() && IsHex(url[i + 1]) && IsHex(url[i + 2])) {
            out += url.substr(i, 3);
            i += 2;
        } else if (IsUnreserved(c) || IsReserved(c)) {
            out += static_cast<char>(c);
        } else {
            AppendEscaped(out, c);
        }
    }
    return out;
}

std::string EscapeComponent(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out += ch;
        } else {
            AppendEscaped(out, c);
        }
    }
    return out;
}

std::string Mailto(std::string_view to, std::string_view subject, std::string_view body)
{
    std::string crlf;
    crlf.reserve(body.size());
    for (std::size_t i = 0; i < body.size(); ++i) {
        // Only a bare LF gains a CR; an existing CR LF pair stays as it is. The breaks are escaped
        // at the end, so "a\nb" leaves as "a%0D%0Ab", which holds no control bytes for Checked to
        // refuse.
        if (body[i] == '\n' && (i == 0 || body[i - 1] != '\r')) {
            crlf += "\r\n";
        } else {
            crlf += body[i];
        }
    }
    // The address keeps its '@'; everything else in it is escaped.
    std::string address;
    for (const char ch : to) {
        // Escaping '?' and '&' keeps text in the address from starting the query or adding a field
        // to it.
        if (ch == '@') {
            address += ch;
        } else {
            address += EscapeComponent(std::string_view(&ch, 1));
        }
    }
    return "mailto:" + address + "?subject=" + EscapeComponent(subject) + "&body=" + EscapeComponent(crlf);
}

}  // namespace Sdk::SafeUrl
