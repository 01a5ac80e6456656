#pragma once
// What an opened notification may ask of the game: one of the game's own
// screens ("free", "offer", "cstore", "fstore", "fbgift", "miss",
// "leaderboard", "spls", "coins"), an item id of the catalogue's form and a
// bounded value. A "free" reward is claimed once per notification, by the
// notification's id ("nid"): the same data opened again, or data without an
// id, opens nothing. Main thread only. Failure: refused data is logged with
// its reason and dropped.

#include "platform/json/Json.h"

#include <optional>
#include <string>
#include <string_view>

class NotificationLink {
public:
    static constexpr std::string_view kClaimedKey = "notif_claimed_ids";
    static constexpr std::size_t kMaxClaimed = 64;
    static constexpr std::size_t kMaxField = 64;

    // The data as the run core reads it ("screen", "item", "value"), or
    // nothing when it may not be acted on.
    static std::optional<Engine::Json> Checked(const Engine::Json& additionalData);
    static bool IsGameScreen(std::string_view screen);
    // Letters, digits, "_" and "-", at most kMaxField: an id as the catalogue writes them.
    static bool IsOfTheForm(std::string_view text);
};
