/*
 * Turns numbers, booleans and JSON values into text and parses numbers back, with a '.' as the
 * decimal point whatever the locale. Floating-point output starts from the shortest digits that
 * read back to the same value, which General lays out in fixed or exponent notation. Parsing trims
 * white space, checks the shape by hand and reports a bad text as a Checked error; the integer
 * parsers share ReadInteger, and ParseSingle goes through ParseDouble. The two rounding functions
 * share BankersRound and refuse values outside the target type.
 */
#include "framework/util/InvariantText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Orvel::InvariantText {
namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsWhite(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhite(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Shortest round-trip digits in scientific form ("1.5e+00") turned into the
// general form: fixed notation unless the decimal point would sit beyond
// max(digits, minPrecision) or more than three places before the first digit.
std::string General(const char* begin, const char* end, int minPrecision)
{
    std::string_view sci(begin, static_cast<std::size_t>(end - begin));
    std::string out;
    if (!sci.empty() && sci.front() == '-') {
        out += '-';
        sci.remove_prefix(1);
    }
    const std::size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e)) {
        if (c != '.') {
            digits += c;
        }
    }
    int exponent = 0;
    std::string_view exp = sci.substr(e + 1);
    // from_chars accepts a minus but no plus, so the plus is removed first.
    if (!exp.empty() && exp.front() == '+') {
        exp.remove_prefix(1);
    }
    std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    // A negative zero keeps its sign and comes out as "-0".
    if (digits == "0") {
        return out + "0";
    }
    const int count = static_cast<int>(digits.size());
    const int scale = exponent + 1;  // digits before the decimal point
    // With minPrecision 15, 1e14 has scale 15 and prints as 1 and fourteen zeros, while 1e15 has
    // scale 16 and becomes "1E+15". At the small end 0.0001 has scale -3 and stays fixed, and
    // 0.00001 has scale -4 and becomes "1E-05".
    if (scale > std::max(count, minPrecision) || scale < -3) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        const std::string mag = std::to_string(exponent < 0 ? -exponent : exponent);
        if (mag.size() < 2) {
            out += '0';
        }
        out += mag;
    } else if (scale <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-scale), '0');
        out += digits;
    } else if (scale >= count) {
        out += digits;
        out.append(static_cast<std::size_t>(scale - count), '0');
    } else {
        out.append(digits, 0, static_cast<std::size_t>(scale));
        out += '.';
        out.append(digits, static_cast<std::size_t>(scale));
    }
    return out;
}

template <class F>
std::string NonFinite(F value)
{
    if (std::isnan(value)) {
        return "NaN";
    }
    return value < 0 ? "-Infinity" : "Infinity";
}

// Reads an optional sign and plain digits into a magnitude; false when the
// text is not of that shape or the magnitude passes `limit`.
ValueError ReadInteger(std::string_view text, bool& negative, std::uint64_t& magnitude, std::uint64_t limit)
{
    text = Trim(text);
    negative = false;
    magnitude = 0;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return ValueError::Format;
    }
    bool overflow = false;
    for (char c : text) {
        // Still checked after an overflow, so a long number with a stray letter reports Format
        // rather than Overflow.
        if (!IsDigit(c)) {
            return ValueError::Format;
        }
        const auto d = static_cast<std::uint64_t>(c - '0');
        // Tells whether magnitude * 10 + d would pass the limit without computing it, so the
        // product cannot wrap. With limit 2^63 and magnitude 922337203685477580, a next digit 8 is
        // accepted and 9 overflows.
        if (magnitude > (limit - d) / 10) {
            overflow = true;
            magnitude = limit;
        } else if (!overflow) {
            magnitude = magnitude * 10 + d;
        }
    }
    return overflow ? ValueError::Overflow : ValueError::None;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        const char y = (b[i] >= 'A' && b[i] <= 'Z') ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y) {
            return false;
        }
    }
    return true;
}

double BankersRound(double v)
{
    const double r = std::floor(v);
    const double diff = v - r;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) {
        return r + 1.0;
    }
    return r;
}

}  // namespace

std::string FromBool(bool value) { return value ? "True" : "False"; }

std::string FromDouble(double value)
{
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    return General(buf, r.ptr, 15);
}

std::string FromFloat(float value)
{
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    char buf[64];
    // The float overload picks the digits that identify the float, so 0.1f prints "0.1"; widened
    // to double first, it would print 0.10000000149011612.
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    return General(buf, r.ptr, 7);
}

// Goes through the float's shortest text so that 0.1f becomes the double 0.1, not the
// 0.10000000149011612 that a plain cast gives.
double WidenFloat(float value)
{
    if (!std::isfinite(value)) {
        return static_cast<double>(value);
    }
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    double out = static_cast<double>(value);
    std::from_chars(buf, r.ptr, out);
    return out;
}

// Strings come back without quotes and null gives an empty text, so a caller cannot tell null from
// an empty string.
std::string FromJson(const Engine::Json& value)
{
    using T = Engine::Json::value_t;
    switch (value.type()) {
    case T::string:
        return value.get_ref<const std::string&>();
    case T::boolean:
        return FromBool(value.get<bool>());
    case T::number_integer:
        return std::to_string(value.get<std::int64_t>());
    case T::number_unsigned:
        return std::to_string(value.get<std::uint64_t>());
    case T::number_float:
        return FromDouble(value.get<double>());
    case T::object:
    case T::array:
        return Engine::JsonIO::Dump(value);
    case T::null:
    case T::binary:
    case T::discarded:
        break;
    }
    return {};
}

Checked<std::int32_t> ParseInt32(std::string_view text)
{
    bool negative = false;
    std::uint64_t magnitude = 0;
    // The limit is wider than the target type: 3000000000 passes it and is refused by the range
    // check below, and both paths report Overflow.
    const ValueError e = ReadInteger(text, negative, magnitude, 1ull << 40);
    if (e != ValueError::None) {
        return Checked<std::int32_t>::Fail(e);
    }
    const std::int64_t v = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
        return Checked<std::int32_t>::Fail(ValueError::Overflow);
    }
    return Checked<std::int32_t>::Of(static_cast<std::int32_t>(v));
}

Checked<std::int64_t> ParseInt64(std::string_view text)
{
    bool negative = false;
    std::uint64_t magnitude = 0;
    // One more than the largest int64 is let through as a magnitude, because the smallest int64
    // needs it; the check below refuses it for positive numbers.
    const ValueError e = ReadInteger(text, negative, magnitude, 1ull << 63);
    if (e != ValueError::None) {
        return Checked<std::int64_t>::Fail(e);
    }
    if (!negative && magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return Checked<std::int64_t>::Fail(ValueError::Overflow);
    }
    // Negated in unsigned arithmetic, magnitude 2^63 wraps to the smallest int64; it has no
    // positive int64 counterpart that could be negated instead.
    const std::int64_t v = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return Checked<std::int64_t>::Of(v);
}

Checked<std::uint32_t> ParseUInt32(std::string_view text)
{
    bool negative = false;
    std::uint64_t magnitude = 0;
    const ValueError e = ReadInteger(text, negative, magnitude, 1ull << 40);
    if (e != ValueError::None) {
        return Checked<std::uint32_t>::Fail(e);
    }
    // "-0" is accepted as 0, while "-1" counts as Overflow rather than Format.
    if ((negative && magnitude != 0) || magnitude > std::numeric_limits<std::uint32_t>::max()) {
        return Checked<std::uint32_t>::Fail(ValueError::Overflow);
    }
    return Checked<std::uint32_t>::Of(static_cast<std::uint32_t>(magnitude));
}

Checked<double> ParseDouble(std::string_view text)
{
    using R = Checked<double>;
    text = Trim(text);
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    // Compared without the sign, so "-Infinity" matches; NaN is compared with it, so "-NaN" fails
    // as Format.
    if (EqualsNoCase(body, "Infinity")) {
        return R::Of(negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity());
    }
    if (EqualsNoCase(text, "NaN")) {
        return R::Of(std::numeric_limits<double>::quiet_NaN());
    }
    // Validate the invariant shape and build a plain text for from_chars.
    std::string clean;
    std::size_t i = 0;
    int wholeDigits = 0;
    int fractionDigits = 0;
    int leadingZeros = 0;  // zeros right after the point before any other digit
    bool seenNonZero = false;
    int significantWhole = 0;
    // Commas after the first digit are skipped wherever they stand in the whole part, so "1,234"
    // and "12,34" both read as 1234; a leading comma ends the scan and fails as Format.
    while (i < body.size() && (IsDigit(body[i]) || (body[i] == ',' && wholeDigits > 0))) {
        if (body[i] != ',') {
            clean += body[i];
            ++wholeDigits;
            if (body[i] != '0' || seenNonZero) {
                seenNonZero = true;
                ++significantWhole;
            }
        }
        ++i;
    }
    if (i < body.size() && body[i] == '.') {
        clean += '.';
        ++i;
        while (i < body.size() && IsDigit(body[i])) {
            if (!seenNonZero && body[i] == '0') {
                ++leadingZeros;
            } else {
                seenNonZero = true;
            }
            clean += body[i];
            ++fractionDigits;
            ++i;
        }
    }
    // One digit on either side of the point is enough: ".5" and "5." pass, "." does not.
    if (wholeDigits + fractionDigits == 0) {
        return R::Fail(ValueError::Format);
    }
    long exponent = 0;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        clean += 'e';
        ++i;
        bool expNegative = false;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) {
            expNegative = body[i] == '-';
            clean += body[i];
            ++i;
        }
        const std::size_t start = i;
        while (i < body.size() && IsDigit(body[i])) {
            // The count stops growing once it reaches 100000, so a very long exponent cannot
            // overflow it; its digits still go to `clean` for from_chars.
            if (exponent < 100000) {
                exponent = exponent * 10 + (body[i] - '0');
            }
            clean += body[i];
            ++i;
        }
        if (i == start) {
            return R::Fail(ValueError::Format);
        }
        if (expNegative) {
            exponent = -exponent;
        }
    }
    if (i != body.size()) {
        return R::Fail(ValueError::Format);
    }
    double value = 0.0;
    const auto r = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    // from_chars reports too large and too small with the same code, so the decimal position
    // decides. "1e400" gives 1 + 400 = 401 and is Overflow; "0.001e-400" gives -2 - 400 = -402 and
    // becomes 0.
    if (r.ec == std::errc::result_out_of_range) {
        const long magnitude = (significantWhole > 0 ? significantWhole : -leadingZeros) + exponent;
        if (magnitude > 0) {
            return R::Fail(ValueError::Overflow);
        }
        value = 0.0;
    } else if (r.ec != std::errc() || r.ptr != clean.data() + clean.size()) {
        return R::Fail(ValueError::Format);
    }
    return R::Of(negative ? -value : value);
}

Checked<float> ParseSingle(std::string_view text)
{
    const auto d = ParseDouble(text);
    if (!d) {
        return Checked<float>::Fail(d.error);
    }
    const auto f = static_cast<float>(d.value);
    // 1e39 fits a double but not a float and is Overflow, while an infinity that was spelled out
    // in the text is passed on.
    if (std::isfinite(d.value) && !std::isfinite(f)) {
        return Checked<float>::Fail(ValueError::Overflow);
    }
    return Checked<float>::Of(f);
}

Checked<std::int32_t> RoundToInt32(double value)
{
    // The upper bound is exclusive because 2147483647.5 would round to the even 2147483648, which
    // does not fit; the lower is inclusive because -2147483648.5 rounds to the even -2147483648,
    // which does.
    const bool inRange = value >= 0 ? value < 2147483647.5 : value >= -2147483648.5;
    if (!inRange) {  // NaN lands here too
        return Checked<std::int32_t>::Fail(ValueError::Overflow);
    }
    return Checked<std::int32_t>::Of(static_cast<std::int32_t>(BankersRound(value)));
}

Checked<std::int64_t> RoundToInt64(double value)
{
    const double r = BankersRound(value);
    // 2^63 is exact as a double but one past the largest int64, hence the strict upper bound; the
    // negated test also refuses NaN.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) {
        return Checked<std::int64_t>::Fail(ValueError::Overflow);
    }
    return Checked<std::int64_t>::Of(static_cast<std::int64_t>(r));
}

}  // namespace Orvel::InvariantText
