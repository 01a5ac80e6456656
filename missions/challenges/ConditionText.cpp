/*
 * Expands progress-text templates and renders the numbers placed in them. Format walks the
 * template once, splits each braced item into index, width and pattern, and asks the caller's
 * function for the text, which it then pads. FormatNumber is the renderer a caller can use in that
 * function. Bad input does not fail: a malformed item is copied as written, and an unknown number
 * pattern gives the general form.
 */
#include "missions/challenges/ConditionText.h"

#include "framework/util/InvariantText.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Orvel::Challenges::ConditionText {

namespace {

// A small negative can round to zero: -0.001 with two decimals prints "-0.00", which holds no
// digit but 0, so the sign is dropped.
std::string Fixed(double value, int decimals)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    // "-0" reads oddly in a progress text.
    if (text.find_first_not_of("-0.") == std::string::npos && !text.empty() && text[0] == '-') {
        text.erase(0, 1);
    }
    return text;
}

// Commas go in from right to left so that earlier positions stay valid: "1234567.50" becomes
// "1234,567.50", then "1,234,567.50". Starting past the minus sign keeps "-123" from becoming
// "-,123".
std::string Grouped(std::string fixed)
{
    const std::size_t start = fixed[0] == '-' ? 1 : 0;
    std::size_t end = fixed.find('.');
    if (end == std::string::npos) {
        end = fixed.size();
    }
    for (std::size_t at = end; at > start + 3; at -= 3) {
        fixed.insert(at - 3, ",");
    }
    return fixed;
}

// The digits after the letter of a standard pattern ("F2" -> 2), or the fallback.
int Precision(std::string_view digits, int fallback)
{
    if (digits.empty()) {
        return fallback;
    }
    int n = 0;
    for (const char c : digits) {
        // The size test runs before a digit is added, so n never exceeds 20 * 10 + 9 = 209 and
        // cannot overflow. The -1 tells callers the text is malformed.
        if (c < '0' || c > '9' || n > 20) {
            return -1;
        }
        n = n * 10 + (c - '0');
    }
    return n;
}

// A negative width aligns left: "ab" at -5 gets three spaces after it, at 5 three before it.
// Longer text is never cut, and length is counted in bytes.
std::string Pad(std::string text, int width)
{
    const std::size_t size = static_cast<std::size_t>(std::abs(width));
    if (text.size() >= size) {
        return text;
    }
    const std::string fill(size - text.size(), ' ');
    return width < 0 ? text + fill : fill + text;
}

}  // namespace

std::string FormatNumber(float value, std::string_view pattern)
{
    const double v = InvariantText::WidenFloat(value);
    if (pattern.empty() || pattern == "G" || pattern == "g") {
        return InvariantText::FromFloat(value);
    }
    if (pattern.find_first_not_of("0.#") == std::string_view::npos) {
        const std::size_t point = pattern.find('.');
        // Only the characters after the first point count: "0.00" gives 4 - 1 - 1 = 2 decimals,
        // and "0" gives none.
        const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
        return Fixed(v, decimals);
    }
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(pattern[0])));
    // Reading pattern[0] relies on the empty pattern having returned above. A bare letter means
    // two decimals, so "F" equals "F2".
    const int precision = Precision(pattern.substr(1), 2);
    if (precision < 0) {
        return InvariantText::FromFloat(value);
    }
    switch (kind) {
    case 'F':
        return Fixed(v, precision);
    case 'N':
        return Grouped(Fixed(v, precision));
    case 'P':
        // The value is a fraction: 0.25 under "P0" gives "25 %".
        return Grouped(Fixed(v * 100.0, precision)) + " %";
    default:
        return InvariantText::FromFloat(value);
    }
}

// An item such as "{0,-6:0.0}" yields index 0, width -6 and pattern "0.0". Doubled braces give one
// literal brace, and a lone closing brace is copied.
std::string Format(std::string_view format, const std::function<std::string(int, std::string_view)>& argument)
{
    std::string out;
    out.reserve(format.size());
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '}' ) {
            out += '}';
            i += (i + 1 < format.size() && format[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // The item ends at the first closing brace, so a pattern cannot contain one. With none
        // left, the rest of the template is copied unchanged.
        const std::size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) {
            out.append(format.substr(i));
            break;
        }
        const std::string_view item = format.substr(i + 1, close - i - 1);
        const std::size_t colon = item.find(':');
        // When there is no colon, the npos length makes substr take the whole item; the comma
        // split below relies on the same rule.
        const std::string_view head = item.substr(0, colon);
        const std::string_view pattern = colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
        const std::size_t comma = head.find(',');
        const int index = Precision(head.substr(0, comma), -1);
        int width = 0;
        bool valid = index >= 0 && !head.empty();
        if (valid && comma != std::string_view::npos) {
            std::string_view w = head.substr(comma + 1);
            const bool left = !w.empty() && w[0] == '-';
            // The minus is taken off first because Precision accepts digits only. A lone "-" or a
            // space, as in "{0, 5}", makes the item invalid.
            const int n = Precision(left ? w.substr(1) : w, -1);
            valid = n >= 0 && !w.empty();
            width = left ? -n : n;
        }
        if (!valid) {
            out.append(format.substr(i, close - i + 1));
        } else {
            // Padding applies even to an empty argument, so an index the caller answers with
            // nothing still fills its width.
            out += Pad(argument ? argument(index, pattern) : std::string(), width);
        }
        i = close + 1;
    }
    return out;
}

}  // namespace Orvel::Challenges::ConditionText
