// The Mintegral wrappers over their stand-in: a video is rewarded only when
// its closed event's reward data is converted; each Refresh of the
// interstitial-video wrapper makes one request ten seconds later, and a
// wrapper that goes first takes its waiting loads with it.

#include "ads/providers/MobVistaAdProvider.h"

#include "ads/support/AdsFixture.h"

#include "platform/sdk/mintegral/MintegralSdk.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using AdsSupport::AdsTest;

using Orvel::Ads::LocalVideoAd;
using Orvel::Ads::MobVistaAdProvider;
using Orvel::Ads::MobVistaAdVinterProvider;

class MobVistaAdProviderTest : public AdsTest {
protected:
    static Sdk::MintegralSdk& Mtg() { return Sdk::MintegralSdk::Instance(); }
};

TEST_F(MobVistaAdProviderTest, AVideoIsRewardedOnlyWhenItsRewardIsConverted)
{
    struct Case {
        const char* name;
        std::optional<Sdk::MTGRewardData> reward;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"converted", Sdk::MTGRewardData{"coins", "1", true}, {"yes", "closed"}},
        {"not converted", Sdk::MTGRewardData{"coins", "1", false}, {"closed"}},
        {"no reward data", std::nullopt, {"closed"}},
    };
    MobVistaAdProvider video(AdContentType::RewardedVideo);
    video.Init(nullptr, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> heard;
        // Not ready: the callbacks are kept for the SDK's events.
        video.ShowAd(nullptr, [&](bool s) { heard.push_back(s ? "yes" : "no"); }, [&] { heard.push_back("closed"); });
        Mtg().onRewardedVideoClosedEvent.Raise(c.reward);
        EXPECT_EQ(heard, c.heard);
    }
}

TEST_F(MobVistaAdProviderTest, EachRefreshOfTheInterstitialVideoRequestsOnceTenSecondsLater)
{
    Orvel::Ads::AdManager::Video();  // the pump that moves the stand-in networks
    MobVistaAdVinterProvider inter;
    inter.Init(nullptr, nullptr);
    EXPECT_EQ(inter.AdScreen(), "iv-44122") << "the built-in interstitial-video unit";
    inter.Refresh();
    Seconds(3.0f);
    inter.Refresh();
    Seconds(MobVistaAdVinterProvider::kLoadDelaySeconds - 3.0f - 0.2f);
    EXPECT_EQ(Mtg().interstitialVideoRequests(), 0);
    Seconds(0.4f);
    EXPECT_EQ(Mtg().interstitialVideoRequests(), 1);
    Seconds(3.0f);
    EXPECT_EQ(Mtg().interstitialVideoRequests(), 2);
    Seconds(LocalVideoAd::kLoadSeconds);
    EXPECT_TRUE(inter.IsReady());
}

TEST_F(MobVistaAdProviderTest, AWrapperThatGoesTakesItsWaitingLoadsWithIt)
{
    {
        MobVistaAdVinterProvider inter;
        inter.Init(nullptr, nullptr);
        inter.Refresh();
        Seconds(1.0f);
    }
    Seconds(MobVistaAdVinterProvider::kLoadDelaySeconds);
    EXPECT_EQ(Mtg().interstitialVideoRequests(), 0);
}

TEST_F(MobVistaAdProviderTest, AnItemWithoutAScreenUsesTheUnitNoscreen)
{
    UseEntry(Item("Interstitial", "mobv", 1, 1), true, 1);
    Orvel::Ads::AdManager::Interstitial().Refresh();
    Seconds(LocalVideoAd::kLoadSeconds + 0.2f);
    auto* inter = static_cast<MobVistaAdProvider*>(Orvel::Ads::AdManager::Interstitial().Item("mobv"));
    ASSERT_NE(inter, nullptr);
    EXPECT_EQ(inter->AdScreen(), "noscreen");
    EXPECT_TRUE(inter->IsReady());
    EXPECT_TRUE(Mtg().network().IsLoaded("it:noscreen"));
}

}  // namespace
