// The facade's shows (ads/AdManager.cpp) over the stand-in networks and their
// wrappers: every show is answered once whatever a network does, answers
// reach the caller on the main thread, a video and an interstitial never
// cross their callbacks, and each placement publishes and counts its own.

#include "ads/providers/AdColonyAdProvider.h"
#include "ads/providers/IronSourceAdProvider.h"

#include "ads/support/AdsFixture.h"

#include "platform/sdk/adcolony/AdColonySdk.h"
#include "platform/sdk/appnext/AppnextSdk.h"
#include "platform/sdk/inmobi/InMobiSdk.h"
#include "platform/sdk/ironsource/IronSourceSdk.h"
#include "platform/sdk/mintegral/MintegralSdk.h"
#include "platform/sdk/mopub/MoPubSdk.h"
#include "profile/PlayerProfile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using AdsSupport::AdsTest;
using Orvel::Ads::AdManager;
using Orvel::Ads::LocalVideoAd;
using Sdk::AdFailure;

// Show() hands the facade callbacks that write each answer into answers; a test then steps time
// with Seconds and reads the list, next to the published topics that a Record subscription
// collects. Nothing empties either list between shows, so a test that loops over cases clears them
// itself.
class AdManagerShowsTest : public AdsTest {
protected:
    static Sdk::StandInAdNetwork& Iron() { return Sdk::IronSourceSdk::Agent().network(); }
    static Sdk::StandInAdNetwork& Colony() { return Sdk::AdColonySdk::Instance().network(); }
    // The stand-in network under a wrapper's name.
    static Sdk::StandInAdNetwork& NetworkOf(std::string_view provider)
    {
        if (provider == "adc") {
            return Colony();
        }
        if (provider == "mop") {
            return Sdk::MoPubSdk::Instance().network();
        }
        if (provider == "inmobi") {
            return Sdk::InMobiPlugin::network();
        }
        if (provider == "appnext") {
            return Sdk::AppnextAd::network();
        }
        // Both names lead to the same network object, so a failure set under one also holds for
        // the other.
        if (provider == "mobv" || provider == "mobvvi") {
            return Sdk::MintegralSdk::Instance().network();
        }
        // A name not matched above gets the iron network, so a new wrapper needs its own branch
        // before a test can steer its failures by name.
        return Iron();
    }
    // Both video networks in tier 1, iron first; the interstitial may stand in.
    static void BothInTierOne(bool shwi = false)
    {
        // Item takes the type, the provider, the priority and the tier, in that order, and the
        // lower priority number comes first. The last argument of UseEntry is the tier the entry
        // chooses, so all three items are eligible.
        UseEntry(Item("Video", "iron", 1, 1) + "," + Item("Video", "adc", 2, 1) + "," +
                     Item("Interstitial", "iron", 1, 1),
                 shwi, 1);
    }
    // Picks the ShowAd overload. With a close callback a finished show leaves two entries, the
    // result and then "closed"; without one it leaves the result alone.
    void Show(bool withClose, std::string_view via = "SAVEME")
    {
        auto result = [this](bool watched) {
            answers.push_back(watched ? "watched" : "not watched");
            // The flag is and-ed with its old value, so one answer on a wrong thread keeps it
            // false for the rest of the test, however many good answers follow.
            answeredOnMain = answeredOnMain && std::this_thread::get_id() == mainThread;
        };
        if (withClose) {
            AdManager::ShowAd(result, [this] { answers.push_back("closed"); }, via);
        } else {
            AdManager::ShowAd(result, via);
        }
    }
    // Counts results and skips the close callbacks, so {"watched", "closed"} gives 1 and a doubled
    // answer gives 2, whichever overload was used.
    int Results() const
    {
        int n = 0;
        for (const auto& a : answers) {
            n += a != "closed";
        }
        return n;
    }

    std::vector<std::string> answers;
    bool answeredOnMain = true;
    // Taken while the fixture is built, which gtest does on the same thread that runs the test
    // body and steps the frames.
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(AdManagerShowsTest, EveryShowIsAnsweredOnceWhateverTheNetworkDoes)
{
    // Two networks in tier 1, the first listed first; an interstitial pair
    // stands in for a video (no video network at all). An interstitial that
    // opened was watched, whether it closed early or not.
    struct Pair {
        const char* type;
        const char* first;
        const char* second;
    };
    const Pair pairs[] = {
        {"Video", "iron", "adc"},           {"Video", "mop", "inmobi"},        {"Video", "appnext", "mobv"},
        {"Interstitial", "appnext", "inmobi"}, {"Interstitial", "mop", "mobv"},
    };
    struct Case {
        const char* name;
        AdFailure firstFails;
        AdFailure secondFails;
        bool playerCloses;
        const char* video;  // the one answer to a video show
        const char* inter;  // the one answer to an interstitial show
        int by;             // the network that showed: 1, 2, or 0 for none
    };
    // Apart from the first row, where the first network is to show, the second is set to NoFill
    // and has no ad to offer. Rows with by at 1 and "not watched", such as the failed show and the
    // silent network, still expect a started topic: it marks the attempt, not the success.
    const Case cases[] = {
        {"watched on the first network", AdFailure::None, AdFailure::None, false, "watched", "watched", 1},
        {"the first fails to fill, the second shows", AdFailure::NoFill, AdFailure::None, false, "watched", "watched",
         2},
        {"nothing fills", AdFailure::NoFill, AdFailure::NoFill, false, "not watched", "not watched", 0},
        {"the show fails", AdFailure::ShowFails, AdFailure::NoFill, false, "not watched", "not watched", 1},
        {"closed before the reward by the network", AdFailure::ClosedBeforeReward, AdFailure::NoFill, false,
         "not watched", "watched", 1},
        {"closed before the reward by the player", AdFailure::None, AdFailure::NoFill, true, "not watched", "watched",
         1},
        {"the network never reports", AdFailure::Silent, AdFailure::NoFill, false, "not watched", "not watched", 1},
        {"a refused reward", AdFailure::NoFill, AdFailure::ClosedBeforeReward, false, "not watched", "watched", 2},
        {"a second network whose show fails", AdFailure::NoFill, AdFailure::ShowFails, false, "not watched",
         "not watched", 2},
    };
    // Five pairs, with and without a close callback, over nine cases make 90 shows in one test, so
    // each turn has to put back whatever the one before it changed.
    for (const Pair& pair : pairs) {
        const bool video = std::string_view(pair.type) == "Video";
        for (const bool withClose : {true, false}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(pair.first) + "/" + pair.second + ", " + c.name +
                             (withClose ? " (with close)" : " (without close)"));
                UseEntry(Item(pair.type, pair.first, 1, 1) + "," + Item(pair.type, pair.second, 2, 1), !video, 1);
                // Both failures are set on each turn, None included, so nothing carries over from
                // the case before. They come ahead of the refresh because NoFill must be in place
                // when the load runs.
                NetworkOf(pair.first).SetFailure(c.firstFails);
                NetworkOf(pair.second).SetFailure(c.secondFails);
                AdManager::RefreshAds();
                Seconds(LocalVideoAd::kLoadSeconds + 0.2f);
                answers.clear();
                // Only the started topic is recorded, so a show adds one entry and its PROV
                // parameter tells which of the two networks was used.
                const auto sub = Record(video ? "//video/started" : "//inter/started");
                Show(withClose);
                // The close comes one second into the show, and twice, so that a second close
                // would be seen if it produced another answer.
                if (c.playerCloses) {
                    Seconds(1.0f);
                    AdManager::CloseAd();
                    AdManager::CloseAd();
                }
                // The wait outlasts the show timeout because a silent network reports nothing at
                // all, and its case must still be answered by then.
                Seconds(AdManager::kShowTimeoutSeconds + 1.0f);
                EXPECT_EQ(Results(), 1);
                // The check on Results() does not stop the test, so this assert guards the read of
                // answers[0]. That entry must be the result, since "closed" may only follow it.
                ASSERT_FALSE(answers.empty());
                EXPECT_EQ(answers[0], video ? c.video : c.inter);
                EXPECT_FALSE(AdManager::isShowingAd);
                EXPECT_TRUE(answeredOnMain);
                if (c.by) {
                    ASSERT_EQ(published.size(), 1u);
                    EXPECT_EQ(published[0].parameters.value("PROV", ""), c.by == 1 ? pair.first : pair.second);
                } else {
                    EXPECT_TRUE(published.empty());
                }
                // The size check above counts from zero, so the topics of this turn must not reach
                // the next.
                published.clear();
            }
        }
    }
}

TEST_F(AdManagerShowsTest, AReadyProviderOutsideTheChosenTierAnswersFalseAtOnce)
{
    // The item sits in tier 0 while the entry chooses tier 2. The network still loads and
    // IsReady() is true, yet the show finds no provider it may use.
    UseEntry(Item("Video", "iron", 1, 0), false, 2);
    AdManager::Video();
    Seconds(LocalVideoAd::kLoadSeconds + 0.2f);
    ASSERT_TRUE(AdManager::IsReady());
    // No frame is stepped between the show and the check, so the answer has to come inside ShowAd.
    // The close callback was passed too, and must stay unheard because nothing opened.
    Show(true);
    EXPECT_EQ(answers, std::vector<std::string>{"not watched"});
    EXPECT_FALSE(AdManager::isShowingAd);
}

TEST_F(AdManagerShowsTest, TheNetworksCallBackOnTheirThreadAndTheCallerHearsOnTheMainThread)
{
    BothInTierOne();
    AdManager::Video();
    Seconds(LocalVideoAd::kLoadSeconds + 0.2f);
    // The cast is unchecked and holds because BothInTierOne lists iron. Calling the wrapper itself
    // goes round the facade, so its callback is heard on the network's own thread.
    auto* iron = static_cast<Orvel::Ads::IronSourceAdProvider*>(AdManager::Video().Item("iron"));
    // Atomic because the callback writes it on the network's thread while the test reads it on the
    // main one.
    std::atomic<bool> onIronThread{false};
    iron->ShowAd(nullptr, [&](bool) { onIronThread = std::this_thread::get_id() == Iron().eventThread(); });
    Seconds(LocalVideoAd::kVideoSeconds + 0.5f);
    EXPECT_TRUE(onIronThread);
    EXPECT_NE(Iron().eventThread(), mainThread);

    // The first show used up the ad, so a new load has to finish before the same network can be
    // tried through the facade.
    Seconds(LocalVideoAd::kLoadSeconds + 0.2f);
    Show(true);
    Seconds(LocalVideoAd::kVideoSeconds + 0.5f);
    EXPECT_EQ(answers, (std::vector<std::string>{"watched", "closed"}));
    EXPECT_TRUE(answeredOnMain);
}

TEST_F(AdManagerShowsTest, AVideoAndAnInterstitialOfOneNetworkNeverCrossTheirCallbacks)
{
    for (const char* network : {"iron", "inmobi", "mobv", "appnext", "mop"}) {
        SCOPED_TRACE(network);
        // The interstitial stands outside tier 1, so nothing loads it but the test.
        UseEntry(Item("Video", network, 1, 1) + "," + Item("Interstitial", network, 1, 2), false, 1);
        AdManager::Video();
        Seconds(LocalVideoAd::kLoadSeconds + 0.2f);
        Orvel::Ads::IAdProvider* video = AdManager::Video().Item(network);
        Orvel::Ads::IAdProvider* inter = AdManager::Interstitial().Item(network);
        ASSERT_TRUE(video && inter);
        inter->Refresh();
        Seconds(LocalVideoAd::kLoadSeconds + 0.2f);
        ASSERT_TRUE(video->IsReady() && inter->IsReady());
        std::vector<std::string> heard;
        auto record = [&](const char* who) {
            // The name is copied because the returned lambda outlives the call to record, while
            // heard is shared so that both callers write into one list in order.
            return [&heard, who](bool s) { heard.push_back(std::string(who) + (s ? " yes" : " no")); };
        };
        video->ShowAd(nullptr, record("video"));
        // Asked while the video holds the screen: nothing shows, and the video's
        // reward must still reach the video's caller alone.
        inter->ShowAd(nullptr, record("inter"));
        // The list holds the video's answer alone: the interstitial refused above hears nothing,
        // not even a "no".
        Seconds(LocalVideoAd::kVideoSeconds + 0.5f);
        EXPECT_EQ(heard, std::vector<std::string>{"video yes"});

        // The refusal did not use up the loaded interstitial, so it shows now without another
        // Refresh().
        inter->ShowAd(nullptr, record("inter"));
        Seconds(LocalVideoAd::kVideoSeconds + 0.5f);
        EXPECT_EQ(heard, (std::vector<std::string>{"video yes", "inter yes"})) << "opened and show-succeeded: once";
    }
}

TEST_F(AdManagerShowsTest, EachPlacementPublishesItsTopicsAndCountsInTheFacadesOrder)
{
    struct Case {
        const char* name;
        bool interstitial;
        bool withClose;
        const char* via;
        std::vector<std::string> topics;
        int completedVideos;
        int startedInters;
        int completedInters;
    };
    // A result-screen show has no placement topic, so its list ends with the watched one. The last
    // two rows differ only in the close callback, and only with it does the count of completed
    // interstitials go up; a completed video counts either way.
    const Case cases[] = {
        {"a revive video", false, true, "SAVEME", {"//video/started", "//video/watched", "//video/saveme"}, 1, 0, 0},
        {"a result-screen video", false, false, "GAMEOVER", {"//video/started", "//video/watched"}, 1, 0, 0},
        {"an interstitial in place of a double-up video", true, false, "DOUBLEUP",
         {"//inter/started", "//inter/watched", "//inter/doubleup"}, 0, 1, 0},
        {"the same with a close callback", true, true, "DOUBLEUP",
         {"//inter/started", "//inter/watched", "//inter/doubleup"}, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.interstitial) {
            UseEntry(Item("Interstitial", "iron", 1, 1), true, 1);  // no video network at all
        } else {
            // An interstitial is listed and allowed to stand in here as well, yet the topics
            // expected are the video's: a ready video goes first.
            BothInTierOne(true);
        }
        PlayerProfile::SetVideoCompleted(0);
        PlayerProfile::SetInterStarted(0);
        PlayerProfile::SetInterCompleted(0);
        AdManager::Interstitial().Refresh();
        Seconds(LocalVideoAd::kLoadSeconds + 0.2f);
        // Checks the setup before the show: the interstitial rows must have no ready video, or
        // they would test the wrong path.
        ASSERT_EQ(AdManager::Video().IsReady(), !c.interstitial);
        ASSERT_TRUE(AdManager::IsReady());
        const auto sub = Record("//");
        Show(c.withClose, c.via);
        Seconds(LocalVideoAd::kVideoSeconds + 0.5f);
        std::vector<std::string> topics;
        for (const auto& p : published) {
            // rfind with position 0 can match only at the very start, so this is a prefix test. It
            // is needed because the subscription to "//" takes in other topics too.
            if (p.topic.rfind("//video/", 0) == 0 || p.topic.rfind("//inter/", 0) == 0) {
                topics.push_back(p.topic);
                EXPECT_EQ(p.parameters.value("VIA", ""), c.via);
                EXPECT_EQ(p.parameters.value("TYPE", ""), c.interstitial ? "INTER" : "VIDEO");
            }
        }
        EXPECT_EQ(topics, c.topics);
        EXPECT_EQ(answers.front(), "watched");
        EXPECT_EQ(PlayerProfile::VideoCompleted(), c.completedVideos);
        EXPECT_EQ(PlayerProfile::InterStarted(), c.startedInters);
        EXPECT_EQ(PlayerProfile::InterCompleted(), c.completedInters);
        published.clear();
        answers.clear();
    }
}

TEST_F(AdManagerShowsTest, AnInterstitialStandsInOnlyWhereTheSettingsAllowIt)
{
    UseEntry(Item("Interstitial", "iron", 1, 1), false, 1);
    AdManager::Interstitial().Item("iron")->Refresh();
    Seconds(LocalVideoAd::kLoadSeconds + 0.2f);
    // The interstitial itself is ready, so the refusal that follows comes from the setting and not
    // from a missing ad.
    ASSERT_TRUE(AdManager::Interstitial().IsReady());
    EXPECT_FALSE(AdManager::IsReady());
    Show(false);
    EXPECT_EQ(answers, std::vector<std::string>{"not watched"});
}

TEST_F(AdManagerShowsTest, ASecondInitSubscribesNothingMoreAndPauseReachesTheNetwork)
{
    BothInTierOne();
    AdManager::Video();
    Sdk::IronSourceSdk& agent = Sdk::IronSourceSdk::Agent();
    // Video() is called first so that the wrapper exists and has subscribed. The later check that
    // this count is 1 matters: without it, 0 before and 0 after would pass as well.
    const auto before = agent.onRewardedVideoAdRewarded.Count();
    // Tries both ways to a second init, on the wrapper itself and through the facade by name.
    AdManager::Video().Item("iron")->Init(nullptr, nullptr);
    AdManager::InitAdProvider("iron", "Video", nullptr);
    EXPECT_EQ(agent.onRewardedVideoAdRewarded.Count(), before);
    EXPECT_EQ(before, 1u);

    AdManager::Pause(true);
    EXPECT_TRUE(agent.paused());
    AdManager::Pause(false);
    EXPECT_FALSE(agent.paused());
}

}  // namespace
