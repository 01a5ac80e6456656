// The Zapr wrappers over their stand-in: plugins on the manager's object, a
// watched video counted and answered once, an interstitial answered at its
// close and counted there, and an error after a load that leaves it ready.

#include "ads/providers/ZaprAdProvider.h"

#include "ads/support/AdsFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/sdk/zapr/ZaprSdk.h"
#include "profile/PlayerProfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using AdsSupport::AdsTest;
using Orvel::Ads::AdManager;
using Orvel::Ads::LocalVideoAd;

class ZaprAdProviderTest : public AdsTest {
protected:
    ZaprAdProviderTest()
    {
        // UseEntry writes the settings copy and then resets AdManager, so it has to run before the
        // first Video() call. Otherwise the managers would have been built from other settings.
        // The entry names zapr once for each ad type, with the cap "max" at 1.
        UseEntry(Item("Video", "zapr", 1, 1) + "," + Item("Interstitial", "zapr", 1, 1), true, 1);
        AdManager::Video();
        // The extra 0.2 s carries the clock past the load time, so each test begins with ads
        // already loaded.
        Seconds(LocalVideoAd::kLoadSeconds + 0.2f);
    }
    // The result of Item is dereferenced unchecked, so the entry above must keep a zapr item for
    // both types.
    static Orvel::Ads::IAdProvider& Video() { return *AdManager::Video().Item("zapr"); }
    static Orvel::Ads::IAdProvider& Inter() { return *AdManager::Interstitial().Item("zapr"); }
};

TEST_F(ZaprAdProviderTest, TheVideoPluginsSitOnTheManagersObjectAndAWatchedVideoCountsOnce)
{
    Engine::GameObject* host = AdManager::Video().managerObject();
    ASSERT_NE(host, nullptr);
    ASSERT_NE(host->GetComponent<Sdk::ZaprVideoAdPlugin>(), nullptr);
    EXPECT_FALSE(host->GetComponent<Sdk::ZaprVideoAdPlugin>()->closeButton());
    EXPECT_TRUE(host->GetComponent<Sdk::ZaprDataPlugin>()->started());
    ASSERT_TRUE(Video().IsReady());
    std::vector<bool> answers;
    Video().ShowAd(nullptr, [&](bool s) { answers.push_back(s); });
    Seconds(LocalVideoAd::kVideoSeconds + 0.3f);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(Video().IsReady());
    EXPECT_EQ(PlayerProfile::ZaprStarted(), 1);
    EXPECT_EQ(PlayerProfile::ZaprCompleted(), 1);
}

TEST_F(ZaprAdProviderTest, AnInterstitialAnswersAtItsCloseAndCountsThere)
{
    ASSERT_TRUE(Inter().IsReady());
    // This counter is compared with its earlier value, while the Zapr one below is expected to be
    // exactly 1.
    const int shownBefore = PlayerProfile::Interstial();
    std::vector<bool> answers;
    Inter().ShowAd(nullptr, [&](bool s) { answers.push_back(s); });
    Seconds(1.0f);
    EXPECT_TRUE(answers.empty()) << "not at its opening";
    // With the second already stepped, this ends one second past the ad's full length, so the
    // close has happened.
    Seconds(LocalVideoAd::kVideoSeconds);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(PlayerProfile::Interstial(), shownBefore + 1);
    EXPECT_EQ(PlayerProfile::ZaprInterstitial(), 1);
}

TEST_F(ZaprAdProviderTest, AVideosShowErrorAnswersFalseYetLeavesItReady)
{
    ASSERT_TRUE(Video().IsReady());
    // The failure is set only after the load has succeeded, so it affects the show alone.
    Sdk::ZaprNetwork::network().SetFailure(Sdk::AdFailure::ShowFails);
    std::vector<bool> answers;
    Video().ShowAd(nullptr, [&](bool s) { answers.push_back(s); });
    Seconds(0.2f);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(Video().IsReady());
}

}  // namespace
