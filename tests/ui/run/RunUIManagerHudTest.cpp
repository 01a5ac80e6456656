// The in-run interface's HUD: pause and the countdown while time stands
// still, a revive's countdown, the fade, the labels and the topics.

#include "ui/run/RunUIManager.h"

#include "run/support/FakeRunMission.h"
#include "run/support/RunFixture.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/messaging/Messages.h"
#include "platform/engine/Time.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/TweenScale.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"
#include "profile/PlayerProfile.h"
#include "ui/run/GameHUDPanel.h"
#include "ui/run/RunUILinks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using RunTestSupport::FakePlayer;
using RunTestSupport::FakeTrack;

// The fixture wires an interface with a pause panel, a game panel, a counter, three labels and a
// fade, then ends the opening cutscene so that each test begins with a run in play. Tests tap the
// interface or publish topics, let frames pass and read the result back from the widgets, the
// run's attributes and the shared time scale.
class RunUIManagerHudTest : public RunTestSupport::RunTest {
protected:
    void SetUp() override
    {
        // The time scale is one static value for the whole program. SetUp and TearDown both put it
        // back to 1, because several tests leave it at 0 when they end.
        Engine::Time::timeScale = 1.0f;
        track = Engine::GameObject::Create("Track")->AddComponent<FakeTrack>();
        track->loaded = true;
        Engine::GameObject::Create("Player")->AddComponent<FakePlayer>(&log);
        MakeRun();
        ui = Engine::GameObject::Create("RunUI")->AddComponent<RunUIManager>();
        // With this off, a result on screen cannot start a replay on its own in the middle of a
        // test.
        ui->autoReplay = false;
        pause = Panel("PausePanel", PanelType::PausePanel);
        game = Panel("GamePanel", PanelType::GamePanel);
        Engine::GameObject* counter = Engine::GameObject::Create("Counter");
        // The interface is handed only the counter object. The test looks the label up by its name
        // "Digit" further down and reads the shown number from it.
        Engine::GameObject::Create("Digit", &counter->transform())->AddComponent<Engine::UILabel>();
        auto* tween = counter->AddComponent<Engine::TweenScale>();
        // One digit lasts one run of this tween, so the whole countdown takes 3 x 0.5 = 1.5
        // seconds.
        tween->duration = kDigitSeconds;
        tween->SetEnabled(false);
        // The counter starts hidden, so a visible countdown can only come from the interface.
        counter->SetActive(false);
        ui->Counter = counter;
        digit = counter->transform().Find("Digit")->gameObject()->GetComponent<Engine::UILabel>();
        auto* labels = Engine::GameObject::Create("Labels");
        ui->DistanceLabel = Engine::GameObject::Create("D", &labels->transform())->AddComponent<Engine::UILabel>();
        ui->CoinCountLabel = Engine::GameObject::Create("C", &labels->transform())->AddComponent<Engine::UILabel>();
        ui->ScoreMultiplierLabel =
            Engine::GameObject::Create("M", &labels->transform())->AddComponent<Engine::UILabel>();
        // Sprite and tween sit on the same object. The tween runs the alpha from 0 to 1 and starts
        // disabled, so nothing fades until a test asks for it.
        auto* fade = Engine::GameObject::Create("Fade");
        ui->FadeTransition = fade->AddComponent<Engine::UISprite>();
        fadeTween = fade->AddComponent<Engine::TweenAlpha>();
        fadeTween->from = 0.0f;
        fadeTween->to = 1.0f;
        fadeTween->SetEnabled(false);
        ui->fadeAlphaTween = fadeTween;
        // A frame passes with everything wired before the topic goes out. An end type of 0 is the
        // opening cutscene's, which starts the run, and two more frames bring it to isPlaying.
        Frames(1);
        Orvel::MessageBroker::Publish(Orvel::Messages::TimeLineEnd, Engine::Json{{"tt", 0}});
        Frames(2);
    }
    void TearDown() override { Engine::Time::timeScale = 1.0f; }

    // Makes a hidden panel, tags it with its kind and adds it to the interface's list. It writes
    // through ui, so the interface has to exist before the first call.
    Engine::GameObject* Panel(const char* name, PanelType kind)
    {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        auto* tag = go->AddComponent<GameHUDPanel>();
        tag->HudPanelType = kind;
        go->SetActive(false);
        ui->GamePanels.push_back(tag);
        return go;
    }
    // Real seconds pass while the time scale stays where it is.
    static void RealSeconds(float seconds)
    {
        // Steps of a sixtieth of a second are added until the span is covered, so 0.55 seconds
        // comes to about 33 frames.
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            Frames(1);
        }
    }

    // Kept short so that tests can step over a digit in a few dozen frames. The waits below are
    // all multiples of it plus a small margin.
    static constexpr float kDigitSeconds = 0.5f;
    FakeTrack* track = nullptr;
    RunUIManager* ui = nullptr;
    Engine::GameObject* pause = nullptr;
    Engine::GameObject* game = nullptr;
    Engine::UILabel* digit = nullptr;
    Engine::TweenAlpha* fadeTween = nullptr;
};

}  // namespace

// Follows one pause from tap to play. Time must stay at 0 through the whole countdown and return
// to 1 only when the last digit is done.
TEST_F(RunUIManagerHudTest, PauseStopsTimeAndTheCountdownRunsOnRealTimeBackToPlay)
{
    ASSERT_TRUE(attributes->isPlaying);
    EXPECT_TRUE(game->activeSelf());
    ui->PauseButtonTapped();
    EXPECT_FLOAT_EQ(Engine::Time::timeScale, 0.0f);
    EXPECT_TRUE(attributes->isPaused);
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_EQ(manager->m_GameState, GameState::Pause);
    // The pause panel is up as soon as the tap returns, while the game panel is checked only after
    // two more frames.
    Frames(2);
    EXPECT_FALSE(game->activeSelf());

    ui->ResumeButtonTapped();
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_TRUE(ui->isCountdownShowing());
    EXPECT_EQ(digit->text(), "3");
    // 0.55 seconds is just past the first digit's 0.5, so the label has moved from 3 to 2.
    RealSeconds(kDigitSeconds + 0.05f);
    EXPECT_EQ(digit->text(), "2");
    EXPECT_FLOAT_EQ(Engine::Time::timeScale, 0.0f);  // still counting
    // Another second makes 1.55 in total, just past the 1.5 seconds that three digits need.
    RealSeconds(2.0f * kDigitSeconds);
    EXPECT_FALSE(ui->isCountdownShowing());
    EXPECT_FLOAT_EQ(Engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(attributes->isPaused);
    EXPECT_FALSE(attributes->isResuming);
    EXPECT_EQ(log.Count("player.ResumeGameAfterDeath"), 0);  // a pause is no revive
}

// A countdown cut short must neither go on unseen nor leave its digit behind for the next one.
TEST_F(RunUIManagerHudTest, APauseDuringTheCountdownStopsItAndTheNextResumeStartsFromThree)
{
    ui->PauseButtonTapped();
    ui->ResumeButtonTapped();
    RealSeconds(kDigitSeconds + 0.05f);
    ASSERT_EQ(digit->text(), "2");
    ui->PauseButtonTapped();
    EXPECT_FALSE(ui->isCountdownShowing());
    EXPECT_TRUE(pause->activeSelf());
    // This is as long as a full countdown. Had the old one still been running, it would have
    // reached its end in this time and set the time scale back to 1.
    RealSeconds(3.0f * kDigitSeconds);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale, 0.0f);
    ui->ResumeButtonTapped();
    // The first countdown was stopped at 2, so a 3 here shows that the count began anew.
    EXPECT_EQ(digit->text(), "3");
}

// Once the run has a result, a pause tap is refused as a whole: no panel appears and time keeps
// running.
TEST_F(RunUIManagerHudTest, PauseAfterTheRunHasAResultChangesNothing)
{
    attributes->GameResult = GameAttribute::Result::Caught;
    ui->PauseButtonTapped();
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_FLOAT_EQ(Engine::Time::timeScale, 1.0f);
}

// Here the countdown is started directly on a run that has a result, with no pause before it. Its
// end has to clear that result as well as restart time, which a plain resume from pause has no
// need to do.
TEST_F(RunUIManagerHudTest, ARevivesCountdownEndsByResumingTheRunCore)
{
    Engine::Time::timeScale = 0.0f;
    attributes->GameResult = GameAttribute::Result::Lose;
    ui->StartCountDown();
    // 1.6 seconds, a tenth more than the three digits take.
    RealSeconds(3.0f * kDigitSeconds + 0.1f);
    EXPECT_FALSE(ui->IsRevive);
    EXPECT_EQ(attributes->GameResult, GameAttribute::Result::Null);  // GameManager::ResumeGame ran
    EXPECT_FLOAT_EQ(Engine::Time::timeScale, 1.0f);
}

TEST_F(RunUIManagerHudTest, TheLabelsShowTheRunsDistanceCoinsAndMultiplier)
{
    // 12.5 is a tie and has to round up to 13. The coins are a float too, and 3.0 has to appear as
    // "3" without a decimal part.
    attributes->distance = 12.5f;
    attributes->coin = 3.0f;
    Engine::Time::timeScale = 0.0f;  // the run stands; the HUD still refreshes
    Frames(1);
    EXPECT_EQ(ui->DistanceLabel->text(), "13");
    EXPECT_EQ(ui->CoinCountLabel->text(), "3");
    // The regular refresh puts a space after the x. The text after a level-up, checked further
    // down, has none.
    EXPECT_EQ(ui->ScoreMultiplierLabel->text(), "x " + RunUIManager::NumberText(attributes->MultiplierValue));
}

// Both directions use the same tween, so the delay set for a fade out would hold back the next
// fade in unless each call sets it afresh. The order in, out, in covers that case.
TEST_F(RunUIManagerHudTest, ALaterFadeInDoesNotWaitForTheFadeOutsDelay)
{
    ui->ShowFadeTransition(true);
    EXPECT_FLOAT_EQ(fadeTween->delay, 0.0f);
    ui->ShowFadeTransition(false);
    EXPECT_FLOAT_EQ(fadeTween->delay, RunUIManager::kFadeOutDelay);
    ui->ShowFadeTransition(true);
    EXPECT_FLOAT_EQ(fadeTween->delay, 0.0f);
    Engine::Time::timeScale = 0.0f;
    // Only half of the fade-in time passes, with the time scale at 0. The alpha can be above 0.2
    // by then only if the tween started without a delay and does not follow scaled time.
    RealSeconds(RunUIManager::kFadeInSeconds * 0.5f);
    EXPECT_GT(ui->FadeTransition->alpha(), 0.2f);  // moving at once, on real time
}

TEST_F(RunUIManagerHudTest, TheDizzySoundPlaysWithOrWithoutTheStarsAndTheStarsShowOnlyWhileDizzy)
{
    // Stands in for the run's sound and links itself on waking, so the interface reaches it
    // through RunLinks. Only PlaySound keeps a record, as that is the call under test.
    struct Sounds : Engine::Component, IRunSound {
        void Awake() override { RunLinks::sound.Set(this, this); }
        void PlayBGMusic() override {}
        void PlayCharacterSpecificSoundFor(std::string_view, std::string_view) override {}
        void PlaySound(std::string_view clip) override { played.emplace_back(clip); }
        std::vector<std::string> played;
    };
    auto* sounds = Engine::GameObject::Create("Sounds")->AddComponent<Sounds>();
    // DizzyFX has not been set yet, so this call has no stars to switch on and must still play the
    // clip.
    ui->ShowDizzyFX(true);
    EXPECT_EQ(sounds->played, std::vector<std::string>{"Dizzy"}) << "a scene without the stars still sounds dizzy";
    ui->ShowDizzyFX(false);

    Engine::GameObject* stars = Engine::GameObject::Create("DizzyFX");
    // The stars start hidden, so the later check proves that the call switched them on.
    stars->SetActive(false);
    ui->DizzyFX = stars;
    ui->ShowDizzyFX(true);
    EXPECT_TRUE(stars->activeSelf());
    // Two clips after two calls with true: the call with false in between added none.
    EXPECT_EQ(sounds->played.size(), 2u);
    ui->ShowDizzyFX(false);
    EXPECT_FALSE(stars->activeSelf());
    // Once the dizziness is over the stars are left without a parent, not attached to anything in
    // the scene.
    EXPECT_EQ(stars->transform().parent(), nullptr);
    EXPECT_EQ(sounds->played.size(), 2u) << "getting over it is silent";
}

TEST_F(RunUIManagerHudTest, TheMissionStripFollowsTheMissionWhileItShows)
{
    auto mission = std::make_shared<RunTestSupport::FakeRunMission>();
    mission->text = "Coins collected: 0 of 60";
    // The manager shares this mission object with the test, so changing its text below is enough
    // to change what the strip should show.
    manager->CurrentMission = mission;
    Engine::GameObject* strip = Engine::GameObject::Create("MissionBanner");
    ui->MissionBanner = strip;
    ui->MissionBannerLabel = Engine::GameObject::Create("Label", &strip->transform())->AddComponent<Engine::UILabel>();
    strip->SetActive(false);
    ui->ShowCurrentMission();
    EXPECT_EQ(ui->MissionBannerLabel->text(), "Coins collected: 0 of 60");

    // Coins come in while the strip is up: it counts them with the counter.
    mission->text = "Coins collected: 9 of 60";
    // One frame is enough for the visible strip to pick up the new text, with no second
    // ShowCurrentMission call.
    Frames(1);
    EXPECT_EQ(ui->MissionBannerLabel->text(), "Coins collected: 9 of 60");
    ui->HideCurrentMission();
    mission->text = "Coins collected: 12 of 60";
    // The strip is given half a second to go away before it is checked, so the hiding need not be
    // finished when the call returns.
    Seconds(0.5f);
    EXPECT_FALSE(strip->activeSelf());
}

TEST_F(RunUIManagerHudTest, CutsceneCoinTopicsAreParsedAndBadTextIsIgnored)
{
    using M = Orvel::Messages;
    struct Case {
        Engine::Json value;
        int coins;
    };
    // The order matters, because the count carries over from case to case. "25" sets 25 and " 7 "
    // is trimmed to 7. After that the word, the empty text and the bare number 12 each leave the 7
    // alone, as only text that holds a number is taken.
    for (const Case& c : {Case{"25", 25}, Case{" 7 ", 7}, Case{"lots", 7}, Case{"", 7}, Case{12, 7}}) {
        Orvel::MessageBroker::Publish(M::TimeLineCoinUpdate, Engine::Json{{"value", c.value}});
        EXPECT_EQ(ui->cutsceneCoins(), c.coins) << c.value.dump();
    }
    // A flow needs exactly two numbers with a comma between them. These lack the comma, lack one
    // side, hold letters or use another separator, so none of them may count.
    for (const char* bad : {"1.5", "1.5,", ",2", "a,b", "3;4"}) {
        Orvel::MessageBroker::Publish(M::TimeLineCoinFlow, Engine::Json{{"value", bad}});
    }
    // The topic may also arrive with no parameters at all, which has to be as harmless as bad
    // text.
    Orvel::MessageBroker::Publish(M::TimeLineCoinFlow);
    EXPECT_EQ(ui->coinFlows(), 0);
    // A space after the comma and a negative second number are both accepted, and the counter
    // moves for the first time.
    Orvel::MessageBroker::Publish(M::TimeLineCoinFlow, Engine::Json{{"value", "1.5, -2"}});
    EXPECT_EQ(ui->coinFlows(), 1);
}

// Only the label is capped. At set 31 it reads x30, while the run's statistics keep the real
// number and note the level-up.
TEST_F(RunUIManagerHudTest, ALevelUpPastThirtyShowsThirty)
{
    // The profile has to hold the new set number before the topic goes out, since the topic itself
    // carries none.
    PlayerProfile::SetCurrentMissionSetNum(31);
    Orvel::MessageBroker::Publish(Orvel::Messages::MissionSetCompleted);
    EXPECT_EQ(ui->ScoreMultiplierLabel->text(), "x30");
    EXPECT_TRUE(manager->TotalStats->DidLevelUp);
    EXPECT_EQ(manager->TotalStats->MissionSetNum, 31);
}

namespace {

// The missions' banner as the interface drives it.
class RecordingBanner : public Engine::Component, public IRunMissionBanner {
public:
    void Awake() override { RunUILinks::missionBanner.Set(this, this); }
    // Taking the link back here keeps it from pointing at a destroyed banner.
    void OnDestroy() override { RunUILinks::missionBanner.Clear(this); }
    void ShowCurrentMission(bool shouldHide, bool shouldAnim) override
    {
        // Each flag that is set adds a word, so a call with both set reads "current hides slides".
        calls.push_back(std::string("current") + (shouldHide ? " hides" : "") + (shouldAnim ? " slides" : ""));
    }
    void ShowMission(bool shouldHide, std::shared_ptr<IRunMission> mission) override
    {
        // The word "given" appears only when a mission is passed in, which lets a test tell a null
        // mission from a real one.
        calls.push_back(std::string("set's") + (shouldHide ? " hides" : "") + (mission ? " given" : ""));
    }
    void HideCurrentMission() override { calls.emplace_back("hide"); }
    std::vector<std::string> calls;
};

}  // namespace

// With a banner linked, the interface hands showing and hiding over to it. AllowInfiniteRun
// switches the show call from the current mission to the set's.
TEST_F(RunUIManagerHudTest, ARunsStartShowsTheLinkedBannerWithItsHideAndAnEndlessRunTheSetsMission)
{
    auto* banner = Engine::GameObject::Create("Banner")->AddComponent<RecordingBanner>();
    ui->ShowCurrentMission();
    ui->HideCurrentMission();
    manager->AllowInfiniteRun = true;
    ui->ShowCurrentMission();
    // The last entry lacks "given": in an endless run the interface passes no mission and leaves
    // the choice to the banner.
    EXPECT_EQ(banner->calls, (std::vector<std::string>{"current hides slides", "hide", "set's hides"}));
}
