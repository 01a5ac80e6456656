/*
 * Reduces the data of an opened notification to three checked strings. Checked reads the fields
 * through Text, tests screen, item and value in turn, claims a reward's id last and builds a new
 * object from what passed. The first failing test logs its reason through Refuse and ends the call
 * with nothing.
 */
#include "ui/frontend/notifications/NotificationLink.h"

#include "framework/storage/ClaimedIds.h"

#include "platform/engine/Debug.h"

#include <array>
#include <charconv>

namespace {

constexpr std::array<std::string_view, 9> kScreens = {"free", "offer",       "cstore", "fstore", "fbgift",
                                                      "miss", "leaderboard", "spls",   "coins"};
constexpr long kMaxValue = 1'000'000;

std::string Text(const Engine::Json& data, const char* key)
{
    // A missing key and a value that is not a string both read as empty, so a JSON number 500
    // under "value" counts as no value.
    const auto it = data.find(key);
    return it != data.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void Refuse(std::string_view why) { Engine::Debug::LogWarning("[NotificationLink] notification ignored: " + std::string(why)); }

}  // namespace

bool NotificationLink::IsOfTheForm(std::string_view text)
{
    if (text.size() > NotificationLink::kMaxField) {
        return false;
    }
    // Empty text passes, which lets a notification leave out its item; the reward id therefore has
    // its own test for empty.
    for (char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

bool NotificationLink::IsGameScreen(std::string_view screen)
{
    for (std::string_view s : kScreens) {
        if (s == screen) {
            return true;
        }
    }
    return false;
}

std::optional<Engine::Json> NotificationLink::Checked(const Engine::Json& additionalData)
{
    if (!additionalData.is_object()) {
        Refuse("no data");
        return std::nullopt;
    }
    const std::string screen = Text(additionalData, "screen");
    const std::string item = Text(additionalData, "item");
    const std::string value = Text(additionalData, "value");
    if (!IsGameScreen(screen)) {
        Refuse("not one of the game's screens");
        return std::nullopt;
    }
    if (!IsOfTheForm(item)) {
        Refuse("an item id not of the catalogue's form");
        return std::nullopt;
    }
    long number = 0;
    if (!value.empty()) {
        // The whole text must be a number: "12a" stops at the a and is refused, as are "-1" and
        // "1000001", while "1000000" passes. Overflow comes back as an error.
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        if (error != std::errc() || end != value.data() + value.size() || number < 0 || number > kMaxValue) {
            Refuse("a value out of bounds");
            return std::nullopt;
        }
    }
    if (screen == "free") {
        const std::string id = Text(additionalData, "nid");
        if (id.empty() || !IsOfTheForm(id)) {
            Refuse("a reward without a notification id");
            return std::nullopt;
        }
        // Claimed after the other tests, so that a notification refused for its item or value does
        // not use up its id.
        if (!ClaimedIds::Claim(kClaimedKey, id, kMaxClaimed)) {
            Refuse("a reward already claimed");
            return std::nullopt;
        }
    }
    return Engine::Json{{"screen", screen}, {"item", item}, {"value", value}};
}
