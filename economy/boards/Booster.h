#pragma once
// One booster of the "Boosters" document: a consumable the store sells one
// at a time (board rides, mystery boxes, head starts, score boosters, the
// mission skip). Its price comes from its game element, its use rules from
// the upgrade configuration of the same id, the held count from the
// profile. Main thread. Failure: a missing element or configuration reads as
// none; the price then falls back to "coin" (free) and 0, the use rules to 0.

#include "economy/ItemPrice.h"
#include "economy/boards/UpgradeConfig.h"
#include "framework/core/BaseModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class GameElement;

struct BoosterSONFields {
    static constexpr std::string_view JSONFileName = "Boosters";
    static constexpr std::string_view RootKey = "Boosters";
    static constexpr std::string_view Id = "Id";
    static constexpr std::string_view SortId = "SortId";
    static constexpr std::string_view Name = "Name";
    static constexpr std::string_view Description = "Description";
    static constexpr std::string_view Image = "Icon";
    static constexpr std::string_view BoosterType = "Type";
    static constexpr std::string_view ShortName = "ShortName";
};

struct BoostersType {
    static constexpr std::string_view MissionSkip = "missionskip";
    static constexpr std::string_view Frisbee = "frisbee";
    static constexpr std::string_view Mysterybox = "mysterybox";
    static constexpr std::string_view ScoreBooster = "scorebooster";
    static constexpr std::string_view HeadStart = "headstart";
};

class Booster : public Orvel::Core::BaseModel {
public:
    using BaseModel::BaseModel;

    // The ids the boosts panel spends.
    static constexpr std::string_view ScoreBoosterId = "IGU-003";
    static constexpr std::string_view HeadStartId = "IGU-004";

    std::optional<std::string> Id() const override { return GetString(BoosterSONFields::Id); }
    std::int32_t SortId() const { return GetInt(BoosterSONFields::SortId); }
    std::string Name() const { return GetString(BoosterSONFields::Name).value_or(""); }
    std::string Description() const { return GetString(BoosterSONFields::Description).value_or(""); }
    std::string Image() const { return GetString(BoosterSONFields::Image).value_or(""); }
    std::string BoosterType() const { return GetString(BoosterSONFields::BoosterType).value_or(""); }
    std::string ShortName() const { return GetString(BoosterSONFields::ShortName).value_or(""); }

    std::shared_ptr<GameElement> ItemGameElement() const;
    bool IsMissionSkip() const;

    // The use rules; without a configuration the booster is hidden from the
    // store and every figure is 0, so the panel never spends one.
    std::shared_ptr<UpgradeConfig> Config() const;
    bool IsStoreVisible() const;
    std::int32_t UseLimit() const;
    float Duration() const;
    std::int32_t IncrementValue() const;

    // How many the player holds, by type; 0 for the mission skip.
    std::int32_t BoosterCount() const;

    ItemPrice Price() const;
    std::string CurrencyTypeStr() const { return Price().type; }
    std::int32_t CurrencyValue() const { return Price().amount; }
    bool NeedsMirsels() const;
    bool CanPurchase() const { return Price().CanAfford(); }
};
