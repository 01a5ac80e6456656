#pragma once
// The booster catalogue ("Boosters" at the data root, or its cached copy),
// sorted by SortId after each load. Main thread. Failure: a missing document
// gives an empty catalogue; a missing id gives null.

#include "economy/boards/Booster.h"
#include "framework/core/BaseConfig.h"

#include <memory>
#include <string_view>
#include <vector>

class BoosterManager : public Orvel::Core::BaseConfig<BoosterManager, Booster> {
public:
    BoosterManager() = default;
    std::string_view ResourceName() const override { return BoosterSONFields::JSONFileName; }
    std::string_view RootKey() const override { return BoosterSONFields::RootKey; }
    void PostLoad() override;

    static std::vector<std::shared_ptr<Booster>> AllBoosters();
    // What the store and the specials list sell: store-visible, not the
    // mission skip, in SortId order.
    static std::vector<std::shared_ptr<Booster>> AllSingleUseBoosters();
    static std::shared_ptr<Booster> GetBooster(std::string_view id);
    static std::shared_ptr<Booster> GetScoreBooster() { return GetBooster(Booster::ScoreBoosterId); }
    static std::shared_ptr<Booster> GetHeadStartBooster() { return GetBooster(Booster::HeadStartId); }
};
