#pragma once
// Addresses that leave the game (web view, store page, mail composer) are
// built and checked here. A URL is accepted only with one of the schemes
// asked for, without control characters, and an http(s) address only with a
// host; characters that may not stand in a URL are percent-escaped, and
// existing escapes are kept. Pure functions, any thread.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Sdk::SafeUrl {

// The schemes an address handed to the system may carry.
inline constexpr std::array<std::string_view, 4> kOpenable = {"http", "https", "mailto", "market"};
// Web addresses only (the web view).
inline constexpr std::array<std::string_view, 2> kWeb = {"http", "https"};

// The lower-cased scheme, or empty when the text has none.
std::string SchemeOf(std::string_view url);
// The address, escaped, when its scheme is one of `schemes`; nothing otherwise.
std::optional<std::string> Checked(std::string_view url, std::span<const std::string_view> schemes = kOpenable);
// Every byte but letters, digits and - . _ ~ becomes %HH.
std::string EscapeComponent(std::string_view text);
// "mailto:" address "?subject=" ... "&body=" ...; line breaks in the body
// become CR LF, as mail expects.
std::string Mailto(std::string_view to, std::string_view subject, std::string_view body);

}  // namespace Sdk::SafeUrl
