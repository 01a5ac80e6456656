/*
 * Checks the documents and texts a client sends against fixed lists of members, ranges and sizes.
 * Each function whose name ends in Problem returns an empty string for acceptable input, or else a
 * message about the first fault it meets. The object and list checks walk the members that are
 * present, refuse unknown keys and hand each value to the integer, id or text check, passing along
 * a path such as "wlt.coins" for the message. Names are decoded code point by code point instead.
 * Nothing here changes its input or keeps state between calls.
 */
#include "gameserver/DocumentRules.h"

#include <algorithm>
#include <array>
#include <limits>

namespace GameServer {

namespace {

using Engine::Json;

// The game keeps every count in 32 bits.
constexpr std::int64_t kMaxCount = std::numeric_limits<std::int32_t>::max();
// Group numbers start at zero, so the valid ones are 0 to 9.
constexpr std::int64_t kGroups = 10;
// The size limits from here on count bytes, not characters; in a name, a letter outside ASCII uses
// two to four of them.
constexpr std::size_t kMaxIdBytes = 64;
constexpr std::size_t kMaxTextBytes = 128;
constexpr std::size_t kMaxNameBytes = 32;
constexpr std::size_t kMaxEmailBytes = 254;
constexpr std::size_t kMaxFacebookIdBytes = 32;
constexpr std::size_t kMaxDeviceIdBytes = 128;
constexpr std::size_t kMaxDeviceTypeBytes = 16;

// Picks the rule in MemberProblem: Count and Score differ only in their upper limit, which is
// fixed for Count and passed in by the caller for Score. Text may hold spaces and punctuation, Id
// may not hold spaces.
enum class Kind { Count, Score, Group, Text, Id };

struct Member {
    std::string_view key;
    Kind kind;
};

// A closed list: a wallet key outside it is refused by WalletProblem. The array size is spelled
// out, so it must change along with the entries.
constexpr std::array<std::string_view, 12> kWallet = {
    "coins", "mirsels", "headstarts", "frisbees", "scoreboosts", "mysteryboxes",
    "hat",   "bat",     "smiley",     "note",     "binoculars",  "ball",
};

// The members game data may have, each with its rule. A member left out of a document is accepted;
// one that is not in this table causes the whole document to be refused, so a new client field
// needs a row here first.
constexpr Member kGameData[] = {
    {"pts", Kind::Score},
    {"dth", Kind::Count},
    {"group_id", Kind::Group},
    {"total_runs", Kind::Count},
    {"total_missions", Kind::Count},
    {"total_challenges", Kind::Count},
    {"curr_multiplier", Kind::Count},
    {"coins_in_sess", Kind::Count},
    {"coins_earned_in_game", Kind::Count},
    {"v_start", Kind::Count},
    {"v_finish", Kind::Count},
    {"v_zapr_start", Kind::Count},
    {"v_zapr_complete", Kind::Count},
    {"v_iron_start", Kind::Count},
    {"v_iron_complete", Kind::Count},
    {"v_pokkt_start", Kind::Count},
    {"v_pokkt_complete", Kind::Count},
    {"v_appnext_start", Kind::Count},
    {"v_appnext_complete", Kind::Count},
    {"v_ombrel_start", Kind::Count},
    {"v_ombrel_complete", Kind::Count},
    {"v_vungle_start", Kind::Count},
    {"v_vungle_complete", Kind::Count},
    {"v_adc_start", Kind::Count},
    {"v_adc_complete", Kind::Count},
    {"tryout_cnt", Kind::Count},
    {"rewmulevt_cnt", Kind::Count},
    {"mulevt_cnt", Kind::Count},
    {"i_show", Kind::Count},
    {"daily_reward", Kind::Count},
    {"i_zapr_show", Kind::Count},
    {"i_appnext_show", Kind::Count},
    {"i_dfptp_show", Kind::Count},
    {"i_dfp_show", Kind::Count},
    {"i_start", Kind::Count},
    {"i_finish", Kind::Count},
    {"rf", Kind::Text},
    {"trial_item", Kind::Id},
    {"lc", Kind::Count},
    {"lcts", Kind::Count},
    {"lcd", Kind::Count},
};

std::string Path(std::string_view where, std::string_view key)
{
    return std::string(where) + "." + std::string(key);
}

// Empty text passes, since there is no character to fail; callers that need an id must test for
// that themselves, as IdProblem does.
bool IsIdText(std::string_view text)
{
    return text.size() <= kMaxIdBytes && std::all_of(text.begin(), text.end(), [](unsigned char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '-' || c == '.';
           });
}

// Space (0x20) is allowed here, which is the one difference from IsVisibleAscii. Bytes of 0x80 and
// above fail in both, so UTF-8 letters outside ASCII are refused.
bool IsPrintableAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c >= 0x20 && c < 0x7f; });
}

bool IsVisibleAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
}

// True for empty text, which FacebookIdProblem relies on to accept an absent id.
bool IsDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

// Both limits are inclusive and are quoted in the message: for a group, low 0 and high 9 give "an
// integer from 0 to 9 is expected". A value that is no integer gets the same message as one out of
// range.
std::string IntegerProblem(const Json& value, std::string_view path, std::int64_t low, std::int64_t high)
{
    const auto n = IntegerOf(value);
    if (!n || *n < low || *n > high) {
        return std::string(path) + ": an integer from " + std::to_string(low) + " to " + std::to_string(high) +
               " is expected";
    }
    return {};
}

std::string IdProblem(const Json& value, std::string_view path, bool mayBeEmpty)
{
    // The type test must stay first, because the reads after it take the value as a string.
    if (!value.is_string() || !IsIdText(value.get_ref<const std::string&>()) ||
        (!mayBeEmpty && value.get_ref<const std::string&>().empty())) {
        return std::string(path) + ": an id of " + (mayBeEmpty ? "0" : "1") + " to " + std::to_string(kMaxIdBytes) +
               " letters, digits, '_', '-' or '.' is expected";
    }
    return {};
}

// maxScore matters only for Kind::Score; the other kinds use the fixed limits above.
std::string MemberProblem(const Json& value, const Member& member, std::string_view path, std::int64_t maxScore)
{
    switch (member.kind) {
    case Kind::Count: return IntegerProblem(value, path, 0, kMaxCount);
    case Kind::Score: return IntegerProblem(value, path, 0, maxScore);
    case Kind::Group: return IntegerProblem(value, path, 0, kGroups - 1);
    case Kind::Id: return IdProblem(value, path, true);
    case Kind::Text:
        if (!value.is_string() || value.get_ref<const std::string&>().size() > kMaxTextBytes ||
            !IsPrintableAscii(value.get_ref<const std::string&>())) {
            return std::string(path) + ": a text of at most " + std::to_string(kMaxTextBytes) +
                   " printable characters is expected";
        }
        return {};
    }
    return {};
}

// One code point of valid UTF-8 (shortest form, no surrogates), or nothing.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at)
{
    // Bytes are read as unsigned so that those from 0x80 up compare and shift as positive numbers.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // The caller must pass a position inside the text, since this byte is read without a length
    // test. On success the position moves past the character; on failure it stays where it was.
    const unsigned char lead = byte(at);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    // The lead bytes 0xc0 and 0xc1 are left out because they could only spell characters below
    // 0x80, which have a one-byte form. The mask keeps the bits of the lead that belong to the
    // character.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        cp = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        cp = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return std::nullopt;
    }
    // A character cut off by the end of the text is refused before its missing bytes would be
    // read.
    if (at + length > text.size()) {
        return std::nullopt;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xc0) != 0x80) {
            return std::nullopt;
        }
        // Each following byte adds six bits. For 0xc3 0xa9 the lead gives 3, and 3 * 64 + 0x29
        // gives 233, which is U+00E9.
        cp = (cp << 6) | (next & 0x3f);
    }
    // Indexed by length, so the first two entries are only fillers. The bytes 0xe0 0x80 0x80
    // decode to 0, which is below 0x800 for length 3 and is refused; 0xf4 0x90 0x80 0x80 gives
    // 0x110000, beyond the last code point.
    static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kShortest[length] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
        return std::nullopt;
    }
    at += length;
    return cp;
}

// Characters that draw nothing, control the terminal or turn the text's
// direction: a name of them looks like another player's, or like none.
bool IsHidden(char32_t c)
{
    struct Range {
        char32_t first, last;
    };
    // Both ends of a range are included. The plain space 0x20 lies outside the first range, so
    // spaces inside a name are allowed, while the no-break space 0xa0 is hidden.
    static constexpr Range kHidden[] = {
        {0x0000, 0x001f}, {0x007f, 0x00a0}, {0x00ad, 0x00ad}, {0x034f, 0x034f}, {0x061c, 0x061c},
        {0x115f, 0x1160}, {0x1680, 0x1680}, {0x17b4, 0x17b5}, {0x180b, 0x180f}, {0x2000, 0x200f},
        {0x2028, 0x202f}, {0x205f, 0x206f}, {0x2800, 0x2800}, {0x3000, 0x3000}, {0x3164, 0x3164},
        {0xe000, 0xf8ff}, {0xfdd0, 0xfdef}, {0xfe00, 0xfe0f}, {0xfeff, 0xfeff}, {0xffa0, 0xffa0},
        {0xfff0, 0xfffb}, {0x1bca0, 0x1bca3}, {0x1d173, 0x1d17a}, {0xe0000, 0xe0fff}, {0xf0000, 0x10ffff},
    };
    // The mask drops the plane number and the lowest bit, so 0xfffe, 0xffff, 0x1fffe and 0x1ffff
    // all give 0xfffe.
    if ((c & 0xfffe) == 0xfffe) {
        return true;  // the noncharacters at the end of each plane
    }
    return std::any_of(std::begin(kHidden), std::end(kHidden),
                       [c](const Range& r) { return c >= r.first && c <= r.last; });
}

}  // namespace

// Gives nothing for values that are not stored as integers, including text, booleans and
// fractions, and for integers that do not fit in 64 signed bits.
std::optional<std::int64_t> IntegerOf(const Json& value)
{
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        // Without this test a value above the signed maximum would turn negative in the cast and
        // could then be judged by the wrong number.
        if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(n);
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    return std::nullopt;
}

// An empty object is fine, and so is one with only some of the members. Negative amounts are
// refused: the range runs from 0 to kMaxCount.
std::string WalletProblem(const Json& wallet)
{
    if (!wallet.is_object()) {
        return "wlt: an object is expected";
    }
    for (auto it = wallet.begin(); it != wallet.end(); ++it) {
        if (std::find(kWallet.begin(), kWallet.end(), it.key()) == kWallet.end()) {
            return Path("wlt", it.key()) + ": not a member of the wallet";
        }
        if (auto problem = IntegerProblem(*it, Path("wlt", it.key()), 0, kMaxCount); !problem.empty()) {
            return problem;
        }
    }
    return {};
}

// The caller names the document through where, which starts each message; maxScore is the highest
// "pts" it will accept.
std::string GameDataProblem(const Json& gameData, std::int64_t maxScore, std::string_view where)
{
    if (!gameData.is_object()) {
        return std::string(where) + ": an object is expected";
    }
    for (auto it = gameData.begin(); it != gameData.end(); ++it) {
        const auto member = std::find_if(std::begin(kGameData), std::end(kGameData),
                                         [&](const Member& m) { return m.key == it.key(); });
        if (member == std::end(kGameData)) {
            return Path(where, it.key()) + ": not a member of the game data";
        }
        if (auto problem = MemberProblem(*it, *member, Path(where, it.key()), maxScore); !problem.empty()) {
            return problem;
        }
    }
    return {};
}

std::string OwnedItemsProblem(const Json& items)
{
    // Limits the list before the loop looks at any item.
    constexpr std::size_t kMaxItems = 2000;
    if (!items.is_array() || items.size() > kMaxItems) {
        return "io: a list of at most " + std::to_string(kMaxItems) + " items is expected";
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Json& item = items[i];
        // The index counts from zero, so a fault in the third item's id is reported under
        // "io.2.id".
        const std::string where = "io." + std::to_string(i);
        if (!item.is_object()) {
            return where + ": an item object is expected";
        }
        for (auto it = item.begin(); it != item.end(); ++it) {
            const std::string path = Path(where, it.key());
            std::string problem;
            if (it.key() == "id") {
                // "id" must have at least one character, while "tp" below may be empty.
                problem = IdProblem(*it, path, false);
            } else if (it.key() == "tp") {
                problem = IdProblem(*it, path, true);
            } else if (it.key() == "ets") {
                // -1 (or 0) for never: the game sends nothing else.
                problem = IntegerProblem(*it, path, -1, std::numeric_limits<std::int64_t>::max());
            } else {
                problem = path + ": not a member of an owned item";
            }
            if (!problem.empty()) {
                return problem;
            }
        }
        // The loop above sees only members that are there, so a missing "id" needs its own test.
        // "tp" and "ets" may be left out.
        if (!item.contains("id")) {
            return where + ".id: an id of 1 to " + std::to_string(kMaxIdBytes) +
                   " letters, digits, '_', '-' or '.' is expected";
        }
    }
    return {};
}

// Both "out" and "brd" may be absent or empty. Only the form of the ids is checked here, not
// whether the player owns the items.
std::string EquippedProblem(const Json& equipped)
{
    if (!equipped.is_object()) {
        return "eq: an object is expected";
    }
    for (auto it = equipped.begin(); it != equipped.end(); ++it) {
        if (it.key() != "out" && it.key() != "brd") {
            return Path("eq", it.key()) + ": not a member of the equipped items";
        }
        if (auto problem = IdProblem(*it, Path("eq", it.key()), true); !problem.empty()) {
            return problem;
        }
    }
    return {};
}

std::string NameProblem(std::string_view name)
{
    // The test for an empty name must come before front() and back() below, which need at least
    // one character.
    if (name.empty() || name.size() > kMaxNameBytes) {
        return "A name has 1 to 32 characters";
    }
    // A "#" would let a name pass for another player's name and suffix.
    if (name.find('#') != std::string_view::npos) {
        return "A name cannot hold '#'";
    }
    if (name.front() == ' ' || name.back() == ' ') {
        return "A name cannot begin or end with a space";
    }
    // The loop has no step of its own: NextCodePoint moves the position by one to four bytes on
    // success, and a failure returns at once, so it cannot stand still.
    for (std::size_t at = 0; at < name.size();) {
        const auto c = NextCodePoint(name, at);
        if (!c) {
            return "A name must be valid text";
        }
        if (IsHidden(*c)) {
            return "A name cannot hold invisible, control or direction-changing characters";
        }
    }
    return {};
}

std::string EmailProblem(std::string_view email)
{
    if (email.empty()) {
        return {};
    }
    const auto at = email.find('@');
    // Asks for exactly one "@" with something on each side: "a@b" passes, with the sign at 1 and 2
    // < 3, while "@b" and "a@" fail. The test for a missing "@" must precede the arithmetic on its
    // position. Spaces and letters outside ASCII are refused by IsVisibleAscii.
    const bool shaped = email.size() <= kMaxEmailBytes && at != std::string_view::npos && at > 0 &&
                        at + 1 < email.size() && email.find('@', at + 1) == std::string_view::npos &&
                        IsVisibleAscii(email);
    return shaped ? std::string() : "em: an e-mail address or nothing is expected";
}

std::string FacebookIdProblem(std::string_view facebookId)
{
    // Empty text passes both tests. The id is kept as text, so leading zeros and lengths beyond a
    // 64-bit number are no trouble here.
    const bool digits = facebookId.size() <= kMaxFacebookIdBytes && IsDigits(facebookId);
    return digits ? std::string() : "fbid: a Facebook user id (digits) or nothing is expected";
}

std::string DeviceIdProblem(std::string_view deviceId)
{
    // Unlike the e-mail address and the Facebook id, a device id must be present; IsVisibleAscii
    // alone would accept empty text, hence the first test.
    const bool shaped = !deviceId.empty() && deviceId.size() <= kMaxDeviceIdBytes && IsVisibleAscii(deviceId);
    return shaped ? std::string() : "di: a device id of 1 to 128 visible characters is expected";
}

std::string DeviceTypeProblem(std::string_view deviceType)
{
    // Empty text is accepted. The limit of 16 bytes here is tighter than the 64 that IsIdText
    // allows.
    return deviceType.size() <= kMaxDeviceTypeBytes && IsIdText(deviceType)
               ? std::string()
               : "dt: a device type of at most 16 letters or digits is expected";
}

}  // namespace GameServer
