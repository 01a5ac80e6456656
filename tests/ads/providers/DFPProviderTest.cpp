// The two Ad Manager interstitial wrappers over the Google Mobile Ads
// stand-in: each close counts once in its own counter, answers the show and
// asks for the next interstitial at once; offline, Init makes nothing.

#include "ads/providers/DFPProvider.h"

#include "ads/support/AdsFixture.h"

#include "framework/util/Util.h"
#include "profile/PlayerProfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using AdsSupport::AdsTest;
using Orvel::Ads::AdManager;
using Orvel::Ads::LocalVideoAd;

// Each wrapper is taken through a full round of load, show, close and reload, with its counters
// compared before and after; a second test starts a wrapper with no connection and brings it back.
// The managers are built from whatever entry and connection state are set when they're first asked
// for, so that setup must come before the first AdManager call.
class DFPProviderTest : public AdsTest {};

TEST_F(DFPProviderTest, EachCloseCountsInItsOwnCounterAnswersAndAsksAgain)
{
    struct Case {
        const char* name;
        // A plain function pointer lets one loop body read a different static counter for each
        // wrapper.
        int (*own)();
    };
    for (const Case& c : {Case{"dfp", PlayerProfile::DFPInterstitial}, Case{"dfptp", PlayerProfile::DFPTPInterstitial}}) {
        SCOPED_TRACE(c.name);
        UseEntry(Item("Interstitial", c.name, 1, 1), false, 1);
        AdManager::Video();
        Seconds(LocalVideoAd::kLoadSeconds + 0.2f);
        auto& provider = static_cast<Orvel::Ads::DFPProvider&>(*AdManager::Interstitial().Item(c.name));
        ASSERT_TRUE(provider.IsLoaded());
        // The general counter runs on from the first round into the second, so growth by 1 is
        // checked rather than a fixed total.
        const int shown = PlayerProfile::Interstial();
        const int own = c.own();
        std::vector<bool> answers;
        provider.ShowAd(nullptr, [&](bool s) { answers.push_back(s); });
        Seconds(LocalVideoAd::kVideoSeconds + 0.3f);
        EXPECT_EQ(answers, std::vector<bool>{true});
        EXPECT_EQ(PlayerProfile::Interstial(), shown + 1);
        EXPECT_EQ(c.own(), own + 1);
        Seconds(LocalVideoAd::kLoadSeconds + 0.2f);
        EXPECT_TRUE(provider.IsLoaded()) << "the next one was asked for at the close";
    }
}

TEST_F(DFPProviderTest, InitialisedOfflineItIsInitialisedButNotReadyUntilARefreshOnline)
{
    Orvel::Util::IsInternetReachable(false);
    UseEntry(Item("Interstitial", "dfp", 1, 1), false, 1);
    Orvel::Ads::IAdProvider& provider = *AdManager::Interstitial().Item("dfp");
    // A full load period passes first, so "not ready" can't just mean that a load is still under
    // way.
    Seconds(LocalVideoAd::kLoadSeconds + 0.2f);
    EXPECT_TRUE(provider.IsInitialized());
    EXPECT_FALSE(provider.IsReady());
    Orvel::Util::IsInternetReachable(true);
    // The connection's return is followed by an explicit Refresh, which makes the request that
    // Init left out.
    provider.Refresh();
    Seconds(LocalVideoAd::kLoadSeconds + 0.2f);
    EXPECT_TRUE(provider.IsReady());
}

}  // namespace
