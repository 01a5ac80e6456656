#pragma once
// What scripts reach of the broker: every subscription, but publications of
// only the topics a script has reason to send. Scripts arrive with documents
// the server can replace, and a topic is a command to whoever listens (one
// wears an outfit, others grant rewards), so a refused publication reaches
// nobody and is logged, once per topic and frame, with the script's id.
// Main thread, like the scripts.

#include "framework/messaging/MessageBroker.h"

#include <array>
#include <string_view>

class ScriptBroker {
public:
    // Requests that screens read again what the host keeps: mission
    // progress (mission scripts keep their data), the map, the offers.
    static constexpr std::array<std::string_view, 4> PUBLISHABLE_TOPICS = {
        "//mission/update", "//mission/setdata", "//map/update", "//app/sploffer_refresh"};
    // The scripts' own area, for message-driven scripts that talk to each
    // other; nothing of the game's listens below it.
    static constexpr std::string_view SCRIPT_AREA = "//script/";

    static bool MayPublish(std::string_view topic);
    // The one way a script publishes; false (and logged) when refused.
    static bool Publish(Orvel::MessageBrokerFragment& node, std::string_view topic,
                        const Orvel::MessageParameters* parameters);
};
