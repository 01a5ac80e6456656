// The MoPub wrappers over their stand-in: nothing loads before the SDK says it
// is up, then each wrapper loads once; the SDK is started once however many
// wrappers there are; a wrapper made after the SDK came up still loads; load
// failures name the ad unit.

#include "ads/providers/MoPubProvider.h"

#include "ads/support/AdsFixture.h"

#include "platform/sdk/mopub/MoPubSdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using AdsSupport::AdsTest;

using Orvel::Ads::AdManager;
using Orvel::Ads::LocalVideoAd;
using Orvel::Ads::MoPubProvider;

// The SDK singleton is shared by the wrappers, and its request and start counters show what they
// asked of it. Creating a wrapper may start the SDK, but it comes up only as simulated time
// passes, so whatever a test does before the first wait happens with the SDK still down. Wrappers
// come from the managers or are made by hand, which allows one to join late.
class MoPubProviderTest : public AdsTest {
protected:
    static Sdk::MoPubSdk& Mop() { return Sdk::MoPubSdk::Instance(); }
};

TEST_F(MoPubProviderTest, NothingLoadsBeforeTheSdkIsUpThenEachWrapperAsksOnce)
{
    UseEntry(Item("Video", "mop", 1, 1) + "," + Item("Interstitial", "mop", 1, 1), true, 1);
    AdManager::Video();
    AdManager::Interstitial();
    Orvel::Ads::IAdProvider* video = AdManager::Video().Item("mop");
    Orvel::Ads::IAdProvider* inter = AdManager::Interstitial().Item("mop");
    ASSERT_TRUE(video && inter);
    // These early refreshes must leave no trace: they make no request now, and the counts of 1
    // after the wait show that they weren't saved up as extra loads either.
    video->Refresh();
    inter->Refresh();
    EXPECT_EQ(Mop().rewardedVideoRequests() + Mop().interstitialRequests(), 0);
    EXPECT_FALSE(video->IsReady());
    EXPECT_EQ(Mop().initCount(), 1) << "the second wrapper found the receiver and started nothing";

    Seconds(LocalVideoAd::kLoadSeconds + 0.2f);
    EXPECT_EQ(Mop().rewardedVideoRequests(), 1);
    EXPECT_EQ(Mop().interstitialRequests(), 1);
    EXPECT_TRUE(video->IsReady());
    EXPECT_TRUE(inter->IsReady());
    EXPECT_TRUE(AdManager::Video().managerObject()->GetComponent<Sdk::ZaprDataPlugin>()->started());
}

TEST_F(MoPubProviderTest, AWrapperMadeAfterTheSdkCameUpStillLoads)
{
    UseEntry(Item("Video", "mop", 1, 1), false, 1);
    AdManager::Video();
    Seconds(0.2f);
    // The late wrapper is only a fair test if the SDK is already up, so this is asserted first.
    ASSERT_TRUE(Mop().IsSdkInitialized());
    MoPubProvider late(AdContentType::Interstitial);
    late.Init(nullptr, nullptr);
    // The SDK came up before this wrapper existed, so it has to learn the state during Init rather
    // than wait for an event that has passed.
    EXPECT_TRUE(late.IsSdkInitialized());
    late.Refresh();
    Seconds(LocalVideoAd::kLoadSeconds + 0.2f);
    EXPECT_TRUE(late.IsReady());
}

TEST_F(MoPubProviderTest, ALoadFailureNamesTheAdUnitAndTheErrorWhenThereIsOne)
{
    UseEntry(Item("Interstitial", "mop", 1, 1), true, 1);
    AdManager::Interstitial();
    Seconds(0.2f);
    std::vector<std::string> heard;
    AdManager::Interstitial().Item("mop")->FetchAd([&](bool, const std::string& m) { heard.push_back(m); }, false);
    // One FetchAd call hears both failures, so the callback isn't dropped after the first. With
    // the error "E" the message ends in "U: E"; with an empty error the colon goes too and it ends
    // in "U".
    Mop().OnInterstitialFailedEvent.Raise("U", "E");
    Mop().OnInterstitialFailedEvent.Raise("U", "");
    EXPECT_EQ(heard, (std::vector<std::string>{"[MOP]- Failed to load interstitial ad unit U: E",
                                               "[MOP]- Failed to load interstitial ad unit U"}));
}

}  // namespace
