/*
 * Keeps the loaded boosters in SortId order and hands out copies of the list, so a caller may
 * filter its own without touching the catalogue; the boosters themselves are shared.
 */
#include "economy/boards/BoosterManager.h"

void BoosterManager::PostLoad()
{
    SortItems([](const ItemPtr& a, const ItemPtr& b) { return a->SortId() < b->SortId(); });
}

std::vector<std::shared_ptr<Booster>> BoosterManager::AllBoosters()
{
    const auto list = Instance()->Items();
    // A null list becomes an empty one, so callers can loop without a check.
    return list ? *list : std::vector<std::shared_ptr<Booster>>{};
}

std::vector<std::shared_ptr<Booster>> BoosterManager::AllSingleUseBoosters()
{
    std::vector<std::shared_ptr<Booster>> out;
    for (const auto& booster : AllBoosters()) {
        if (booster->IsStoreVisible() && booster->BoosterType() != BoostersType::MissionSkip) {
            out.push_back(booster);
        }
    }
    return out;
}

std::shared_ptr<Booster> BoosterManager::GetBooster(std::string_view id) { return FindItemById(id); }
