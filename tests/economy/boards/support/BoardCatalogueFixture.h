#pragma once
// A clean profile over a data folder of the test's own: the board, property,
// booster, upgrade and game-element documents each test writes, and none of
// the shipped ones. The catalogues are dropped before and after.

#include "economy/boards/BikePropertyManager.h"
#include "economy/boards/BoardManager.h"
#include "economy/boards/BoosterManager.h"
#include "economy/boards/UpgradeConfigManager.h"
#include "profile/Collectible.h"
#include "profile/GameElementManager.h"

#include "framework/support/FrameworkFixtures.h"
#include "profile/support/ProfileFixture.h"

#include <string_view>

namespace TestSupport {

inline void ClearCatalogues()
{
    BoardManager::Instance()->Clear();
    BikePropertyManager::Instance()->Clear();
    BoosterManager::Instance()->Clear();
    UpgradeConfigManager::Instance()->Clear();
    GameElementManager::Instance()->Clear();
    CollectibleManager::Instance()->Clear();
}

class ShippedCatalogueTest : public ProfileTest {
protected:
    ShippedCatalogueTest() { ClearCatalogues(); }
    ~ShippedCatalogueTest() override { ClearCatalogues(); }
};

class OwnCatalogueTest : public ProfileTest {
protected:
    OwnCatalogueTest() { ClearCatalogues(); }
    ~OwnCatalogueTest() override { ClearCatalogues(); }

    void Resource(std::string_view name, std::string_view text) const { data_.AddResource(name, text); }

private:
    TempDataRoot data_;
};

}  // namespace TestSupport
