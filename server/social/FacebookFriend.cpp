/*
 * Turns loosely typed friend JSON into plain records. The constructor tries several spellings of a
 * key and accepts numbers where text is expected and the reverse; what cannot be read leaves the
 * default standing. The list readers are stricter about shape and give up on the whole list at the
 * first element that is no object. Zone and level can also be filled in later from a combined key.
 */
#include "server/social/FacebookFriend.h"

#include "framework/util/InvariantText.h"
#include "framework/util/Util.h"
#include "server/social/FacebookSDK.h"

#include <cmath>
#include <limits>

namespace {

// A numeric id such as 42 becomes "42" and a boolean "true" or "false"; null, arrays and objects
// give nothing, so the caller's field stays.
std::optional<std::string> Text(const Engine::Json& value)
{
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_number() || value.is_boolean()) {
        return value.dump();
    }
    return std::nullopt;
}

// Fractions are cut toward zero, 3.9 giving 3. The range is tested before the cast because
// converting a double that does not fit an int is undefined behaviour. Booleans give nothing.
std::optional<int> Whole(const Engine::Json& value)
{
    if (value.is_number()) {
        const double d = value.get<double>();
        if (std::isfinite(d) && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) {
            return static_cast<int>(d);
        }
        return std::nullopt;
    }
    if (value.is_string()) {
        if (const auto parsed = Orvel::InvariantText::ParseInt32(value.get<std::string>())) {
            return parsed.value;
        }
    }
    return std::nullopt;
}

// The later of several keys present wins.
void ReadText(const Engine::Json& json, std::initializer_list<std::string_view> keys, std::string& field)
{
    // The order is that of the list, not of the document, and an unreadable value does not undo an
    // earlier one: "id" of "7" with "f" null keeps "7".
    for (std::string_view key : keys) {
        if (const auto it = json.find(std::string(key)); it != json.end()) {
            if (auto text = Text(*it)) {
                field = std::move(*text);
            }
        }
    }
}

void ReadWhole(const Engine::Json& json, std::initializer_list<std::string_view> keys, int& field)
{
    for (std::string_view key : keys) {
        if (const auto it = json.find(std::string(key)); it != json.end()) {
            if (const auto n = Whole(*it)) {
                field = *n;
            }
        }
    }
}

// Starts from the present text, so a missing key changes nothing. A -1, as number or text, is
// shown as "NA"; 12 becomes "12".
void ReadFigure(const Engine::Json& json, std::string_view key, std::string& field)
{
    std::string text = field;
    ReadText(json, {key}, text);
    field = text == "-1" ? "NA" : text;
}

std::vector<std::string> Words(const std::string& name)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : name) {
        if (c == ' ') {
            if (!word.empty()) {
                words.push_back(std::move(word));
                // A moved-from string has unspecified content, so it is emptied before the next
                // word is gathered.
                word.clear();
            }
        } else {
            word += c;
        }
    }
    if (!word.empty()) {
        words.push_back(std::move(word));
    }
    return words;
}

}  // namespace

FacebookFriend::FacebookFriend(const Engine::Json& json)
{
    if (!json.is_object()) {
        return;
    }
    ReadText(json, {"fbid", "id", "f", "fb"}, UserId);
    ReadText(json, {"name", "nm", "n"}, Name);
    if (const auto it = json.find("installed"); it != json.end() && it->is_boolean()) {
        IsApplicationInstalled = it->get<bool>();
    }
    if (const auto it = json.find("bt"); it != json.end() && it->is_number()) {
        BestTime = static_cast<float>(it->get<double>());
    }
    ReadWhole(json, {"lv"}, LevelNumber);
    ReadWhole(json, {"zn", "current_zone"}, ZoneNumber);
    ReadText(json, {"ch"}, CharacterName);
    ReadFigure(json, "rp", RacesPlayed);
    ReadFigure(json, "rw", RacesWon);
    ReadFigure(json, "wp", WinPercentage);
    ReadFigure(json, "ht", TotalHits);
    ReadFigure(json, "dt", TotalDeaths);
    ReadFigure(json, "tr", Trophies);
    // The key's presence alone sets the flags: null or a non-array gives three falses, while no
    // key leaves the field empty. An array of just 1 gives true, false, false, and extra entries
    // are ignored. A JSON true counts as false, since Whole reads no booleans.
    if (const auto it = json.find("cc"); it != json.end()) {
        std::array<bool, 3> flags{};
        if (it->is_array()) {
            for (std::size_t i = 0; i < flags.size() && i < it->size(); ++i) {
                flags[i] = Whole((*it)[i]) == 1;
            }
        }
        ChallengesCompleted = flags;
    }
}

std::string FacebookFriend::FirstName() const
{
    const auto words = Words(Name);
    return words.empty() ? std::string() : words.front();
}

// A name of one word gives that word as both first and last name.
std::string FacebookFriend::LastName() const
{
    const auto words = Words(Name);
    return words.empty() ? std::string() : words.back();
}

std::string FacebookFriend::ImageURL() const { return Orvel::Util::GetFBAvatarURL(UserId); }

bool FacebookFriend::IsCurrentPlayer() const { return UserId == FacebookSDK::Instance().UserId(); }

// Splits at the first underscore; without one, both numbers stay. The halves are parsed
// independently, so a zone that is no number still lets the level be set. The "Zone" prefix is
// optional: "3_12" reads the same as "Zone3_12".
void FacebookFriend::PopulateZoneAndLevelFromKey(std::string_view key)
{
    const auto cut = key.find('_');
    if (cut == std::string_view::npos) {
        return;
    }
    std::string zone(key.substr(0, cut));
    if (const auto at = zone.find("Zone"); at != std::string::npos) {
        zone.erase(at, 4);
    }
    if (const auto z = Orvel::InvariantText::ParseInt32(zone)) {
        ZoneNumber = z.value;
    }
    if (const auto l = Orvel::InvariantText::ParseInt32(key.substr(cut + 1))) {
        LevelNumber = l.value;
    }
}

// An empty array gives an empty list, which callers can tell apart from nothing.
std::optional<std::vector<FacebookFriend>> FacebookFriend::GetFriendsFromJson(const Engine::Json& friends)
{
    if (!friends.is_array()) {
        return std::nullopt;
    }
    std::vector<FacebookFriend> list;
    list.reserve(friends.size());
    for (const Engine::Json& element : friends) {
        if (!element.is_object()) {
            return std::nullopt;
        }
        list.emplace_back(element);
    }
    return list;
}

std::optional<std::vector<FacebookFriend>> FacebookFriend::GetFriendsFromJson(std::string_view json)
{
    if (json.empty()) {
        return std::nullopt;
    }
    Engine::JsonResult parsed = Engine::JsonIO::Parse(json);
    return parsed ? GetFriendsFromJson(*parsed.value) : std::nullopt;
}
