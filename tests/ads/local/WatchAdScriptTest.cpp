// The watch-ad prompt over the stand-in networks: its button plays the
// opener's placement with the sound paused and answers once; no ad ready,
// or the prompt closed, answers false at once.

#include "ads/local/WatchAdScript.h"

#include "ads/support/AdsFixture.h"

#include "platform/engine/AudioListener.h"
#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using AdsSupport::AdsTest;
using Orvel::Ads::AdManager;
using Orvel::Ads::LocalVideoAd;
using Orvel::Ads::WatchAdScript;

// The prompt is opened with a callback and then left through its watch or close button, while
// simulated seconds carry the ads through loading and playing. The fixture keeps one prompt and
// one answer list per test, and each round of the table clears what the last one left. Answers,
// the global sound pause and the published start event are compared together, because a way out is
// right only when the three agree.
class WatchAdScriptTest : public AdsTest {
protected:
    WatchAdScriptTest()
    {
        UseEntry(Item("Video", "iron", 1, 1), false, 1);
        Engine::GameObject* go = Engine::GameObject::Create("WatchAdPopup");
        go->SetActive(false);
        prompt = go->AddComponent<WatchAdScript>();
    }
    // The pause flag is static, so it would outlast a test that stopped while an ad was playing.
    ~WatchAdScriptTest() override { Engine::AudioListener::pause = false; }
    void Open(const char* via = "DailyReward")
    {
        prompt->Show(via, [this](bool watched) { answers.push_back(watched); });
    }

    WatchAdScript* prompt = nullptr;
    std::vector<bool> answers;
};

TEST_F(WatchAdScriptTest, EachWayOutAnswersTheOpenerOnce)
{
    struct Case {
        const char* name;
        bool adReady;
        bool watch;  // the watch button, else the close button
        std::vector<bool> answers;
        bool shown;
    };
    const Case cases[] = {
        {"watched to the end", true, true, {true}, true},
        {"no ad ready", false, true, {false}, false},
        {"closed without watching", true, false, {false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseEntry(Item("Video", "iron", 1, 1), false, 1);
        AdManager::SetFill(c.adReady);
        AdManager::Video();
        // The wait runs 0.2 s past the load time, so a permitted ad is ready before the prompt
        // opens and a missing one has had its chance.
        Seconds(LocalVideoAd::kLoadSeconds + 0.2f);
        answers.clear();
        const auto sub = Record("//video/started");
        Open();
        EXPECT_TRUE(prompt->gameObject()->activeSelf());
        c.watch ? prompt->ButtonTapped() : prompt->CloseButtonTapped();
        // The prompt hides on the tap itself, before the ad ends; the watched answer is read only
        // after the video's full length has passed.
        EXPECT_FALSE(prompt->gameObject()->activeSelf());
        EXPECT_EQ(Engine::AudioListener::pause, c.shown) << "the sound rests only while an ad plays";
        Seconds(LocalVideoAd::kVideoSeconds + 0.5f);
        EXPECT_EQ(answers, c.answers);
        EXPECT_FALSE(Engine::AudioListener::pause);
        // This must be an ASSERT: published[0] is read next and would be out of range if no event
        // came.
        ASSERT_EQ(published.size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(published[0].parameters.value("VIA", ""), "DailyReward");
        }
        published.clear();
    }
}

TEST_F(WatchAdScriptTest, ASecondOpenerTellsTheFirstItWasNotWatched)
{
    std::vector<std::string> heard;
    prompt->Show("FIRST", [&](bool w) { heard.push_back(std::string("first ") + (w ? "yes" : "no")); });
    prompt->Show("SECOND", [&](bool w) { heard.push_back(std::string("second ") + (w ? "yes" : "no")); });
    // The first opener is answered inside the second Show, with no time passing, and the second
    // stays unanswered because no button was tapped.
    EXPECT_EQ(heard, std::vector<std::string>{"first no"});
    EXPECT_EQ(prompt->VIA, "SECOND");
}

}  // namespace
