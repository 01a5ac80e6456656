#pragma once
// The payload of a live event (its "dt" object): the game element it is
// about, its multiplier or deep-link value and the popup's subtitle. A
// missing payload reads as an empty one: no id, value 0, no subtitle.
// Main thread; reads never fail (missing keys give the defaults).

#include "framework/core/BaseModel.h"
#include "platform/lua/LuaValue.h"

#include <optional>
#include <string>

namespace Orvel::QuormKodran::Missions {

class EventData : public Orvel::Core::BaseModel {
public:
    using BaseModel::BaseModel;

    // The game-element id: the try-out item, the icon item, the link's item.
    std::optional<std::string> Id() const override { return GetString("id"); }
    int Value() const { return GetInt("vl"); }
    std::optional<std::string> SubTitle() const { return GetString("st"); }

    // Scripts holding this object see it die with it.
    const Engine::Lua::LifeToken& lifeToken() const { return life_; }

private:
    Engine::Lua::LifeToken life_;
};

}  // namespace Orvel::QuormKodran::Missions
