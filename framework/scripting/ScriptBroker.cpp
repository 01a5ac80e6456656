#include "framework/scripting/ScriptBroker.h"

#include "framework/scripting/ScriptLocalStorage.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

constexpr std::size_t kLoggedTopicBytes = 96;

// A script that publishes from onMessage or a per-frame check would flood the
// log with the same line; one per topic and frame says all there is.
bool FirstRefusalThisFrame(std::string_view topic)
{
    static int frame = -1;
    static auto* refused = new std::set<std::string, std::less<>>();
    if (frame != Engine::Time::frameCount) {
        frame = Engine::Time::frameCount;
        refused->clear();
    }
    return refused->emplace(topic).second;
}

}  // namespace

bool ScriptBroker::MayPublish(std::string_view topic)
{
    if (std::find(PUBLISHABLE_TOPICS.begin(), PUBLISHABLE_TOPICS.end(), topic) != PUBLISHABLE_TOPICS.end()) {
        return true;
    }
    return topic.size() > SCRIPT_AREA.size() && topic.starts_with(SCRIPT_AREA);
}

bool ScriptBroker::Publish(Orvel::MessageBrokerFragment& node, std::string_view topic,
                           const Orvel::MessageParameters* parameters)
{
    if (!MayPublish(topic)) {
        // The topic is the script's text: the log gets a bounded piece of it.
        const std::string_view shown = topic.substr(0, kLoggedTopicBytes);
        if (FirstRefusalThisFrame(shown)) {
            ScriptLocalStorage::LogRefusal("may not publish '" + std::string(shown) + "'");
        }
        return false;
    }
    node.Publish(topic, parameters);
    return true;
}
