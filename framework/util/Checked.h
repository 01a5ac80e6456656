#pragma once
// A value that may have failed to convert. The framework reports a bad value
// (a word where a number belongs, a number out of range) as data instead of
// throwing, so a corrupt configuration or save can never unwind through a
// frame. Callers that do not care read `value`, which is then the default.

#include <string_view>
#include <utility>

namespace Orvel {

enum class ValueError {
    None,
    NoDocument,  // the record holds no document at all
    Format,      // the text is not a number of the asked kind
    Overflow,    // the number does not fit the asked type
    Type,        // the value is of the wrong kind (a number where a boolean belongs)
    Argument,    // an argument names nothing (an empty sequence, an unknown member)
};

constexpr std::string_view ToText(ValueError error)
{
    switch (error) {
    case ValueError::None:
        return "none";
    case ValueError::NoDocument:
        return "no document";
    case ValueError::Format:
        return "format error";
    case ValueError::Overflow:
        return "overflow";
    case ValueError::Type:
        return "type error";
    case ValueError::Argument:
        return "argument error";
    }
    return "error";
}

template <class T>
struct Checked {
    T value{};
    ValueError error = ValueError::None;

    constexpr bool ok() const { return error == ValueError::None; }
    constexpr explicit operator bool() const { return ok(); }

    static constexpr Checked Of(T v) { return Checked{std::move(v), ValueError::None}; }
    static constexpr Checked Fail(ValueError e) { return Checked{T{}, e}; }
};

}  // namespace Orvel
