// The AdMob wrapper over the Google Mobile Ads stand-in: what its requests
// name, the interstitial replaced when a show finds it unloaded, and the next
// video asked for before the close is told.

#include "ads/providers/AdMobProvider.h"

#include "ads/support/AdsFixture.h"

#include "platform/sdk/googlemobileads/GoogleMobileAdsSdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using AdsSupport::AdsTest;
using Orvel::Ads::AdManager;
using Orvel::Ads::AdMobProvider;
using Orvel::Ads::LocalVideoAd;

class AdMobProviderTest : public AdsTest {
protected:
    AdMobProviderTest()
    {
        UseEntry(Item("Video", "admob", 1, 1) + "," + Item("Interstitial", "admob", 1, 1), false, 1);
        AdManager::Video();  // the ads start, and their networks tick from here
    }
    // The device list is static and would otherwise reach the requests of later tests.
    ~AdMobProviderTest() override { AdManager::testDevices.clear(); }
    static AdMobProvider& Video() { return static_cast<AdMobProvider&>(*AdManager::Video().Item("admob")); }
    static AdMobProvider& Inter() { return static_cast<AdMobProvider&>(*AdManager::Interstitial().Item("admob")); }
};

TEST_F(AdMobProviderTest, AProductionRequestNamesNoTestDeviceAndADevelopersNamesItsSetting)
{
    EXPECT_TRUE(Video().lastRequest().testDevices.empty());
    EXPECT_TRUE(Inter().lastRequest().testDevices.empty());
    AdManager::testDevices = {"dev-phone"};
    // A new request is needed: lastRequest still holds the one built before the list changed.
    Video().Refresh();
    EXPECT_EQ(Video().lastRequest().testDevices, std::vector<std::string>{"dev-phone"});
}

TEST_F(AdMobProviderTest, AShowOfAnUnloadedInterstitialAsksAgainAndAnswersNothing)
{
    Sdk::MobileAds::network().SetFailure(Sdk::AdFailure::NoFill);
    Seconds(LocalVideoAd::kLoadSeconds + 0.2f);
    ASSERT_FALSE(Inter().IsReady());
    int answers = 0;
    // Both callbacks raise the same counter, so a final 0 proves that neither the result nor the
    // close was told.
    Inter().ShowAd(nullptr, [&](bool) { ++answers; }, [&] { ++answers; });
    // The failure is lifted after the show but before its new load can finish. No Refresh is
    // called, so a ready interstitial can only come from the request the show made.
    Sdk::MobileAds::network().SetFailure(Sdk::AdFailure::None);
    Seconds(LocalVideoAd::kLoadSeconds + 0.2f);
    EXPECT_TRUE(Inter().IsReady()) << "the fresh object loaded";
    EXPECT_EQ(answers, 0);
}

TEST_F(AdMobProviderTest, AClosedVideoAsksForTheNextBeforeTheCloseIsTold)
{
    Seconds(LocalVideoAd::kLoadSeconds + 0.2f);
    ASSERT_TRUE(Video().IsReady());
    bool loadingAtClose = false;
    std::vector<std::string> heard;
    Video().ShowAd(nullptr, [&](bool s) { heard.push_back(s ? "rewarded" : "failed"); }, [&] {
        heard.push_back("closed");
        // The loading state is read inside the close callback, because a check after the wait
        // couldn't tell whether the request came before or after it.
        loadingAtClose = Sdk::MobileAds::network().IsLoading("rewarded");
    });
    Seconds(LocalVideoAd::kVideoSeconds + 0.3f);
    EXPECT_EQ(heard, (std::vector<std::string>{"rewarded", "closed"}));
    EXPECT_TRUE(loadingAtClose);
}

}  // namespace
