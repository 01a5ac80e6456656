#pragma once
// One message-driven script of the scripts document: its record (id, name,
// code, topics) and the script object made from it, whose code runs once when
// the record is built. The manager subscribes it to its topics; the
// subscriptions belong to the record, so they end when the record is dropped.
// Main thread. A failing onMessage is logged with the script's name and the
// delivery goes on to the next subscriber.

#include "framework/core/BaseModel.h"
#include "framework/messaging/MessageBroker.h"
#include "framework/scripting/LUAScript.h"
#include "framework/scripting/ScriptConversions.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GameScript : public Orvel::Core::BaseModel {
public:
    static constexpr std::string_view NAME = "name";
    static constexpr std::string_view CODE = "code";
    static constexpr std::string_view URI = "uri";
    static constexpr std::string_view ON_MESSAGE = "onMessage";

    explicit GameScript(Orvel::Core::DocRef doc);
    GameScript(const GameScript&) = delete;
    GameScript& operator=(const GameScript&) = delete;

    std::string Name() const { return GetString(NAME).value_or(""); }
    std::string Code() const { return GetString(CODE).value_or(""); }
    // The broker topics; empty when the key is missing.
    std::vector<std::string> URIList() const { return GetStringList(URI); }

    // The broker callback: the script's onMessage(message, parameters), with
    // nil parameters for a publication that had none.
    void ReceiveMessage(std::string_view message, const Engine::Json* parameters);

    Orvel::GameScripts::LUAScript& Script() { return *_LUAScript; }

    // Only the manager subscribes and unsubscribes records.
    void Subscribe(std::string_view topic);
    void UnsubscribeAll() { subscriptions_.clear(); }
    std::size_t SubscriptionCount() const { return subscriptions_.size(); }

    const Engine::Lua::LifeToken& lifeToken() const { return life_; }

private:
    std::unique_ptr<Orvel::GameScripts::LUAScript> _LUAScript;
    std::vector<Orvel::Subscription> subscriptions_;
    Engine::Lua::LifeToken life_;
};
