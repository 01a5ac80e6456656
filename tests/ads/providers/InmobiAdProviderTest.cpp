// The InMobi wrappers over their stand-in: the placement is the item's screen
// ("noscreen" without one), and the ad-received event makes a wrapper ready
// before the load succeeds, without a fetch answer.

#include "ads/providers/InmobiAdProvider.h"

#include "ads/support/AdsFixture.h"

#include "platform/sdk/inmobi/InMobiSdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using AdsSupport::AdsTest;

using Orvel::Ads::AdManager;
using Orvel::Ads::InmobiAdProvider;
using Orvel::Ads::LocalVideoAd;

class InmobiAdProviderTest : public AdsTest {};

TEST_F(InmobiAdProviderTest, AnItemWithoutAScreenLoadsThePlacementNoscreen)
{
    UseEntry(Item("Video", "inmobi", 1, 1), false, 1);  // the fixture's items carry no "as"
    AdManager::Video();
    Seconds(LocalVideoAd::kLoadSeconds + 0.2f);
    auto* video = static_cast<InmobiAdProvider*>(AdManager::Video().Item("inmobi"));
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->AdScreen(), "noscreen");
    EXPECT_TRUE(Sdk::InMobiPlugin::network().IsLoaded("video:noscreen"));
    EXPECT_TRUE(video->IsReady());
    EXPECT_EQ(Sdk::InMobiPlugin::created(), 1);
}

TEST_F(InmobiAdProviderTest, AnAdReceivedMakesItReadyWithoutAFetchAnswer)
{
    InmobiAdProvider inter(AdContentType::Interstitial);
    inter.Init(nullptr, nullptr);
    std::vector<bool> fetched;
    inter.FetchAd([&](bool s, const std::string&) { fetched.push_back(s); }, false);
    ASSERT_FALSE(inter.IsReady());
    inter.ad()->events().onAdReceived.Raise();
    EXPECT_TRUE(inter.IsReady());
    EXPECT_TRUE(fetched.empty());
    inter.ad()->events().onAdLoadSucceeded.Raise();
    EXPECT_EQ(fetched, std::vector<bool>{true});
}

}  // namespace
