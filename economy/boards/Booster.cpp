/*
 * Answers questions about one booster by joining its own record with data held elsewhere: the game
 * element and the upgrade configuration found by its id, and the profile's counters. Nothing found
 * is kept, so a caller that asks for price, limit and duration causes a fresh look-up for each.
 */
#include "economy/boards/Booster.h"

#include "economy/boards/UpgradeConfigManager.h"
#include "profile/GameElement.h"
#include "profile/GameElementManager.h"
#include "profile/GameElementType.h"
#include "profile/PlayerProfile.h"

std::shared_ptr<GameElement> Booster::ItemGameElement() const
{
    return GameElementManager::GetGameElementById(Id().value_or(""));
}

bool Booster::IsMissionSkip() const
{
    const auto element = ItemGameElement();
    return element && element->IsMissionSkip();
}

std::shared_ptr<UpgradeConfig> Booster::Config() const { return UpgradeConfigManager::GetConfig(Id().value_or("")); }

bool Booster::IsStoreVisible() const
{
    const auto config = Config();
    return config && config->IsStoreVisible();
}

std::int32_t Booster::UseLimit() const
{
    const auto config = Config();
    // A limit of 0 allows no use: the boosts panel refuses a tap once its used count, which starts
    // at 0, has reached the limit.
    return config ? config->UseLimit() : 0;
}

float Booster::Duration() const
{
    const auto config = Config();
    return config ? config->Duration() : 0.0f;
}

std::int32_t Booster::IncrementValue() const
{
    const auto config = Config();
    return config ? config->UpgradeAdd() : 0;
}

std::int32_t Booster::BoosterCount() const
{
    // The type text picks the counter, not the id. An empty or unknown type matches no branch and
    // falls through to 0.
    const std::string type = BoosterType();
    if (type == BoostersType::Frisbee) {
        return PlayerProfile::Frisbees();
    }
    if (type == BoostersType::Mysterybox) {
        return PlayerProfile::MysteryBox();
    }
    if (type == BoostersType::HeadStart) {
        return PlayerProfile::HeadStarts();
    }
    if (type == BoostersType::ScoreBooster) {
        return PlayerProfile::ScoreBoosters();
    }
    return 0;
}

ItemPrice Booster::Price() const { return ItemPrice::Of(ItemGameElement().get(), {"coin", 0}); }

bool Booster::NeedsMirsels() const { return Price().type == GameElementCurrencyType::Mirsel; }
