#pragma once
// Pickup locations: for each slot difficulty ("easy", "medium", "hard") a
// weighted list of reward tables (pickup configurations, by their type),
// read from "jsons/pickuplocs". A location draws one table per request with
// the class's own generator. Main thread. Failure: a missing document or
// difficulty gives no location; a draw that names no table gives none.

#include "framework/core/BaseConfig.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

class PickupConfig;

struct PickupLocationJSONFieldNames {
    static constexpr std::string_view JSONFileName = "jsons/pickuplocs";
    static constexpr std::string_view RootKey = "pickuplocs";
    static constexpr std::string_view Id = "_id";
    static constexpr std::string_view Type = "tp";
    static constexpr std::string_view Buckets = "bkts";
    static constexpr std::string_view Probability = "pr";
    static constexpr std::string_view ConfigType = "tp";
};

struct PickupLocationTypes {
    static constexpr std::string_view Easy = "easy";
    static constexpr std::string_view Medium = "medium";
    static constexpr std::string_view Hard = "hard";
};

class PickupBucket : public Orvel::Core::BaseModel {
public:
    using BaseModel::BaseModel;

    // The weight; a negative one weighs nothing.
    std::int32_t Probability() const;
    std::optional<std::string> ConfigType() const { return GetString(PickupLocationJSONFieldNames::ConfigType); }
};

class PickupLocation : public Orvel::Core::BaseModel {
public:
    using BaseModel::BaseModel;

    std::optional<std::string> Id() const override { return GetString(PickupLocationJSONFieldNames::Id); }
    std::optional<std::string> Type() const { return GetString(PickupLocationJSONFieldNames::Type); }
    // In document order; built on first read and kept.
    const std::vector<std::shared_ptr<PickupBucket>>& Buckets() const;
    std::int32_t TotalProbability() const;
    std::int32_t MaxProbability() const;
    // A reward table drawn from the buckets, or null.
    std::shared_ptr<PickupConfig> CalculatedPickupConfig() const;

    // min + (max - min) * [0, 1), and a whole number in [min, max) (min when
    // the range is empty), from the one generator of all locations.
    static float GetRandomNumber(float min, float max);
    static std::int32_t GetRandomNumber(std::int32_t min, std::int32_t max);
    // Repeatable draws for a seeded run or a test.
    static void SeedRandom(std::uint32_t seed);

private:
    mutable std::optional<std::vector<std::shared_ptr<PickupBucket>>> buckets_;
};

class PickupLocationManager : public Orvel::Core::BaseConfig<PickupLocationManager, PickupLocation> {
public:
    PickupLocationManager() = default;
    std::string_view ResourceName() const override { return PickupLocationJSONFieldNames::JSONFileName; }
    std::string_view RootKey() const override { return PickupLocationJSONFieldNames::RootKey; }

    // The first location for the difficulty, or null.
    static std::shared_ptr<PickupLocation> GetPickupLocation(std::string_view type);
};
