#pragma once
// The three timed power-ups of a run (jetpack, magnet, score multiplier)
// and their levels: level 0 is the base level, 1 and up are upgrades the
// player buys; each level is a catalogue element and its run duration comes
// from the upgrade configuration. The catalogue document is "upgrades",
// kept in "SortId" order. Main thread for ownership and prices; loading is
// the configuration's. Unknown ids give nothing.

#include "profile/GameElement.h"

#include "framework/core/BaseCollection.h"
#include "framework/core/BaseConfig.h"
#include "framework/core/BaseModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PickupJSONFields {
    static constexpr std::string_view JSONFileName = "upgrades";
    static constexpr std::string_view RootKey = "upgrades";
    static constexpr std::string_view Id = "Id";
    static constexpr std::string_view Type = "Type";
    static constexpr std::string_view Name = "Name";
    static constexpr std::string_view ShortName = "ShortName";
    static constexpr std::string_view Icon = "Icon";
    static constexpr std::string_view Description = "Description";
    static constexpr std::string_view SortId = "SortId";
    static constexpr std::string_view Levels = "Levels";
    struct PickupLevelFields {
        static constexpr std::string_view Level = "ln";
        static constexpr std::string_view GameElementId = "ge";
    };
};

// The power-ups' ids.
struct PickupType {
    static constexpr std::string_view JetPack = "IGU-006-00";
    static constexpr std::string_view Magnet = "IGU-012-00";
    static constexpr std::string_view ScoreMultiply = "IGU-018-00";
};

// The power-ups' kinds.
struct PickupTypes {
    static constexpr std::string_view JetPack = "jetpack";
    static constexpr std::string_view Magnet = "magnet";
    static constexpr std::string_view Multiplier = "multiplier";
};

class Pickup;

class PickupLevel : public Orvel::Core::BaseModel {
public:
    PickupLevel(Orvel::Core::DocRef document, std::weak_ptr<const Pickup> parent)
        : BaseModel(std::move(document)), parent_(std::move(parent))
    {
    }

    std::int32_t Level() const { return GetInt(PickupJSONFields::PickupLevelFields::Level); }
    std::optional<std::string> Id() const override { return GetString(PickupJSONFields::PickupLevelFields::GameElementId); }
    // The power-up this level belongs to; nothing once that is gone.
    std::shared_ptr<const Pickup> parent() const { return parent_.lock(); }

    std::shared_ptr<GameElement> ItemGameElement() const;
    bool IsPurchased() const;
    // The upgrade configuration entry of this level, or nothing.
    std::shared_ptr<Orvel::Core::BaseModel> Config() const;
    // Seconds; 0 when the configuration has no entry for the level.
    float Duration() const;
    std::string CurrencyTypeStr() const;
    std::int32_t CurrencyValue() const;
    bool NeedsMirsels() const { return CurrencyTypeStr() == "mirsels"; }
    bool CanPurchase() const;
    std::shared_ptr<Orvel::Core::BaseModel> StoreItem() const;

private:
    std::shared_ptr<GameElementCurrency> FirstPrice() const;

    std::weak_ptr<const Pickup> parent_;
    mutable bool storeItemLooked_ = false;
    mutable std::shared_ptr<Orvel::Core::BaseModel> storeItem_;
};

class Pickup : public Orvel::Core::BaseModel, public std::enable_shared_from_this<Pickup> {
public:
    using BaseModel::BaseModel;
    Pickup(const Pickup&) = delete;
    Pickup& operator=(const Pickup&) = delete;

    std::optional<std::string> Id() const override { return GetString(PickupJSONFields::Id); }
    std::optional<std::string> PickupType() const { return GetString(PickupJSONFields::Type); }
    std::optional<std::string> Name() const { return GetString(PickupJSONFields::Name); }
    std::optional<std::string> ShortName() const { return GetString(PickupJSONFields::ShortName); }
    std::optional<std::string> Image() const { return GetString(PickupJSONFields::Icon); }
    std::optional<std::string> Description() const { return GetString(PickupJSONFields::Description); }
    std::int32_t SortId() const { return GetInt(PickupJSONFields::SortId); }

    // All levels in "ln" order, built on first read and kept.
    const BaseCollectionSorted<PickupLevel>& Levels() const;
    std::shared_ptr<PickupLevel> DefaultLevel() const { return Levels().Item(0); }
    bool isUpgrade() const { return Levels().Count() > 1; }
    std::vector<std::shared_ptr<PickupLevel>> UpgradeLevels() const;
    std::shared_ptr<PickupLevel> NextUpgrade() const;
    bool HasMoreUpgrade() const { return NextUpgrade() != nullptr; }
    // The first bought upgrade, else the first upgrade; nothing without upgrades.
    std::shared_ptr<PickupLevel> LastUpgrade() const;
    // The level whose duration a run uses: the highest bought one, else the base.
    std::shared_ptr<PickupLevel> CurrentLevel() const;

private:
    mutable std::unique_ptr<BaseCollectionSorted<PickupLevel>> levels_;
};

class PickupManager : public Orvel::Core::BaseConfig<PickupManager, Pickup> {
public:
    PickupManager() = default;
    std::string_view ResourceName() const override { return PickupJSONFields::JSONFileName; }
    std::string_view RootKey() const override { return PickupJSONFields::RootKey; }
    void PostLoad() override;

    static ItemListPtr AllPickups();
    static std::shared_ptr<Pickup> GetPickupForId(std::string_view id);
    static std::shared_ptr<PickupLevel> GetPickupLevelForId(std::string_view id);
    static std::shared_ptr<const Pickup> GetPickupForStoreId(std::string_view id);
    static bool AllLevelsPurchased(const Pickup& p);
};
