// The Pokkt wrapper over its stand-in: a show asked before any cache still
// counts and reaches the SDK, and its failure reaches the facade's caller as
// one false answer; a skipped video answers false, a completed one true.

#include "ads/support/AdsFixture.h"

#include "platform/sdk/pokkt/PokktSdk.h"
#include "profile/PlayerProfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using AdsSupport::AdsTest;
using Orvel::Ads::AdManager;
using Orvel::Ads::LocalVideoAd;

class PokktVideoAdProviderTest : public AdsTest {
protected:
    PokktVideoAdProviderTest() { UseEntry(Item("Video", "pokkt", 1, 1), false, 1); }
    static Orvel::Ads::IAdProvider& Pokkt() { return *AdManager::Video().Item("pokkt"); }
};

TEST_F(PokktVideoAdProviderTest, AShowBeforeAnyCacheCountsItsStartAndFailsThroughTheClose)
{
    Sdk::PokktAds::Instance().network().SetFailure(Sdk::AdFailure::NoFill);
    AdManager::Video();
    Seconds(0.1f);
    std::vector<std::string> heard;
    Pokkt().ShowAd(nullptr, [&](bool s) { heard.push_back(s ? "yes" : "no"); }, [&] { heard.push_back("closed"); });
    Seconds(0.2f);
    EXPECT_EQ(PlayerProfile::PokktStarted(), 1);
    EXPECT_EQ(heard, std::vector<std::string>{"closed"});
}

TEST_F(PokktVideoAdProviderTest, ASkippedVideoAnswersFalseAndACompletedOneTrue)
{
    struct Case {
        const char* name;
        bool skip;
        const char* answer;
    };
    for (const Case& c : {Case{"completed", false, "watched"}, Case{"skipped", true, "not watched"}}) {
        SCOPED_TRACE(c.name);
        AdManager::Video();
        Seconds(LocalVideoAd::kLoadSeconds + 0.2f);
        ASSERT_TRUE(AdManager::IsReady());
        std::vector<std::string> answers;
        AdManager::ShowAd([&](bool w) { answers.push_back(w ? "watched" : "not watched"); }, "FREEVIDEO");
        if (c.skip) {
            Seconds(1.0f);
            AdManager::CloseAd();
        }
        Seconds(LocalVideoAd::kVideoSeconds + 0.3f);
        EXPECT_EQ(answers, std::vector<std::string>{c.answer});
        Pokkt().Refresh();
    }
}

}  // namespace
