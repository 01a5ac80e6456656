/*
 * Prices an upgrade through the catalogue element that shares its id; each call looks that element
 * up again, so nothing is cached here.
 */
#include "economy/boards/UpgradeConfig.h"

#include "profile/GameElementManager.h"
#include "profile/GameElementType.h"

std::shared_ptr<GameElement> UpgradeConfig::ItemGameElement() const
{
    return GameElementManager::GetGameElementById(Id().value_or(""));
}

ItemPrice UpgradeConfig::Price() const { return ItemPrice::Of(ItemGameElement().get(), {"coin", 0}); }

bool UpgradeConfig::NeedsMirsels() const { return Price().type == GameElementCurrencyType::Mirsel; }
