/*
 * Describes the live events to the script host as named properties, each backed by a getter on the
 * C++ object. EventManager::Script calls Register before it creates the selector, and Registration
 * offers the same function to the host; whichever comes first does the work and later calls return
 * at once.
 */
#include "missions/events/EventScriptTypes.h"

#include "missions/events/EventData.h"
#include "missions/events/EventManager.h"
#include "missions/events/GameEvent.h"
#include "profile/PlayerProfile.h"
#include "profile/ProfileScripting.h"

#include <string>
#include <vector>

namespace Orvel::QuormKodran::Missions::EventScriptTypes {

namespace {

// Turns a missing script text into an empty one.
std::string Text(const std::optional<std::string>& value) { return value.value_or(""); }

}  // namespace

void Register()
{
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set before the work begins, so a call arriving during registration returns as well.
    registered = true;
    GameScriptManager::RegisterType<EventData>("EventData")
        .Property("Id", [](const EventData& d) { return d.Id(); })
        .Property("Value", [](const EventData& d) { return d.Value(); })
        .Property("SubTitle", [](const EventData& d) { return d.SubTitle(); });
    // Data hands out a plain pointer that the event keeps alive. It is not null even without a
    // "dt" object, so the selector can read e.Data.Id without testing Data first.
    GameScriptManager::RegisterType<GameEvent>("GameEvent")
        .Property("Id", [](const GameEvent& e) { return e.Id(); })
        .Property("Type", [](const GameEvent& e) { return e.Type(); })
        .Property("Tag", [](const GameEvent& e) { return e.Tag(); })
        .Property("Title", [](const GameEvent& e) { return e.Title(); })
        .Property("Description", [](const GameEvent& e) { return e.Description(); })
        .Property("Priority", [](const GameEvent& e) { return e.Priority(); })
        .Property("StartTime", [](const GameEvent& e) { return e.StartTime(); })
        .Property("EndTime", [](const GameEvent& e) { return e.EndTime(); })
        .Property("Data", [](const GameEvent& e) { return e.Data().get(); })
        .Property("SubTitle", [](const GameEvent& e) { return e.SubTitle(); })
        .Property("Icon", [](const GameEvent& e) { return e.Icon(); })
        .Property("EventTypeText", [](const GameEvent& e) { return e.EventTypeText(); })
        .Property("DeepLinkScreen", [](const GameEvent& e) {
            // No link, no screen, or a screen that is not a string all give empty text.
            const auto link = e.DeepLink();
            const auto* screen = link ? link.Find("screen") : nullptr;
            return screen && screen->is_string() ? screen->get<std::string>() : std::string();
        });
    // CurrentEvent and PlayableEvent are left out: the selector itself reads
    // this table, and a script asking for them from inside it would recurse.
    GameScriptManager::RegisterType<EventManager>("EventManager")
        .StaticProperty("FILE_NAME", [] { return std::string(EventManager::FILE_NAME); })
        .StaticProperty("ROOT_FIELD_NAME", [] { return std::string(EventManager::ROOT_FIELD_NAME); })
        .StaticProperty("ScriptCode", [] { return EventManager::ScriptCode(); })
        .StaticProperty("AllEvents", [] {
            // The pointers own nothing: the events live as long as the loaded list, or another
            // holder, keeps them.
            std::vector<GameEvent*> out;
            for (const auto& event : EventManager::AllEvents()) {
                out.push_back(event.get());
            }
            return out;
        })
        .StaticProperty("ScriptSource", [] { return Text(EventManager::EvtScript().Code()); });
    // The selector reads player.UnlockedItems to pass over try-outs already owned, so the profile
    // type has to be known even when nobody else has registered it.
    if (!Engine::Lua::ClassOf<PlayerProfile>().registered) {
        ProfileScripting::RegisterPlayerProfile();
    }
}

// Passes the function on without calling it.
GameScriptManager::HostRegistration Registration() { return {"LiveEvents", &Register, {}}; }

}  // namespace Orvel::QuormKodran::Missions::EventScriptTypes
