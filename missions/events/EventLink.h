#pragma once
// Where an event popup's action may lead: the event's deep link ("dl") is
// followed only when its `screen` is one of the game's own screens and its
// item id is of the catalogue's form. Event data comes from the server, so
// anything else is logged and ignored. A "free" reward is granted once per
// event, by the event's id, with the mark kept in the save: a second tap, a
// second opening or a second launch grants nothing. Main thread. Failure: a
// refused link is logged with its reason and nothing is navigated.

#include <cstddef>
#include <string_view>

namespace Orvel::QuormKodran::Missions {

class GameEvent;

class EventLink {
public:
    static constexpr std::string_view kClaimedKey = "evt_free_claimed";
    static constexpr std::size_t kMaxClaimed = 64;

    // Navigates to the event's link (GameManager::NavigateTo with the payload's
    // id and value); false when there is no link or it was refused.
    static bool Follow(const GameEvent& event);
};

}  // namespace Orvel::QuormKodran::Missions
