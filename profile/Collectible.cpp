/*
 * Ties catalogue entries to the player's counters and game elements by id. The manager sorts its
 * entries after loading and passes lookups to the shared configuration base, while each entry
 * reads its count from the profile when asked, so no count is kept here.
 */
#include "profile/Collectible.h"

#include "profile/GameElementManager.h"
#include "profile/PlayerProfile.h"

#include "framework/util/Util.h"

#include <algorithm>

std::int32_t Collectible::CollectibleCount() const
{
    const auto id = Id();
    if (!id) {
        return 0;
    }
    if (*id == CollectibleTypes::SantaHat) {
        return PlayerProfile::Hats();
    }
    if (*id == CollectibleTypes::CricketBat) {
        return PlayerProfile::Bats();
    }
    if (*id == CollectibleTypes::Binoculars) {
        return PlayerProfile::Binoculars();
    }
    if (*id == CollectibleTypes::Smiley) {
        return PlayerProfile::Smileys();
    }
    if (*id == CollectibleTypes::SoccerBall) {
        return PlayerProfile::Balls();
    }
    if (*id == CollectibleTypes::MusicNote) {
        return PlayerProfile::Notes();
    }
    // A new collectible needs a branch above, or its count stays 0.
    return 0;
}

std::shared_ptr<GameElement> Collectible::ItemGameElement() const
{
    const auto id = Id();
    return id ? GameElementManager::GetGameElementById(*id) : nullptr;
}

void CollectibleManager::PostLoad()
{
    SortItems([](const ItemPtr& a, const ItemPtr& b) {
        // Strictly below zero, so entries with equal keys compare as neither before the other, as
        // a sort needs.
        return Orvel::Util::CompareKeys(a->SortId(), b->SortId()) < 0;
    });
}

CollectibleManager::ItemListPtr CollectibleManager::AllCollectibles() { return Instance()->Items(); }

std::shared_ptr<Collectible> CollectibleManager::GetCollectible(std::string_view id)
{
    return FindItemById(id);
}
