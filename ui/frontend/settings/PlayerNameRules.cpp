#include "ui/frontend/settings/PlayerNameRules.h"

namespace PlayerNameRules {

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

int CharacterCount(std::string_view utf8)
{
    int n = 0;
    for (char c : utf8) {
        n += IsContinuation(c) ? 0 : 1;
    }
    return n;
}

bool HasSpace(std::string_view utf8)
{
    for (char c : utf8) {
        if (IsAsciiSpace(c)) {
            return true;
        }
    }
    // A pasted no-break or ideographic space looks like a gap on the
    // leaderboard just the same.
    return utf8.find("\xC2\xA0") != std::string_view::npos || utf8.find("\xE3\x80\x80") != std::string_view::npos;
}

std::optional<std::string_view> Refusal(std::string_view name, std::string_view currentName)
{
    // Blank counts as empty: "   " asks for a name rather than complaining
    // about its length or its spaces.
    bool blank = true;
    for (char c : name) {
        blank = blank && IsAsciiSpace(c);
    }
    if (blank) {
        return kEmpty;
    }
    const int count = CharacterCount(name);
    if (count < kMinCharacters) {
        return kTooShort;
    }
    if (count > kMaxCharacters) {
        return kTooLong;
    }
    if (HasSpace(name)) {
        return kHasSpace;
    }
    if (name == currentName) {
        return kSameName;
    }
    return std::nullopt;
}

}  // namespace PlayerNameRules
