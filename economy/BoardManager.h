#pragma once
// The board catalogue: the boards ("jsons/bikes") and their ride properties
// ("jsons/bprops", one set per board id), as far as a run needs them: how
// long a ride lasts, how fast it goes and how long it cools down. Reads from
// any thread, as for every configuration. Failure: a missing document, board
// or property set reads as null; a missing number as 0.

#include "framework/core/BaseConfig.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct BoardJSONFields {
    static constexpr std::string_view JSONFileName = "jsons/bikes";
    static constexpr std::string_view RootKey = "bikes";
    static constexpr std::string_view Id = "Id";
    static constexpr std::string_view Name = "Name";
    static constexpr std::string_view Template = "Prefab";
    static constexpr std::string_view TrailEffect = "Effect";
    static constexpr std::string_view RunningSound = "snd_gme";
};

struct BikePropJSONFields {
    static constexpr std::string_view JSONFileName = "jsons/bprops";
    static constexpr std::string_view RootKey = "bprops";
    static constexpr std::string_view Properties = "props";
    static constexpr std::string_view BaseSpeed = "bspd";
    static constexpr std::string_view BaseDuration = "bdur";
};

struct BikePropertyTypes {
    static constexpr std::string_view Duration = "dur";
    static constexpr std::string_view CoolDown = "cool";
    static constexpr std::string_view Speed = "spd";
};

// The game's ride constants the properties scale.
struct BoardRideConfig {
    static constexpr float BikeBaseDuration = 15.0f;
    static constexpr float CoolDownTime = 5.0f;
};

class BikePropertySet : public Orvel::Core::BaseModel {
public:
    using BaseModel::BaseModel;

    std::optional<std::string> Id() const override { return GetString("Id"); }
    float BaseDuration() const { return GetFloat(BikePropJSONFields::BaseDuration); }
    float BaseSpeed() const { return GetFloat(BikePropJSONFields::BaseSpeed); }
    // The `val` of the first property of that type, 0 without one.
    float FirstValue(std::string_view type) const;
};

class Board : public Orvel::Core::BaseModel {
public:
    using BaseModel::BaseModel;

    std::optional<std::string> Id() const override { return GetString(BoardJSONFields::Id); }
    std::string Name() const { return GetString(BoardJSONFields::Name).value_or(""); }
    std::string Template() const { return GetString(BoardJSONFields::Template).value_or(""); }
    std::string TrailEffect() const { return GetString(BoardJSONFields::TrailEffect).value_or(""); }
    std::string RunningSound() const { return GetString(BoardJSONFields::RunningSound).value_or(""); }

    // The ride figures, from the board's property set (0 without one).
    std::shared_ptr<BikePropertySet> PropertySet() const;
    float BaseDuration() const;
    float BaseSpeed() const;
    float DurationIncreaseFactor() const;
    float RecoverSpeedFactor() const;
    float SpeedIncreaseFactor() const;

private:
    mutable std::shared_ptr<BikePropertySet> set_;
};

class BikePropertyManager : public Orvel::Core::BaseConfig<BikePropertyManager, BikePropertySet> {
public:
    std::string_view ResourceName() const override { return BikePropJSONFields::JSONFileName; }
    std::string_view RootKey() const override { return BikePropJSONFields::RootKey; }

    static std::shared_ptr<BikePropertySet> GetPropertySetForBike(std::string_view boardId);
};

class BoardManager : public Orvel::Core::BaseConfig<BoardManager, Board> {
public:
    std::string_view ResourceName() const override { return BoardJSONFields::JSONFileName; }
    std::string_view RootKey() const override { return BoardJSONFields::RootKey; }

    static std::shared_ptr<Board> GetBoardById(std::string_view boardId);
};
