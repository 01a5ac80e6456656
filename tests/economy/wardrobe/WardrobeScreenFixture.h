#pragma once
// The wardrobe's outfit catalogue over the store row fixture (popups, the
// video stand-in, a clean profile), wearing the free outfit W-0, with a
// device clock the test sets.

#include "economy/wardrobe/Outfit.h"
#include "economy/wardrobe/WardRobeManager.h"
#include "economy/store/support/StoreRowFixture.h"
#include "economy/wardrobe/WardrobeFixture.h"

#include <cstdint>

namespace WardrobeTestSupport {

class WardrobeScreenTest : public TestSupport::StoreRowFixture {
protected:
    void SetUp() override
    {
        StoreRowFixture::SetUp();
        Resource("Avatars", kAvatars);
        Resource("jsons/gameelement", kElements);
        WardRobeManager::Instance()->Clear();
        WardRobeManager::ResetStaticState();
        ProfileServices::Get().deviceUtcNow = [this] { return now; };
        PlayerProfile::AddFeatureToInventory("W-0");
        PlayerProfile::SetCurrentOutfitId("W-0");
    }
    void TearDown() override
    {
        WardRobeManager::Instance()->Clear();
        WardRobeManager::ResetStaticState();
        StoreRowFixture::TearDown();
    }

    std::int64_t now = 1'800'000'000;
};

}  // namespace WardrobeTestSupport
