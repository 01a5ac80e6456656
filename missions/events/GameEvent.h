#pragma once
// One live event of "jsons/events": its window (Unix seconds, UTC, start
// included, end excluded), type, texts, payload and deep link. The payload
// record is built on its first read and kept for the event's life; a reload
// of the events makes new event objects. Main thread. Reads never fail: a
// missing number is 0, a missing text or object is none.

#include "framework/core/BaseModel.h"
#include "missions/events/EventData.h"
#include "platform/lua/LuaValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Orvel::QuormKodran::Missions {

class GameEvent : public Orvel::Core::BaseModel {
public:
    using BaseModel::BaseModel;

    // Events are keyed by "_id", as the server stores them.
    std::optional<std::string> Id() const override { return GetString("_id"); }
    std::optional<std::string> Type() const { return GetString("tp"); }
    std::optional<std::string> Tag() const { return GetString("tg"); }
    std::optional<std::string> Title() const { return GetString("nm"); }
    std::optional<std::string> Description() const { return GetString("ds"); }
    float Priority() const { return GetFloat("pr"); }
    std::int64_t StartTime() const { return GetLong("st"); }
    std::int64_t EndTime() const { return GetLong("et"); }
    // Never null: an event without "dt" has an empty payload.
    const std::shared_ptr<EventData>& Data() const;
    // The "dl" object; empty when absent. Its "screen" names the target.
    Orvel::Core::DocRef DeepLink() const { return Get<Orvel::Core::DocRef>("dl"); }
    std::optional<std::string> SubTitle() const { return Data()->SubTitle(); }

    // The sprite standing for the event (see the cpp for the per-type rule).
    std::string Icon() const;
    // "Multiplier\nEVENT", "Mystery\nEVENT", "Tryout\nEVENT" or "EVENT".
    std::string EventTypeText() const;

    bool IsType(std::string_view type) const { return Type().value_or("") == type; }

    const Engine::Lua::LifeToken& lifeToken() const { return life_; }

private:
    mutable std::shared_ptr<EventData> _evtData;
    Engine::Lua::LifeToken life_;
};

}  // namespace Orvel::QuormKodran::Missions
