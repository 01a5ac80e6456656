/*
 * Loads live events into the store in two passes: the first turns each entry of the array into a
 * LiveEvent or stops at a bad one, the second writes them in file order. The returned EventLoad
 * tells the caller how it went.
 */
#include "gameserver/EventFile.h"

#include <vector>

namespace GameServer {

EventLoad LoadEventFile(Storage& storage, const std::filesystem::path& file)
{
    EventLoad load;
    auto parsed = Engine::JsonIO::ParseFile(file);
    if (!parsed || !parsed.value->is_object() || !(*parsed.value)["events"].is_array()) {
        load.error = "the events file holds no \"events\" array" + (parsed.error.empty() ? "" : ": " + parsed.error);
        return load;
    }
    // All checked before any is stored, so a bad file changes nothing.
    std::vector<LiveEvent> events;
    // Counted from 0, so a bad first entry is reported as "event 0".
    int index = 0;
    for (const auto& e : (*parsed.value)["events"]) {
        // Order matters: each member is looked up only once its presence is known, and read as
        // text only once its type is.
        const bool ok = e.is_object() && e.contains("_id") && e["_id"].is_string() &&
                        !e["_id"].get_ref<const std::string&>().empty() && e.contains("st") &&
                        e["st"].is_number_integer() && e.contains("et") && e["et"].is_number_integer();
        if (!ok) {
            load.error = "event " + std::to_string(index) + " needs a text \"_id\" and integer \"st\" and \"et\"";
            return load;
        }
        events.push_back({e["_id"].get<std::string>(), e["st"].get<std::int64_t>(), e["et"].get<std::int64_t>(), e});
        ++index;
    }
    for (const LiveEvent& e : events) {
        if (storage.PutEvent(e) != StoreStatus::Ok) {
            load.error = "the store refused event " + e.id;
            return load;
        }
        ++load.stored;
    }
    return load;
}

}  // namespace GameServer
