#pragma once
// A small catalogue of our own on a clean profile: two store avatars and one
// kept out of the store, with game elements that exercise each price and
// unlock route. Prices (first entry, or the outfit's own fallback):
//   avatar 1: W-1 mirsels 7 (fallback), W-2 coins 100, W-3 ad 3, W-4 coins 2.5
//             + lvl 5, W-5 fb, W-6 coins 3.5, W-7 no element (fallback coins
//             100), W-8 ad 2 + lvl 9, W-9 collectible 10
//   avatar 2: W-0 coins 0, W-10 coins 100, W-11 fb
//   avatar 3 (not in store): W-12 coins 1 + lvl 5

#include "economy/wardrobe/WardRobeManager.h"

#include "framework/support/FrameworkFixtures.h"
#include "profile/Collectible.h"
#include "profile/GameElementManager.h"
#include "profile/support/ProfileFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

namespace WardrobeTestSupport {

inline constexpr std::string_view kAvatars = R"({"Avatar":[
 {"Id":1,"Prefab":"Hero","FollowerPrefab":"Runner_A","UIPrefab":"Look_A","is":true,"gs":1.2,"Outfit":[
  {"Sequence":2,"Id":"W-2","Name":"Second","ShortName":"S2"},
  {"Sequence":1,"Id":"W-1","Name":"First","ShortName":"S1","CurrencyType":"mirsels","CurrencyValue":7},
  {"Sequence":3,"Id":"W-3","Name":"Videos","ShortName":"V3"},
  {"Sequence":4,"Id":"W-4","Name":"Leveled","ShortName":"L4"},
  {"Sequence":5,"Id":"W-5","Name":"Social","ShortName":"F5"},
  {"Sequence":6,"Id":"W-6","Name":"Half","ShortName":"H6"},
  {"Sequence":7,"Id":"W-7","Name":"Orphan","ShortName":"O7","CurrencyType":"coins","CurrencyValue":100},
  {"Sequence":8,"Id":"W-8","Name":"Locked videos","ShortName":"V8"},
  {"Sequence":9,"Id":"W-9","Name":"Collect","ShortName":"C9"}]},
 {"Id":2,"Prefab":"Hero_B","UIPrefab":"Look_B","is":true,"Outfit":[
  {"Sequence":1,"Id":"W-0","Name":"Gift","ShortName":"G0"},
  {"Sequence":2,"Id":"W-10","Name":"Bee","ShortName":"B10","IsDress":true},
  {"Sequence":3,"Id":"W-11","Name":"Social two","ShortName":"F11"}]},
 {"Id":3,"Prefab":"Hero","is":false,"gs":0.8,"Outfit":[
  {"Sequence":1,"Id":"W-12","Name":"Hidden","ShortName":"X12"}]}]})";

inline constexpr std::string_view kElements = R"({"gameelement":[
 {"_id":"W-0","tp":"character","co":[{"c":"coins","v":0}]},
 {"_id":"W-1","tp":"character","co":[]},
 {"_id":"W-2","tp":"character","co":[{"c":"coins","v":100}]},
 {"_id":"W-3","tp":"character","co":[{"c":"ad","v":3}]},
 {"_id":"W-4","tp":"character","co":[{"c":"coins","v":2.5},{"c":"lvl","v":5}]},
 {"_id":"W-5","tp":"character","co":[{"c":"fb","v":1}]},
 {"_id":"W-6","tp":"character","co":[{"c":"coins","v":3.5}]},
 {"_id":"W-8","tp":"character","co":[{"c":"ad","v":2},{"c":"lvl","v":9}]},
 {"_id":"W-9","tp":"character","co":[{"c":"collectible","v":10,"i":"IRP-001"}]},
 {"_id":"W-10","tp":"character","co":[{"c":"coins","v":100}]},
 {"_id":"W-11","tp":"character","co":[{"c":"fb","v":1}]},
 {"_id":"W-12","tp":"character","co":[{"c":"coins","v":1},{"c":"lvl","v":5}]}]})";

inline constexpr std::string_view kCollectibles = R"({"collectibles":[{"Id":"IRP-001","Image":"Hat_icon"}]})";

class WardrobeTest : public TestSupport::ProfileTest {
protected:
    WardrobeTest()
    {
        data_.AddResource("Avatars", kAvatars);
        data_.AddResource("jsons/gameelement", kElements);
        data_.AddResource("Collectibles", kCollectibles);
        Clear();
    }
    ~WardrobeTest() override { Clear(); }

    static void Clear()
    {
        WardRobeManager::Instance()->Clear();
        WardRobeManager::ResetStaticState();
        GameElementManager::Instance()->Clear();
        CollectibleManager::Instance()->Clear();
    }

    static std::shared_ptr<Outfit> Get(std::string_view id)
    {
        auto outfit = WardRobeManager::GetOutfitById(id);
        EXPECT_TRUE(outfit) << id;
        return outfit;
    }

    TestSupport::TempDataRoot data_;
};

}  // namespace WardrobeTestSupport
