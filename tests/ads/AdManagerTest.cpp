// The ad facade over the stand-in networks: when a video is ready, what a
// show publishes and counts, and that each show is answered exactly once.

#include "ads/AdManager.h"
#include "ads/LocalVideoAd.h"

#include "profile/support/ProfileFixture.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/widgets/UIButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Orvel::Ads::AdManager;
using Orvel::Ads::LocalVideoAd;
using Orvel::Ads::LocalVideoScreen;

// The facade keeps its state in statics, so this fixture resets it around each test. Tests load a
// video, show it through Show() and step frames until the answers have arrived.
class AdManagerTest : public TestSupport::ProfileTest {
protected:
    AdManagerTest()
    {
        Engine::ResetWorld();
        // Makes the thread that runs the test the engine's main thread, before the facade is used.
        Engine::MainThread::Adopt();
        AdManager::ResetForTests();
        Engine::Time::timeScale = 1.0f;
    }
    ~AdManagerTest() override
    {
        // The facade goes first because a test may have given it a screen that lives in this
        // world. The time scale is put back because some tests stop it.
        AdManager::ResetForTests();
        Engine::Time::timeScale = 1.0f;
        Engine::ResetWorld();
    }
    // Turns seconds into whole frames of 1/30 second, rounded to the nearest: 0.5 becomes 15
    // frames and 0.1 becomes 3. A wait under half a frame steps nothing.
    static void Seconds(float s)
    {
        const float dt = 1.0f / 30.0f;
        Engine::StepFrames(static_cast<int>(s / dt + 0.5f), dt);
    }
    static void LoadVideo()
    {
        AdManager::SetFill(true);
        AdManager::RefreshAds();
        Seconds(LocalVideoAd::kLoadSeconds + 0.1f);
        // A failed assert leaves only this helper; the calling test goes on and fails at its own
        // checks.
        ASSERT_TRUE(AdManager::IsReady());
    }
    // A show whose every answer is written down.
    void Show(std::string_view via = "SAVEME")
    {
        AdManager::ShowAd([this](bool watched) { answers.push_back(watched ? "watched" : "not watched"); },
                          [this] { answers.push_back("closed"); }, via);
    }

    std::vector<std::string> answers;
};

}  // namespace

TEST_F(AdManagerTest, AVideoIsReadyOnlyAfterItsLoadAndOnlyWhenLoadsFill)
{
    AdManager::SetFill(true);
    EXPECT_FALSE(AdManager::IsReady());
    AdManager::RefreshAds();
    Seconds(LocalVideoAd::kLoadSeconds / 2);
    EXPECT_FALSE(AdManager::IsReady());
    // Half a load and then a whole one make one and a half, safely past the moment at which the
    // video becomes ready.
    Seconds(LocalVideoAd::kLoadSeconds);
    EXPECT_TRUE(AdManager::IsReady());

    // Starts again from an empty facade, as the video loaded above would otherwise still be ready.
    AdManager::ResetForTests();
    AdManager::SetFill(false);
    AdManager::RefreshAds();
    Seconds(LocalVideoAd::kLoadSeconds * 3);
    EXPECT_FALSE(AdManager::IsReady());
}

TEST_F(AdManagerTest, TheVideoPlaysOnRealTimeWhileTheGameStandsStill)
{
    LoadVideo();
    // Stopped only after the load, so it is the show alone that has to run on without game time.
    Engine::Time::timeScale = 0.0f;
    const auto sub = Record("//video");
    Show();
    EXPECT_TRUE(AdManager::isShowingAd);
    EXPECT_TRUE(answers.empty()) << "a ready video answers later, not inside ShowAd";
    Seconds(LocalVideoAd::kVideoSeconds + 0.2f);

    EXPECT_EQ(answers, (std::vector<std::string>{"watched", "closed"}));
    EXPECT_FALSE(AdManager::isShowingAd);
    // Stops the test before the reads by index. The order is part of the check: started, then
    // watched, then the placement's own topic.
    ASSERT_EQ(published.size(), 3u);
    EXPECT_EQ(published[0].topic, "//video/started");
    EXPECT_EQ(published[1].topic, "//video/watched");
    EXPECT_EQ(published[2].topic, "//video/saveme");
    EXPECT_EQ(published[2].parameters.value("VIA", ""), "SAVEME");
    EXPECT_EQ(PlayerProfile::VideoStarted(), 1);
    EXPECT_EQ(PlayerProfile::VideoCompleted(), 1);
    EXPECT_FALSE(AdManager::IsReady()) << "a shown video is used up";
}

TEST_F(AdManagerTest, AClosedVideoAnswersNotWatchedOnceHoweverOftenItIsClosed)
{
    LoadVideo();
    const auto sub = Record("//video");
    Show("GAMEOVER");
    Seconds(LocalVideoAd::kVideoSeconds / 2);
    AdManager::CloseAd();
    AdManager::CloseAd();
    // With the half already played this comes to one and a half lengths, past the natural end, so
    // a late "watched" would show up here.
    Seconds(LocalVideoAd::kVideoSeconds);

    EXPECT_EQ(answers, (std::vector<std::string>{"not watched", "closed"}));
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0].topic, "//video/started");
    EXPECT_EQ(PlayerProfile::VideoCompleted(), 0);
}

TEST_F(AdManagerTest, NothingReadyAnswersFalseAtOnceAndNeverAgain)
{
    AdManager::SetFill(false);  // the networks load by themselves: none may fill
    const auto sub = Record("//video");
    Show();
    EXPECT_EQ(answers, (std::vector<std::string>{"not watched"}));
    // With no show running, a close must not bring out a second answer or the close callback that
    // was passed above.
    AdManager::CloseAd();
    Seconds(LocalVideoAd::kVideoSeconds * 2);
    EXPECT_EQ(answers, (std::vector<std::string>{"not watched"}));
    EXPECT_TRUE(published.empty());
    EXPECT_FALSE(AdManager::isShowingAd);

    // The form without a close callback fails the same way.
    int calls = 0;
    // The weights tell the outcomes apart: one false answer gives 1, two give 2, and a true one
    // adds 100.
    AdManager::ShowAd([&](bool watched) { calls += watched ? 100 : 1; }, "FREEVIDEO");
    EXPECT_EQ(calls, 1);
}

TEST_F(AdManagerTest, TheScreensCloseButtonEndsTheVideoUnwatched)
{
    Engine::GameObject* panel = Engine::GameObject::Create("VideoScreen");
    panel->SetActive(false);
    auto* screen = panel->AddComponent<LocalVideoScreen>();
    Engine::GameObject* close = Engine::GameObject::Create("Close", &panel->transform());
    screen->CloseButton = close->AddComponent<Engine::UIButton>();
    // The facade gets its screen through this function, so it has to be set before the show that
    // is to use it.
    AdManager::videoScreen = [screen] { return screen; };
    LoadVideo();

    Show();
    Engine::StepFrames(1, 1.0f / 30.0f);
    EXPECT_TRUE(panel->activeSelf());
    screen->CloseButton->OnClick();
    // The panel is hidden within the click itself, before another frame runs, while the answers
    // take a little longer.
    EXPECT_FALSE(panel->activeSelf());
    Engine::StepFrames(2, 1.0f / 30.0f);  // answers reach the caller on the dispatcher's turn
    EXPECT_EQ(answers, (std::vector<std::string>{"not watched", "closed"}));
}

TEST_F(AdManagerTest, OnlyKnownPlacementsHaveTheirOwnTopic)
{
    // The placement is matched exactly, capitals included, and the topic comes out in lower case.
    // A placement without a topic of its own gives an empty string, as GAMEOVER does.
    EXPECT_EQ(AdManager::GetEventForVIA("VIDEO", "SAVEME"), "//video/saveme");
    EXPECT_EQ(AdManager::GetEventForVIA("INTER", "DOUBLEUP"), "//inter/doubleup");
    EXPECT_EQ(AdManager::GetEventForVIA("VIDEO", "GAMEOVER"), "");
    EXPECT_EQ(AdManager::GetEventForVIA("VIDEO", "saveme"), "");
}

// Only runs routines.
struct RoutineHost : Engine::Component {
    std::string TypeName() const override { return "RoutineHost"; }
};

TEST_F(AdManagerTest, AFinishedShowReportedLateWaitsForTheForegroundAndPublishesOnlyTheWatchedTopic)
{
    struct Case {
        const char* type;
        bool status;
        std::vector<std::string> topics;
        int videos;
        int inters;
    };
    // No row expects a started topic, because AdCompleted deals with the end of a show and is run
    // here without a ShowAd before it.
    const Case cases[] = {
        {"Video", true, {"//video/watched"}, 1, 0},
        {"Interstitial", true, {"//inter/watched"}, 0, 1},
        {"Video", false, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.status ? " watched" : " not watched"));
        PlayerProfile::SetVideoCompleted(0);
        PlayerProfile::SetInterCompleted(0);
        published.clear();
        const auto sub = Record("//");
        // Sets by hand the state of a show that ended in the background. While isPaused is true
        // the routine holds back the answer and leaves isShowingAd alone.
        AdManager::isShowingAd = true;
        AdManager::isPaused = true;
        std::vector<bool> heard;
        Engine::GameObject* host = Engine::GameObject::Create("Host");
        auto* runner = host->AddComponent<RoutineHost>();
        // The callback holds heard by reference, so the routine has to finish within this turn of
        // the loop, which clearing isPaused below lets it do.
        runner->StartCoroutine(AdManager::AdCompleted(c.type, "iron", c.status,
                                                      [&](bool s) { heard.push_back(s); }, "SAVEME"));
        Seconds(0.5f);
        EXPECT_TRUE(heard.empty()) << "in the background: nothing yet";
        EXPECT_TRUE(AdManager::isShowingAd);
        AdManager::isPaused = false;
        Seconds(0.1f);
        EXPECT_EQ(heard, std::vector<bool>{c.status});
        EXPECT_FALSE(AdManager::isShowingAd);
        std::vector<std::string> topics;
        for (const auto& p : published) {
            if (p.topic.starts_with("//video/") || p.topic.starts_with("//inter/")) {
                topics.push_back(p.topic);
                EXPECT_EQ(p.parameters.value("PROV", ""), "iron");
            }
        }
        // SAVEME was passed and has a topic in an ordinary show, but on this late path only the
        // watched topic goes out.
        EXPECT_EQ(topics, c.topics) << "no placement topic";
        EXPECT_EQ(PlayerProfile::VideoCompleted(), c.videos);
        EXPECT_EQ(PlayerProfile::InterCompleted(), c.inters);
    }
}
