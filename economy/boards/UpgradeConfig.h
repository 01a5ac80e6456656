#pragma once
// One upgrade configuration: the use rules of a booster or a power-up level,
// keyed by that item's game-element id (lower-case "id", unlike boards and
// boosters). Read-only over its object of "jsons/upgradeconfig"; any thread
// may read. Failure: a missing key reads as false or 0; the price falls back
// to "coin" (matching no currency, so free) and 0.

#include "economy/ItemPrice.h"
#include "framework/core/BaseModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class GameElement;

struct ConfigJSONFields {
    static constexpr std::string_view JSONFileName = "jsons/upgradeconfig";
    static constexpr std::string_view RootKey = "upgradeconfig";
    static constexpr std::string_view Id = "id";
    static constexpr std::string_view UseLimit = "use_count";
    static constexpr std::string_view Duration = "use_duration";
    static constexpr std::string_view UpgradeAdd = "upgrade_add";
    static constexpr std::string_view IsStoreVisible = "isv";
};

class UpgradeConfig : public Orvel::Core::BaseModel {
public:
    using BaseModel::BaseModel;

    std::optional<std::string> Id() const override { return GetString(ConfigJSONFields::Id); }
    bool IsStoreVisible() const { return GetBool(ConfigJSONFields::IsStoreVisible); }
    // Uses allowed in one showing of the boosts panel.
    std::int32_t UseLimit() const { return GetInt(ConfigJSONFields::UseLimit); }
    // The first use's effect: seconds of flight or of a power-up, or the
    // amount a score booster adds to the multiplier.
    float Duration() const { return GetFloat(ConfigJSONFields::Duration); }
    // What each further use in the same showing adds.
    std::int32_t UpgradeAdd() const { return GetInt(ConfigJSONFields::UpgradeAdd); }

    std::shared_ptr<GameElement> ItemGameElement() const;
    ItemPrice Price() const;
    std::string CurrencyTypeStr() const { return Price().type; }
    std::int32_t CurrencyValue() const { return Price().amount; }
    bool NeedsMirsels() const;
    bool CanPurchase() const { return Price().CanAfford(); }
};
