/*
 * Tests an event's deep link step by step and navigates only once the tests have passed. Screen
 * and item form come first, so a link refused for either uses up no claim. The claim on a free
 * reward is made before the navigation, so a repeated tap stops there.
 */
#include "missions/events/EventLink.h"

#include "missions/events/GameEvent.h"

#include "framework/storage/ClaimedIds.h"
#include "platform/engine/Debug.h"
#include "run/controller/GameManager.h"
#include "ui/frontend/home/ScreenNames.h"
#include "ui/frontend/notifications/NotificationLink.h"

#include <string>

namespace Orvel::QuormKodran::Missions {

namespace {

// The result is false in every case, so Follow can log and leave in one statement.
bool Refuse(const std::string& eventId, std::string_view why)
{
    Engine::Debug::LogWarning("[EventLink] link of event " + eventId + " ignored: " + std::string(why));
    return false;
}

}  // namespace

bool EventLink::Follow(const GameEvent& event)
{
    const Orvel::Core::DocRef link = event.DeepLink();
    if (!link) {
        return false;
    }
    const std::string eventId = event.Id().value_or("");
    const Engine::Json* screenValue = link.Find("screen");
    const std::string screen = screenValue && screenValue->is_string() ? screenValue->get<std::string>() : "";
    if (!NotificationLink::IsGameScreen(screen)) {
        return Refuse(eventId, "not one of the game's screens");
    }
    const std::string item = event.Data()->Id().value_or("");
    if (!NotificationLink::IsOfTheForm(item)) {
        return Refuse(eventId, "an item id not of the catalogue's form");
    }
    if (screen == ScreenNames::FreeItem) {
        // An event without an id reads as empty text; claiming that would make all such events
        // share one mark.
        if (!NotificationLink::IsOfTheForm(eventId) || eventId.empty()) {
            return Refuse(eventId, "a reward of an event without an id");
        }
        if (!ClaimedIds::Claim(kClaimedKey, eventId, kMaxClaimed)) {
            return Refuse(eventId, "its reward was already granted");
        }
    }
    GameManager::NavigateTo(item, screen, event.Data()->Value());
    return true;
}

}  // namespace Orvel::QuormKodran::Missions
