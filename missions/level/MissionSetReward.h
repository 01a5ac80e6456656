#pragma once
// The reward entries of a mission set, as the set's document lists them.
// They are descriptive: a claim grants none of them; the one thing read from
// them is the set's multiplier (the "multiplier" item of the first entry).
// Main thread. Nothing fails: missing keys read as empty, 0 or false, and a
// quantity that is not a whole number reads as 0.

#include "framework/core/BaseModel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel::QuormKodran::Missions {

struct MissionRewardTypes {
    static constexpr std::string_view Multiplier = "multiplier";
};

struct MissionRewardsFields {
    static constexpr std::string_view Priority = "pr";
    static constexpr std::string_view Description = "ds";
    static constexpr std::string_view Items = "it";

    struct RewardItemFields {
        static constexpr std::string_view GameElementId = "ge";
        static constexpr std::string_view Quantity = "qt";
        static constexpr std::string_view Type = "tp";
        static constexpr std::string_view IsConsumable = "ic";
    };
};

class MissionSetRewardItem : public Orvel::Core::BaseModel {
public:
    explicit MissionSetRewardItem(Orvel::Core::DocRef doc) : BaseModel(std::move(doc)) {}

    // The game element's id.
    std::optional<std::string> Id() const override
    {
        return GetString(MissionRewardsFields::RewardItemFields::GameElementId);
    }
    std::int32_t Quantity() const;
    std::string Type() const { return GetString(MissionRewardsFields::RewardItemFields::Type).value_or(""); }
    bool IsConsumable() const { return TryGetBool(MissionRewardsFields::RewardItemFields::IsConsumable).value; }
};

class MissionSetReward : public Orvel::Core::BaseModel {
public:
    explicit MissionSetReward(Orvel::Core::DocRef doc) : BaseModel(std::move(doc)) {}

    float Priority() const { return TryGetFloat(MissionRewardsFields::Priority).value; }
    std::string Description() const { return GetString(MissionRewardsFields::Description).value_or(""); }
    // In document order; built on first access and kept.
    const std::vector<std::shared_ptr<MissionSetRewardItem>>& Items() const;

private:
    mutable std::optional<std::vector<std::shared_ptr<MissionSetRewardItem>>> items_;
};

}  // namespace Orvel::QuormKodran::Missions
