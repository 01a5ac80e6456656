#pragma once
// Text forms of values and the parses that read them back, fixed for every
// device: invariant culture (a point for decimals, no grouping on output),
// "True"/"False" for booleans, whole doubles without ".0", and the shortest
// digits that read back to the same double. Saved keys, digests and
// configuration reads all go through here, so these forms are part of the
// save format. Pure functions, any thread; parse failures are values.

#include "framework/util/Checked.h"
#include "platform/json/Json.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace Orvel::InvariantText {

std::string FromBool(bool value);
std::string FromDouble(double value);
std::string FromFloat(float value);
// A JSON value's text form: a string is itself, numbers and booleans as
// above, null is empty, and a list or map is its compact JSON.
std::string FromJson(const Engine::Json& value);

// The double nearest to the float's shortest decimal form, so that 0.1f is
// kept as 0.1 and not as 0.100000001490116.
double WidenFloat(float value);

// Integer parses accept surrounding white space and one leading sign.
Checked<std::int32_t> ParseInt32(std::string_view text);
Checked<std::int64_t> ParseInt64(std::string_view text);
Checked<std::uint32_t> ParseUInt32(std::string_view text);
// Float parses also accept a decimal point, an exponent, thousands commas in
// the whole part, and "Infinity", "-Infinity" and "NaN".
Checked<double> ParseDouble(std::string_view text);
Checked<float> ParseSingle(std::string_view text);

// Rounds half to even, as the save store's integer reads do.
Checked<std::int32_t> RoundToInt32(double value);
Checked<std::int64_t> RoundToInt64(double value);

template <class T>
concept HasToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};

// The text form of any value the framework logs or joins.
template <class T>
std::string Of(const T& value)
{
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, bool>) {
        return FromBool(value);
    } else if constexpr (std::is_same_v<V, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_integral_v<V>) {
        return std::to_string(value);
    } else if constexpr (std::is_same_v<V, float>) {
        return FromFloat(value);
    } else if constexpr (std::is_floating_point_v<V>) {
        return FromDouble(static_cast<double>(value));
    } else if constexpr (std::is_same_v<V, Engine::Json>) {
        return FromJson(value);
    } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (HasToString<V>) {
        return value.ToString();
    } else if constexpr (requires { value->ToString(); }) {
        return value ? std::string(value->ToString()) : std::string();
    } else {
        static_assert(sizeof(V) == 0, "no text form for this type");
    }
}

}  // namespace Orvel::InvariantText
