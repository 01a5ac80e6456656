// The revive offer over a caught run: its price, what paying and watching
// grant, the decline back into the run's end, and the motivational line.

#include "ui/run/ResumePopup.h"

#include "ui/run/RunUIManager.h"

#include "support/ReviveFixture.h"

#include "ads/AdManager.h"
#include "ads/LocalVideoAd.h"
#include "framework/util/Util.h"
#include "platform/engine/AudioListener.h"
#include "platform/engine/Time.h"
#include "platform/widgets/TweenScale.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "profile/PlayerProfile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Orvel::Ads::AdManager;
using Orvel::Ads::LocalVideoAd;
using Result = GameAttribute::Result;

// Plays the revive offer through from a caught run to its outcome. Catch brings the run to the
// point of an offer and Open shows the popup; a tap then pays, plays a video or declines, and the
// results are read from the wallet, the attributes, the interface's flags and the fixture's log of
// events. A video must be loaded beforehand, and its revive goes through a countdown before the
// run resumes. The last two tests need no scene: they hand facts to ChooseLine and check which
// rule supplies the motivational line.
class ResumePopupTest : public ReviveFixture {
protected:
    void SetUp() override
    {
        ReviveFixture::SetUp();
        // The facts source is static, so it is cleared both before and after each test to keep one
        // test's source from feeding another's popup.
        ResumePopup::missionFacts = nullptr;
        // The countdown digit paces itself by its scale tween.
        Engine::GameObject* counter = Engine::GameObject::Create("Counter");
        // The counter is assembled while inactive, so that its tween does not run before a
        // countdown starts it.
        counter->SetActive(false);
        counter->AddComponent<Engine::TweenScale>()->duration = 0.3f;
        Engine::GameObject::Create("Digit", &counter->transform())->AddComponent<Engine::UILabel>();
        ui->Counter = counter;

        Engine::GameObject* go = Engine::GameObject::Create("ResumePopup");
        go->SetActive(false);
        popup = go->AddComponent<ResumePopup>();
        cost = Engine::GameObject::Create("Cost", &go->transform())->AddComponent<Engine::UILabel>();
        line = Engine::GameObject::Create("Line", &go->transform())->AddComponent<Engine::UILabel>();
        popup->ButtonCostLabel = cost;
        popup->DescriptionLabel = line;
        video = Engine::GameObject::Create("Video", &go->transform())->AddComponent<Engine::UIButton>();
        // The popup holds the button's object, while the tests keep the button component to ask
        // whether it is enabled.
        popup->VideoButton = video->gameObject();
        Frames(1);
    }
    void TearDown() override
    {
        ReviveFixture::TearDown();
        ResumePopup::missionFacts = nullptr;
    }
    void Open()
    {
        // The count starts again with each offer, so a test with several offers reads the answers
        // to the latest one.
        declined = 0;
        // Only an answer of false counts as a decline; a revive leaves the count at 0.
        popup->ShowPopup([this](bool taken) { declined += taken ? 0 : 1; });
        ASSERT_TRUE(popup->isShowing());
    }
    ResumePopup* popup = nullptr;
    Engine::UILabel* cost = nullptr;
    Engine::UILabel* line = nullptr;
    Engine::UIButton* video = nullptr;
    int declined = 0;
};

}  // namespace

TEST_F(ResumePopupTest, ThePriceRisesWithEachMirselReviveAndNotWithAVideoRevive)
{
    // The price is one more than the mirsels revives already used in the run. The wallet goes from
    // 10 to 9 at price 1, stays there for the video, and goes from 9 to 7 at price 2.
    PlayerProfile::SetMirsels(10);
    Catch();
    Open();
    EXPECT_EQ(cost->text(), "1");
    popup->MirselButtonTapped();
    EXPECT_FALSE(popup->isShowing());
    EXPECT_EQ(PlayerProfile::Mirsels(), 9);
    EXPECT_EQ(attributes->mirselsUsed, 1);
    EXPECT_FALSE(ui->ShowSaveMe);
    EXPECT_FALSE(ui->showSumGUI);

    LoadVideo();
    Catch();
    Open();
    EXPECT_EQ(cost->text(), "2");
    popup->VideoButtonTapped();
    // The wait covers the whole video and the countdown after it, so the run is going again before
    // the next Catch.
    Seconds(LocalVideoAd::kVideoSeconds + 2.0f);
    EXPECT_EQ(attributes->mirselsUsed, 1);

    Catch();
    Open();
    EXPECT_EQ(cost->text(), "2");
    popup->MirselButtonTapped();
    EXPECT_EQ(PlayerProfile::Mirsels(), 7);
    EXPECT_EQ(attributes->mirselsUsed, 2);
    EXPECT_EQ(declined, 0) << "a revive is not a decline";
}

TEST_F(ResumePopupTest, WithoutThePriceInTheWalletAPayTapDoesNothing)
{
    PlayerProfile::SetMirsels(1);
    // One revive already used makes the price 2, one more than the wallet holds.
    attributes->mirselsUsed = 1;
    Catch();
    Open();
    popup->MirselButtonTapped();
    EXPECT_TRUE(popup->isShowing());
    EXPECT_EQ(PlayerProfile::Mirsels(), 1);
    EXPECT_EQ(attributes->mirselsUsed, 1);
    EXPECT_TRUE(ui->ShowSaveMe);
    EXPECT_FALSE(popup->isInputDone) << "a refused tap sets no latch";
}

TEST_F(ResumePopupTest, AVideoRequestLatchesTheButtonsUntilHalfASecondOfRealTime)
{
    // The wallet could easily pay, so the unchanged 5 below is due to the latch and not to a lack
    // of mirsels.
    PlayerProfile::SetMirsels(5);
    LoadVideo();
    Catch();
    Open();
    popup->VideoButtonTapped();
    EXPECT_TRUE(popup->isInputDone);
    EXPECT_TRUE(Engine::AudioListener::pause);
    popup->VideoButtonTapped();
    popup->MirselButtonTapped();
    EXPECT_EQ(PlayerProfile::Mirsels(), 5) << "the latch ignores a pay tap";
    EXPECT_EQ(PlayerProfile::VideoStarted(), 1) << "the latch ignores a second video tap";
    Seconds(ResumePopup::kInputDoneDelay + 0.1f);
    EXPECT_FALSE(popup->isInputDone) << "cleared on real time although time stands still";
}

TEST_F(ResumePopupTest, AWatchedVideoCountsDownThenResumesTheRun)
{
    PlayerProfile::SetMirsels(0);
    LoadVideo();
    Catch();
    Open();
    popup->VideoButtonTapped();
    // Just past the video's end the popup is closed and the sound is back, but the countdown is
    // still running. This is the one moment at which the video's end and the revive can be told
    // apart.
    Seconds(LocalVideoAd::kVideoSeconds + 0.1f);
    EXPECT_FALSE(popup->isShowing());
    EXPECT_FALSE(Engine::AudioListener::pause);
    EXPECT_GE(Entries("countdown"), 1);
    EXPECT_EQ(Entries("revived"), 0) << "the run resumes only at the countdown's end";
    Seconds(2.0f);
    EXPECT_EQ(Entries("revived"), 1);
    EXPECT_EQ(Engine::Time::timeScale, 1.0f);
    EXPECT_EQ(Entries("game_over"), 0);
    EXPECT_EQ(declined, 0);
}

TEST_F(ResumePopupTest, AClosedOrFailedVideoGrantsNothingAndGoesOnToTheEnd)
{
    struct Case {
        const char* name;
        bool fill;
    };
    for (const Case& c : {Case{"closed", true}, Case{"failed at once", false}}) {
        SCOPED_TRACE(c.name);
        // The state of the ads from the previous pass is dropped, so that the second case starts
        // without a video ready.
        AdManager::ResetForTests();
        PlayerProfile::SetMirsels(3);
        LoadVideo(c.fill);
        Catch();
        // The log keeps growing over both passes, so the end of the run is checked as an increase
        // over this count.
        const int endsBefore = Entries("game_over");
        Open();
        // A failed load leaves no ad ready; force the show regardless.
        if (!c.fill) {
            popup->isInputDone = false;
        }
        popup->VideoButtonTapped();
        if (c.fill) {
            Seconds(1.0f);
            // The ad is closed one second into playback, before a reward is earned. The repeated
            // close must not route the run's end a second time, hence exactly one more game_over
            // below.
            AdManager::CloseAd();
            AdManager::CloseAd();
        }
        // The wait gives a wrongly started countdown or revive time to appear in the log.
        Seconds(3.0f);
        EXPECT_EQ(Entries("revived"), 0);
        EXPECT_EQ(PlayerProfile::Mirsels(), 3);
        EXPECT_FALSE(Engine::AudioListener::pause);
        if (c.fill) {
            EXPECT_FALSE(popup->isShowing());
            EXPECT_FALSE(ui->ShowSaveMe);
            EXPECT_EQ(Entries("game_over"), endsBefore + 1);
            EXPECT_EQ(Entries("countdown"), 0);
        } else {
            // Nothing to watch: the tap only asks for ads and the offer stays.
            EXPECT_TRUE(popup->isShowing());
            EXPECT_FALSE(popup->isInputDone);
        }
        // The failed case leaves the offer on screen, so the popup is put away here whatever the
        // outcome.
        popup->gameObject()->SetActive(false);
    }
}

TEST_F(ResumePopupTest, DecliningRoutesTheEndOnWithoutAnOfferAndAnswersFalse)
{
    PlayerProfile::SetMirsels(4);
    Catch();
    Open();
    // Declining answers the callback with false once and lets the run end; the wallet is not
    // touched.
    popup->CloseButtonTapped();
    EXPECT_FALSE(popup->isShowing());
    EXPECT_EQ(declined, 1);
    EXPECT_FALSE(ui->ShowSaveMe);
    EXPECT_EQ(Entries("game_over"), 1);
    EXPECT_EQ(PlayerProfile::Mirsels(), 4);
}

TEST_F(ResumePopupTest, TheVideoButtonIsGreyedUntilAnAdIsReady)
{
    Catch();
    Open();
    EXPECT_FALSE(video->isEnabled());
    popup->gameObject()->SetActive(false);
    // Opening the popup with no ad ready started a load. Once the load time has passed, opening it
    // again finds the ad and enables the button.
    Seconds(LocalVideoAd::kLoadSeconds + 0.1f);  // the open asked for one
    Open();
    EXPECT_TRUE(video->isEnabled());
    // This call sets the connection state. An ad is still loaded, so the button turns grey for the
    // lack of a connection alone once ShowButtons looks again.
    Orvel::Util::IsInternetReachable(false);
    popup->ShowButtons();
    EXPECT_FALSE(video->isEnabled());
}

TEST(ResumeLineTest, TheFirstRuleThatHoldsGivesTheLine)
{
    struct Case {
        const char* name;
        ResumeLineFacts facts;
        // Rule 0 stands for no line at all.
        int rule;
        std::string description;
        std::string multiplier;
    };
    // Each helper starts from facts for one kind of run, and the case changes just what it needs.
    // The level helper also supplies a current mission.
    auto endless = [](auto edit) {
        ResumeLineFacts f;
        f.endless = true;
        edit(f);
        return f;
    };
    auto level = [](auto edit) {
        ResumeLineFacts f;
        f.hasCurrentMission = true;
        f.currentDescription = "Collect 50 coins";
        edit(f);
        return f;
    };
    // Rules are tried in order and the first that holds wins. Four missing letters are too many
    // for rule 1, so the best score answers: 100 - 40.2 = 59.8, cut to 59. A level mission far
    // from done still picks rule 4, but with an empty text.
    const Case cases[] = {
        {"3 letters", endless([](auto& f) { f.dailyLettersMissing = 3; }), 1, "3 letters remaining", ""},
        {"1 letter", endless([](auto& f) { f.dailyLettersMissing = 1; }), 1, "1 letter remaining", ""},
        {"4 letters fall through to the best score",
         endless([](auto& f) { f.dailyLettersMissing = 4; f.maxDistance = 100; f.distance = 40.2f; }), 7,
         "59 M to Best Score", ""},
        {"set over half done",
         endless([](auto& f) {
             // A completion of 0.6 is past the half that rule 2 asks for. The multiplier is the
             // sort id plus one, so 30 gives x31.
             f.hasActiveSet = true;
             f.setCompletion = 0.6f;
             f.setSortId = 30;
             f.incompleteMission = "Jump 5 times";
         }),
         2, "1 Mission remaining", "x31"},
        {"set exactly half done does not count",
         endless([](auto& f) {
             // The comparison with one half is strict, so 0.5 falls through to the general line of
             // rule 8.
             f.hasActiveSet = true;
             f.setCompletion = 0.5f;
             f.incompleteMission = "Jump 5 times";
             f.distance = 10;
         }),
         8, "Keep Running", ""},
        {"current mission almost done in its set",
         level([](auto& f) {
             // The line takes what follows the full stop in the update text, including its leading
             // space. The sort id 3 again gives one more, here written as 4X.
             f.hasActiveSet = true;
             f.setSortId = 3;
             f.currentCompletion = 0.85f;
             f.currentUpdateText = "Collect 50 coins. 8 more coins";
         }),
         3, " 8 more coins to complete mission", "4X"},
        {"a level mission with one sentence, almost done",
         level([](auto& f) { f.currentCompletion = 0.9f; f.currentUpdateText = "Nearly"; }), 4,
         "Almost completed level", ""},
        {"a level mission far from done", level([](auto& f) { f.currentCompletion = 0.2f; }), 4, "", ""},
        {"distance equal to the best", endless([](auto& f) { f.maxDistance = 50; f.distance = 50; }), 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ResumeLine> got = ResumePopup::ChooseLine(c.facts);
        // Reaching exactly the best distance gives no line: nothing is left to run to the best
        // score, and the general line is not used either.
        if (c.rule == 0) {
            EXPECT_FALSE(got.has_value());
            continue;
        }
        // The result is dereferenced below, so an empty one has to stop the test here.
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->rule, c.rule);
        EXPECT_EQ(got->description, c.description);
        EXPECT_EQ(got->multiplier, c.multiplier);
    }
}

TEST(ResumeLineTest, AChallengerCloseAboveTheBestIsARankUpFurtherOffAHighScore)
{
    ResumeLineFacts f;
    f.endless = true;
    f.maxDistance = 1000;
    f.distance = 400;
    // The challenger is 999 above the best of 1000, and one metre more turns the rank-up into a
    // high score. The distance shown is counted from the current run and not from the best: 1999 -
    // 400 = 1599. The run is also short of its own best, so a challenger takes precedence over
    // rule 7.
    f.challengerScore = 1999;
    EXPECT_EQ(ResumePopup::ChooseLine(f)->rule, 5);
    EXPECT_EQ(ResumePopup::ChooseLine(f)->description, "1599 M to Rank up");
    f.challengerScore = 2000;
    EXPECT_EQ(ResumePopup::ChooseLine(f)->rule, 6);
    EXPECT_EQ(ResumePopup::ChooseLine(f)->description, "1600 M to beat High Score");
}
