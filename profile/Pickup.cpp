/*
 * Answers questions about pickups and their levels by joining three sources through a level's id:
 * the game element for prices, the player profile for purchases and the service hooks for upgrade
 * settings and store items. A Pickup builds its sorted levels on first use, and the upgrade
 * queries walk them in that order. PickupManager searches across all pickups. A missing id, hook
 * or element gives null, false or a default value.
 */
#include "profile/Pickup.h"

#include "profile/GameElementManager.h"
#include "profile/PlayerProfile.h"
#include "profile/ProfileServices.h"

#include "framework/util/Util.h"

#include <cmath>

std::shared_ptr<GameElement> PickupLevel::ItemGameElement() const
{
    const auto id = Id();
    return id ? GameElementManager::GetGameElementById(*id) : nullptr;
}

bool PickupLevel::IsPurchased() const
{
    const auto id = Id();
    return id && PlayerProfile::IsPurchased(*id);
}

std::shared_ptr<Orvel::Core::BaseModel> PickupLevel::Config() const
{
    const auto& lookup = ProfileServices::Get().upgradeConfigById;
    const auto id = Id();
    return lookup && id ? lookup(*id) : nullptr;
}

float PickupLevel::Duration() const
{
    const auto config = Config();
    return config ? config->GetFloat("use_duration") : 0.0f;
}

// Only the first currency entry counts as the price; type, value and CanPurchase all rest on it.
std::shared_ptr<GameElementCurrency> PickupLevel::FirstPrice() const
{
    const auto element = ItemGameElement();
    return element ? element->Currency().Item(0) : nullptr;
}

std::string PickupLevel::CurrencyTypeStr() const
{
    const auto price = FirstPrice();
    const auto type = price ? price->Type() : std::nullopt;
    // A level without a price or type counts as "coins"; without a price its value is 0, so
    // CanPurchase then asks for a coin balance of at least 0.
    return type.value_or("coins");
}

std::int32_t PickupLevel::CurrencyValue() const
{
    const auto price = FirstPrice();
    // Halves go to the even neighbour.
    return price ? static_cast<std::int32_t>(std::nearbyint(static_cast<double>(price->Value()))) : 0;
}

bool PickupLevel::CanPurchase() const
{
    const std::string currency = CurrencyTypeStr();
    if (currency == "coins") {
        return PlayerProfile::Coins() >= CurrencyValue();
    }
    if (currency == "mirsels") {
        return PlayerProfile::Mirsels() >= CurrencyValue();
    }
    return true;
}

std::shared_ptr<Orvel::Core::BaseModel> PickupLevel::StoreItem() const
{
    // The flag is set only after a real lookup, so a null result is remembered too, while a
    // missing hook or id is tried again on the next call.
    if (!storeItemLooked_) {
        const auto& lookup = ProfileServices::Get().storeItemById;
        const auto id = Id();
        if (lookup && id) {
            storeItem_ = lookup(*id);
            storeItemLooked_ = true;
        }
    }
    return storeItem_;
}

const BaseCollectionSorted<PickupLevel>& Pickup::Levels() const
{
    if (!levels_) {
        // Each level gets a weak link to its pickup, because the pickup owns the levels and a
        // strong link back would keep both alive for ever. The link works only if the Pickup is
        // itself held by a shared_ptr when this first runs.
        levels_ = std::make_unique<BaseCollectionSorted<PickupLevel>>(
            Get<Orvel::Core::ArrayRef>(PickupJSONFields::Levels),
            [self = weak_from_this()](Orvel::Core::DocRef doc) {
                return std::make_shared<PickupLevel>(std::move(doc), self);
            },
            [](const PickupLevel& a, const PickupLevel& b) { return Orvel::Util::CompareKeys(a.Level(), b.Level()); });
    }
    return *levels_;
}

std::vector<std::shared_ptr<PickupLevel>> Pickup::UpgradeLevels() const
{
    std::vector<std::shared_ptr<PickupLevel>> out;
    for (const auto& level : Levels().GetEnumerator()) {
        // Level 0 is the base and not an upgrade, so it is left out here, as are null entries.
        if (level && level->Level() > 0) {
            out.push_back(level);
        }
    }
    return out;
}

std::shared_ptr<PickupLevel> Pickup::NextUpgrade() const
{
    // The first gap wins: with upgrades 1 and 3 bought, this returns 2.
    for (const auto& level : UpgradeLevels()) {
        if (!level->IsPurchased()) {
            return level;
        }
    }
    return nullptr;
}

std::shared_ptr<PickupLevel> Pickup::LastUpgrade() const
{
    const auto upgrades = UpgradeLevels();
    for (const auto& level : upgrades) {
        if (level->IsPurchased()) {
            return level;
        }
    }
    return upgrades.empty() ? nullptr : upgrades.front();
}

std::shared_ptr<PickupLevel> Pickup::CurrentLevel() const
{
    // The player gets what they paid for, whatever order the upgrades were bought in.
    const auto& levels = Levels();
    // The search goes from the highest level down, so with 1 and 3 bought the player has 3. Index
    // 0 is left out of the loop because it is the fallback and needs no purchase.
    for (int i = levels.Count() - 1; i > 0; --i) {
        const auto level = levels.Item(i);
        if (level && level->IsPurchased()) {
            return level;
        }
    }
    return levels.Item(0);
}

void PickupManager::PostLoad()
{
    // The comparison reads both items directly, so the list must hold no null entries when it is
    // sorted.
    SortItems([](const ItemPtr& a, const ItemPtr& b) {
        return Orvel::Util::CompareKeys(a->SortId(), b->SortId()) < 0;
    });
}

PickupManager::ItemListPtr PickupManager::AllPickups() { return Instance()->Items(); }

std::shared_ptr<Pickup> PickupManager::GetPickupForId(std::string_view id)
{
    return FindItemById(id);
}

std::shared_ptr<PickupLevel> PickupManager::GetPickupLevelForId(std::string_view id)
{
    if (const auto list = AllPickups()) {
        for (const auto& p : *list) {
            for (const auto& level : p->Levels().GetEnumerator()) {
                // A level without an id never equals the one asked for; the first match in pickup
                // order is returned.
                if (level && level->Id() == id) {
                    return level;
                }
            }
        }
    }
    return nullptr;
}

std::shared_ptr<const Pickup> PickupManager::GetPickupForStoreId(std::string_view id)
{
    const auto level = GetPickupLevelForId(id);
    return level ? level->parent() : nullptr;
}

bool PickupManager::AllLevelsPurchased(const Pickup& p)
{
    // The base level must be purchased as well, and a null entry counts as not purchased. A pickup
    // with no levels gives true.
    for (const auto& level : p.Levels().GetEnumerator()) {
        if (!level || !level->IsPurchased()) {
            return false;
        }
    }
    return true;
}
