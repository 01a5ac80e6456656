#pragma once
// The local rules a new player name must pass before anything is asked of
// the server: not blank, 3 to 12 characters (counted as UTF-8 characters,
// not bytes), no white space, not the current name. Pure functions, any
// thread. Failure is the value: the refusal's message, first failing rule
// first, or nothing when the name may be sent.

#include <optional>
#include <string>
#include <string_view>

namespace PlayerNameRules {

inline constexpr int kMinCharacters = 3;
inline constexpr int kMaxCharacters = 12;

// The length refusals say what the checks allow, so that a player told
// "at least 3" finds that 3 is indeed enough.
inline constexpr std::string_view kEmpty = "Please enter a name!";
inline constexpr std::string_view kTooShort = "Name must be at least 3 characters!";
inline constexpr std::string_view kTooLong = "Name must be at most 12 characters!";
inline constexpr std::string_view kHasSpace = "Name cannot contain spaces!";
inline constexpr std::string_view kSameName = "Cannot use previously used name!";

// Characters of UTF-8 text: every byte that does not continue a sequence
// counts once, so a stray byte is still a character.
int CharacterCount(std::string_view utf8);
// ASCII white space, the no-break space and the ideographic space.
bool HasSpace(std::string_view utf8);
// Why `name` cannot replace `currentName`, or nothing when it can.
std::optional<std::string_view> Refusal(std::string_view name, std::string_view currentName);

}  // namespace PlayerNameRules
