#pragma once
// The "event_script" object of the document "jsons/event_script": the
// server's copy of a selector. It is read and kept, never run: the selector
// that decides the live event is the one built into the game. Main thread;
// a missing document or key reads as no code.

#include "framework/core/BaseModel.h"

#include <optional>
#include <string>

namespace Orvel::QuormKodran::Missions {

class EventScript : public Orvel::Core::BaseModel {
public:
    using BaseModel::BaseModel;

    std::optional<std::string> Code() const { return GetString("sc"); }
};

}  // namespace Orvel::QuormKodran::Missions
