/*
 * Connects a script record to the broker, forwarding each message of its topics to the script's
 * onMessage.
 */
#include "framework/scripting/GameScript.h"

#include <optional>

// The base takes the document first, because Name() and Code() read from it.
GameScript::GameScript(Orvel::Core::DocRef doc)
    : BaseModel(std::move(doc)), _LUAScript(std::make_unique<Orvel::GameScripts::LUAScript>(Name(), Code()))
{
}

void GameScript::ReceiveMessage(std::string_view message, const Engine::Json* parameters)
{
    std::optional<Engine::Json> params;
    // A null pointer leaves this empty, which differs from an empty object.
    if (parameters) {
        params = *parameters;
    }
    _LUAScript->Execute(ON_MESSAGE, std::string(message), params);
}

void GameScript::Subscribe(std::string_view topic)
{
    // The token lives in this record, so the callback never outlives it.
    subscriptions_.push_back(Orvel::MessageBroker::Subscribe(
        topic, [this](std::string_view message, const Engine::Json* parameters) { ReceiveMessage(message, parameters); }));
}
