// The Appnext wrappers over their stand-in: an interstitial is answered when
// it closes and counts every close; coming back to the game answers an open
// interstitial at once; a video counts its start only when it really shows.

#include "ads/providers/AppNextAdProvider.h"

#include "ads/support/AdsFixture.h"

#include "platform/sdk/appnext/AppnextSdk.h"
#include "profile/PlayerProfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using AdsSupport::AdsTest;
using Orvel::Ads::AdManager;
using Orvel::Ads::AppNextAdProvider;
using Orvel::Ads::LocalVideoAd;

// Both wrappers are loaded once in the constructor, so a test starts with an ad ready to show.
// Tests then step through a show and compare two records: the answers given to the caller and the
// counters in PlayerProfile. Some events are raised or forced by hand, to part the moment an
// answer is given from the moment the SDK reports the close.
class AppNextAdProviderTest : public AdsTest {
protected:
    AppNextAdProviderTest()
    {
        UseEntry(Item("Video", "appnext", 1, 1) + "," + Item("Interstitial", "appnext", 1, 1), true, 1);
        AdManager::Video();
        // The interstitial is asked for explicitly, before the wait, so that the one load period
        // covers both wrappers.
        AdManager::Interstitial().Refresh();
        Seconds(LocalVideoAd::kLoadSeconds + 0.2f);
    }
    static AppNextAdProvider& Video() { return *static_cast<AppNextAdProvider*>(AdManager::Video().Item("appnext")); }
    static AppNextAdProvider& Inter()
    {
        return *static_cast<AppNextAdProvider*>(AdManager::Interstitial().Item("appnext"));
    }
};

TEST_F(AppNextAdProviderTest, AnInterstitialAnswersAtItsCloseAndCountsEveryClose)
{
    ASSERT_TRUE(Inter().IsReady());
    std::vector<bool> answers;
    Inter().ShowAd(nullptr, [&](bool s) { answers.push_back(s); });
    Seconds(1.0f);
    EXPECT_TRUE(answers.empty()) << "open, not yet closed";
    EXPECT_TRUE(Inter().isAdOpened());
    // The settings are read from the SDK object while the ad is open, so they are the ones this
    // show used.
    const auto shown = Inter().ad()->settings();
    EXPECT_FALSE(shown.backButtonCanClose);
    EXPECT_TRUE(shown.autoPlay);
    EXPECT_EQ(shown.creativeType, "static");
    EXPECT_EQ(shown.orientation, "portrait");
    Seconds(LocalVideoAd::kVideoSeconds);
    EXPECT_EQ(answers, std::vector<bool>{true});
    // One close raises two counters, the one for interstitials in general and Appnext's own; they
    // must move together.
    EXPECT_EQ(PlayerProfile::Interstial(), 1);
    EXPECT_EQ(PlayerProfile::AppnextInterstitial(), 1);

    // A close without a show callback still counts.
    Inter().ad()->events().onAdClosed.Raise();
    // The raised close is given a short step of time before its counters are read.
    Seconds(0.1f);
    EXPECT_EQ(PlayerProfile::Interstial(), 2);
    EXPECT_EQ(PlayerProfile::AppnextInterstitial(), 2);
}

TEST_F(AppNextAdProviderTest, ComingBackWhileAnInterstitialIsOpenAnswersItAtOnce)
{
    std::vector<std::string> heard;
    Inter().ShowAd(nullptr, [&](bool s) { heard.push_back(s ? "yes" : "no"); }, [&] { heard.push_back("closed"); });
    Seconds(0.5f);
    Inter().CloseAd();
    // CloseAd gives the result only. "closed" is still missing here and arrives later, when the
    // SDK's own close comes; the count then stands at 1, so the early answer wasn't counted as a
    // second close.
    EXPECT_EQ(heard, std::vector<std::string>{"yes"});
    EXPECT_FALSE(Inter().isAdOpened());
    Seconds(LocalVideoAd::kVideoSeconds);
    EXPECT_EQ(heard, (std::vector<std::string>{"yes", "closed"}));
    EXPECT_EQ(PlayerProfile::AppnextInterstitial(), 1);
}

TEST_F(AppNextAdProviderTest, AVideoCountsItsStartOnlyWhenItShowsAndItsEndAtTheEnd)
{
    // With the network emptied, the first show has nothing to play, so the started counter must
    // stay at 0.
    Sdk::AppnextAd::network().Reset();  // the loaded video is gone
    std::vector<bool> answers;
    Video().ShowAd(nullptr, [&](bool s) { answers.push_back(s); });
    Seconds(0.1f);
    EXPECT_EQ(PlayerProfile::AppNextStarted(), 0);
    Video().Refresh();
    Seconds(LocalVideoAd::kLoadSeconds + 0.2f);
    Video().ShowAd(nullptr, [&](bool s) { answers.push_back(s); });
    Seconds(0.1f);
    EXPECT_EQ(PlayerProfile::AppNextStarted(), 1);
    EXPECT_EQ(Video().ad()->settings().videoLength, "15");
    Seconds(LocalVideoAd::kVideoSeconds + 0.3f);
    // Both shows write to the same list, so a single true also proves that the first show never
    // answered.
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(PlayerProfile::AppNextCompleted(), 1);
    EXPECT_EQ(Video().status(), "[Appnext] onVideoEnded: ");
}

}  // namespace
