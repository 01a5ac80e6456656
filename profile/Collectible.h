#pragma once
// The six collectibles the player counts up (their counts are profile
// values), and the catalogue document "Collectibles" that names them, kept
// in "Sequence" order. Main thread for the counts; loading is the
// configuration's. Unknown ids give nothing or 0.

#include "profile/GameElement.h"

#include "framework/core/BaseConfig.h"
#include "framework/core/BaseModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct CollectibleJSONFields {
    static constexpr std::string_view JSONFileName = "Collectibles";
    static constexpr std::string_view RootKey = "collectibles";
    static constexpr std::string_view Id = "Id";
    static constexpr std::string_view SortId = "Sequence";
    static constexpr std::string_view Name = "Name";
    static constexpr std::string_view Description = "Description";
    static constexpr std::string_view Image = "Image";
    static constexpr std::string_view Type = "Type";
    static constexpr std::string_view TemplateName = "PrefabName";
};

struct CollectibleTypes {
    static constexpr std::string_view SantaHat = "IRP-001";
    static constexpr std::string_view CricketBat = "IRP-002";
    static constexpr std::string_view Binoculars = "IRP-003";
    static constexpr std::string_view Smiley = "IRP-004";
    static constexpr std::string_view SoccerBall = "IRP-005";
    static constexpr std::string_view MusicNote = "IRP-006";
};

class Collectible : public Orvel::Core::BaseModel {
public:
    using BaseModel::BaseModel;

    std::optional<std::string> Id() const override { return GetString(CollectibleJSONFields::Id); }
    std::int32_t SortId() const { return GetInt(CollectibleJSONFields::SortId); }
    std::optional<std::string> Name() const { return GetString(CollectibleJSONFields::Name); }
    std::optional<std::string> Description() const { return GetString(CollectibleJSONFields::Description); }
    std::optional<std::string> Image() const { return GetString(CollectibleJSONFields::Image); }
    std::optional<std::string> CollectibleType() const { return GetString(CollectibleJSONFields::Type); }
    std::optional<std::string> TemplateName() const { return GetString(CollectibleJSONFields::TemplateName); }

    // The player's count of this collectible; 0 for an id that is none of the six.
    std::int32_t CollectibleCount() const;
    std::shared_ptr<GameElement> ItemGameElement() const;
};

class CollectibleManager : public Orvel::Core::BaseConfig<CollectibleManager, Collectible> {
public:
    CollectibleManager() = default;
    std::string_view ResourceName() const override { return CollectibleJSONFields::JSONFileName; }
    std::string_view RootKey() const override { return CollectibleJSONFields::RootKey; }
    void PostLoad() override;

    static ItemListPtr AllCollectibles();
    static std::shared_ptr<Collectible> GetCollectible(std::string_view id);
};
