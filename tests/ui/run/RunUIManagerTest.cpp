// The in-run interface between the run and its cutscenes: the opening
// cutscene's end starts the run, a finished run goes through its closing
// cutscene to the result, and the result replays.

#include "ui/run/RunUILinks.h"
#include "ui/run/RunUIManager.h"

#include "run/support/RunFixture.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/messaging/Messages.h"
#include "platform/engine/Input.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "run/cutscene/TimeEndChecker.h"
#include "run/cutscene/TimeLineController.h"

#include "run/support/FakeRunMission.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Result = GameAttribute::Result;
using RunTestSupport::FakePlayer;
using RunTestSupport::FakeTrack;

// A box popup that is up until the test closes it.
class FakeMysteryBox : public Engine::Component, public IRunMysteryBox {
public:
    void Awake() override { RunUILinks::mysteryBox.Set(this, this); }
    void OnDestroy() override { RunUILinks::mysteryBox.Clear(this); }
    bool IsShowing() const override { return up; }
    // The arguments do not matter here. The tests care only that a popup is up, and they set the
    // flag themselves.
    void ShowMysterybox(std::string_view, bool, bool) override { up = true; }
    bool up = false;
};


// Sets up a run with a cutscene controller but does not start it, so tests can begin before the
// opening cutscene. A typical test registers cutscene templates, drives the run to its end with
// PlayAndCatch, ends the closing cutscene and then checks the result and the replay. Frames must
// pass between the steps, as the player starts running a little after the interface does.
class RunUIManagerTest : public RunTestSupport::RunTest {
protected:
    void SetUp() override
    {
        Engine::Time::timeScale = 1.0f;
        track = Engine::GameObject::Create("Track")->AddComponent<FakeTrack>();
        track->loaded = true;
        Engine::GameObject::Create("Player")->AddComponent<FakePlayer>(&log);
        MakeRun();
        auto mission = std::make_shared<RunTestSupport::FakeRunMission>();
        // The cutscene names are built from this type: CutScene_T opens the run, and
        // CutScene_T_Lose or CutScene_T_Win closes it. Templates registered under other names
        // would not be found.
        mission->type = "T";
        mission->cutScene = true;
        manager->CurrentMission = mission;
        timelines = Engine::GameObject::Create("TimeLines")->AddComponent<TimeLineController>();
        ui = Engine::GameObject::Create("RunUI")->AddComponent<RunUIManager>();
        ui->autoReplay = false;
        Engine::GameObject* transition = Engine::GameObject::Create("Transition");
        // Hidden at first, so that a visible transition can only be the work of the cutscene's
        // end.
        transition->SetActive(false);
        ui->TransitionEffect = transition;
        Frames(1);
    }
    void TearDown() override
    {
        Engine::Time::timeScale = 1.0f;
        // Registered templates stay in a static table and may hold a pointer to a test's local
        // counter. They have to go before the next test could load one.
        Engine::Templates::Clear();
    }

    // A cutscene template that ends when its end checker is switched off.
    static void AddCutScene(const std::string& name, TimeLineType type, int* made = nullptr)
    {
        // The controller looks templates up by its path prefix plus the name, so the key is built
        // the same way. The counter is captured as a pointer and must outlive every load of the
        // template.
        Engine::Templates::Register(std::string(TimeLineController::kPathPrefix) + name, [type, made] {
            if (made) {
                ++*made;
            }
            // Runs anew on each load, so the counter tells how often a cutscene was really made
            // and not just asked for.
            Engine::GameObject* root = Engine::GameObject::Create("Cut");
            Engine::GameObject* end = Engine::GameObject::Create("End", &root->transform());
            end->AddComponent<TimeEndChecker>()->timeLineType = type;
            return root;
        });
    }
    // Switching off the object that holds the end checker is what ends the cutscene. The assertion
    // leaves only this helper, so a test with nothing loaded fails but still runs on.
    static void EndLoadedCutScene()
    {
        Engine::GameObject* loaded = TimeLineController::instance->loadedTimeLine.get();
        ASSERT_NE(loaded, nullptr);
        loaded->transform().Find("End")->gameObject()->SetActive(false);
    }
    // Takes any JSON value, so the same helper can send the end type as a number, as text or as
    // nonsense.
    static void PublishEnd(const Engine::Json& tt)
    {
        Orvel::MessageBroker::Publish(Orvel::Messages::TimeLineEnd, Engine::Json{{"tt", tt}});
    }
    // The run is under way, then the chaser's catch ends it.
    void PlayAndCatch(Result result = Result::Caught)
    {
        PublishEnd(0);
        Frames(2);
        ASSERT_TRUE(attributes->isPlaying);
        // The result has to be set before the ask, because ShowGameOver does nothing while it is
        // Null.
        attributes->GameResult = result;
        // The summary flag is the other condition for ShowGameOver. The revive offer is switched
        // on as well, so that a test can see the run's end take it down.
        ui->SetShowSumGUI(true);
        ui->SetShowSaveMe(true);
        ui->ShowGameOver();
    }
    std::string LastEntry() const
    {
        // Gives an empty text both for an empty journal and for an entry without an "e" field, so
        // callers can compare it without checking first.
        return ui->journal().empty() ? "" : ui->journal().back().value("e", "");
    }

    FakeTrack* track = nullptr;
    TimeLineController* timelines = nullptr;
    RunUIManager* ui = nullptr;
};

}  // namespace

// While the opening cutscene is loaded the player must stand still. Its end hides the cutscene's
// HUD, unloads it, shows the transition and moves the state to GamePlay, all before the next
// frame.
TEST_F(RunUIManagerTest, TheOpeningCutscenesEndStartsTheRunAndUnloadsIt)
{
    AddCutScene("CutScene_T", TimeLineType::Start);
    timelines->LoadCutScene("T");
    ASSERT_TRUE(ui->isShowingTimeLineHUD());
    EXPECT_EQ(log.Count("player.StartRunning"), 0);

    EndLoadedCutScene();
    EXPECT_FALSE(ui->isShowingTimeLineHUD());
    EXPECT_EQ(timelines->loadedTimeLine.get(), nullptr);
    EXPECT_TRUE(ui->isTransitionShowing());
    EXPECT_EQ(manager->m_GameState, GameState::GamePlay);
    // The player starts running only within these two frames, not during the end topic itself.
    Frames(2);
    EXPECT_EQ(log.Count("player.StartRunning"), 1);
    EXPECT_TRUE(attributes->isPlaying);
    EXPECT_EQ(ui->runsStarted, 1);
}

TEST_F(RunUIManagerTest, TheEndTypeMayComeAsANumberOrItsText)
{
    struct Case {
        Engine::Json tt;
        bool starts;
    };
    // Both 0 and "0" name the opening cutscene. Text that is no number must not be read as 0, and
    // 1 is another type. Starts add up over the loop, so each case compares with the count taken
    // just before it.
    for (const Case& c : {Case{0, true}, Case{"0", true}, Case{"zero", false}, Case{1, false}}) {
        const int before = ui->runsStarted;
        PublishEnd(c.tt);
        EXPECT_EQ(ui->runsStarted - before, c.starts ? 1 : 0) << c.tt.dump();
    }
    Orvel::MessageBroker::Publish(Orvel::Messages::TimeLineEnd);  // no parameters at all
    EXPECT_FALSE(ui->isShowingResult());
}

// The closing cutscene stands between the catch and the result: time runs on, the revive offer is
// gone and the result waits for the cutscene's end.
TEST_F(RunUIManagerTest, ACaughtRunGoesThroughTheLosingCutsceneToTheResultOnce)
{
    int made = 0;
    AddCutScene("CutScene_T_Lose", TimeLineType::End, &made);
    PlayAndCatch();
    EXPECT_EQ(made, 1);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale, 1.0f);  // the closing cutscene plays in time
    EXPECT_TRUE(ui->isShowingTimeLineHUD());
    EXPECT_FALSE(ui->isShowingResult());
    EXPECT_FALSE(ui->ShowSaveMe);

    // The run controller's own ask a second later changes nothing.
    ui->SetShowSumGUI(true);
    ui->ShowGameOver();
    EXPECT_EQ(made, 1);

    // An end of type End leads to the result, where time stops. The counters confirm that the run
    // was ended once and with the result that PlayAndCatch set.
    EndLoadedCutScene();
    EXPECT_TRUE(ui->isShowingResult());
    EXPECT_FLOAT_EQ(Engine::Time::timeScale, 0.0f);
    EXPECT_FALSE(ui->isShowingTimeLineHUD());
    EXPECT_EQ(timelines->loadedTimeLine.get(), nullptr);
    EXPECT_EQ(ui->runsEnded, 1);
    EXPECT_EQ(ui->lastResult, static_cast<int>(Result::Caught));
}

// Both closing cutscenes are registered, so the choice depends on the result alone and not on
// which template happens to exist.
TEST_F(RunUIManagerTest, AWonRunPlaysTheWinningCutscene)
{
    int lose = 0;
    int win = 0;
    AddCutScene("CutScene_T_Lose", TimeLineType::End, &lose);
    AddCutScene("CutScene_T_Win", TimeLineType::End, &win);
    PlayAndCatch(Result::Win);
    EXPECT_EQ(win, 1);
    EXPECT_EQ(lose, 0);
}

// The mission does ask for cutscenes, but no template is registered under its names. The run's end
// must not wait for a cutscene that never loads.
TEST_F(RunUIManagerTest, WithoutAClosingCutsceneTheResultFollowsAtOnce)
{
    PlayAndCatch();
    EXPECT_TRUE(ui->isShowingResult());
    EXPECT_FLOAT_EQ(Engine::Time::timeScale, 0.0f);
}

TEST_F(RunUIManagerTest, AnAskWithoutAnEndedRunRoutesNothing)
{
    PublishEnd(0);
    Frames(2);
    struct Case {
        bool sumGUI;
        Result result;
    };
    // Each case meets one of the two conditions and misses the other: a result without the flag,
    // then the flag without a result.
    for (const Case& c : {Case{false, Result::Caught}, Case{true, Result::Null}}) {
        attributes->GameResult = c.result;
        // Sets the field directly instead of calling SetShowSumGUI, so that nothing but the value
        // changes.
        ui->showSumGUI = c.sumGUI;
        ui->ShowGameOver();
        EXPECT_FALSE(ui->isShowingResult());
        EXPECT_NE(LastEntry(), "game_over");
    }
}

// The replay has two waits: first the delay on the result, counted in real time, then the track's
// new layout. The interface leaves the result after the first, but the player moves only after the
// second.
TEST_F(RunUIManagerTest, TheResultReplaysOnItsOwnInRealTimeOnceTheTrackIsLaidAgain)
{
    PlayAndCatch();
    ASSERT_TRUE(ui->isShowingResult());
    // Switched on only now, so the delay is measured with the result already showing.
    ui->autoReplay = true;
    // Time stands still on the result; the wait runs on real time.
    Seconds(RunUIManager::kReplayDelaySeconds - 0.2f);
    EXPECT_TRUE(ui->isShowingResult());
    const int resets = track->resets;
    // 0.2 seconds were left of the delay, so 0.3 more goes a tenth past it.
    Seconds(0.3f);
    EXPECT_FALSE(ui->isShowingResult());
    EXPECT_FLOAT_EQ(Engine::Time::timeScale, 1.0f);
    EXPECT_EQ(track->resets, resets + 1);
    EXPECT_EQ(attributes->GameResult, Result::Null);

    // The run waits for the new layout before the player moves again.
    const int runsBefore = log.Count("player.StartRunning");
    // The replay has reset the track, which no longer counts as loaded. Three frames without a new
    // start show that the run really waits for it.
    Frames(3);
    EXPECT_EQ(log.Count("player.StartRunning"), runsBefore);
    // Stands for the layout being finished, and the next frame starts the player. The count of
    // runs is then 2: the opening one and the replay.
    track->loaded = true;
    Frames(1);
    EXPECT_EQ(log.Count("player.StartRunning"), runsBefore + 1);
    EXPECT_EQ(ui->runsStarted, 2);
    EXPECT_EQ(manager->m_GameState, GameState::GamePlay);
}

TEST_F(RunUIManagerTest, AKeyOnTheResultReplaysAtOnceAndASecondTapDoesNothing)
{
    PlayAndCatch();
    Engine::Input::FeedKey(Engine::KeyCode::Space, true);
    // The key is held for one frame and released for another, so it is seen as a single press.
    Frames(1);
    Engine::Input::FeedKey(Engine::KeyCode::Space, false);
    Frames(1);
    EXPECT_FALSE(ui->isShowingResult());
    EXPECT_EQ(ui->runsStarted, 2);
    // The result is already gone, so the button has nothing left to replay and the count must stay
    // at 2.
    ui->RestartButtonTapped();
    EXPECT_EQ(ui->runsStarted, 2);
}

// A box opened over the result takes the player's taps and keys, and the
// result's wait for a replay starts again once it has gone.
TEST_F(RunUIManagerTest, NeitherTheWaitNorAKeyReplaysWhileABoxIsOpenOverTheResult)
{
    auto* box = Engine::GameObject::Create("BoxPopup")->AddComponent<FakeMysteryBox>();
    PlayAndCatch();
    ASSERT_TRUE(ui->isShowingResult());
    ui->autoReplay = true;
    box->up = true;
    // A full second longer than the delay, so a wait that ignored the box would have replayed by
    // now. The key press after it tries the other way out of the result.
    Seconds(RunUIManager::kReplayDelaySeconds + 1.0f);
    Engine::Input::FeedKey(Engine::KeyCode::Space, true);
    Frames(1);
    Engine::Input::FeedKey(Engine::KeyCode::Space, false);
    Frames(1);
    EXPECT_TRUE(ui->isShowingResult());
    EXPECT_EQ(ui->runsStarted, 1);

    box->up = false;
    // Stops 0.2 seconds short of a full delay counted from the close. If the time under the box
    // counted, the replay would already have come.
    Seconds(RunUIManager::kReplayDelaySeconds - 0.2f);
    EXPECT_TRUE(ui->isShowingResult()) << "the wait counts from the box's close";
    Seconds(0.3f);
    EXPECT_FALSE(ui->isShowingResult());
    // The link is static, so the test empties it before it ends.
    RunUILinks::mysteryBox.Reset();
}

// The run's end is let through once per run, and a replay has to open that way again. Without this
// the second catch would make no cutscene and the counter would stay at 1.
TEST_F(RunUIManagerTest, AReplayedRunCanEndAgain)
{
    int made = 0;
    AddCutScene("CutScene_T_Lose", TimeLineType::End, &made);
    PlayAndCatch();
    EndLoadedCutScene();
    ui->RestartButtonTapped();
    // The replay waits for the track, so it has to be marked as loaded before the second run can
    // get going.
    track->loaded = true;
    Frames(2);
    attributes->GameResult = Result::Caught;
    ui->SetShowSumGUI(true);
    ui->ShowGameOver();
    EXPECT_EQ(made, 2);
}

TEST_F(RunUIManagerTest, SpaceDuringACutsceneSkipsItToWhatFollowsIt)
{
    AddCutScene("CutScene_T", TimeLineType::Start);
    AddCutScene("CutScene_T_Lose", TimeLineType::End);
    // The release and its extra frame matter, since a key still held down would not count as a new
    // press the next time.
    const auto press = [this] {
        Engine::Input::FeedKey(Engine::KeyCode::Space, true);
        Frames(1);
        Engine::Input::FeedKey(Engine::KeyCode::Space, false);
        Frames(1);
    };

    // Skipping must have the same effect as the cutscene's own end: it is unloaded and the run
    // starts.
    timelines->LoadCutScene("T");
    press();
    EXPECT_EQ(timelines->loadedTimeLine.get(), nullptr);
    EXPECT_EQ(ui->runsStarted, 1);
    ASSERT_TRUE(attributes->isPlaying);

    attributes->GameResult = Result::Caught;
    ui->SetShowSumGUI(true);
    ui->ShowGameOver();
    ASSERT_NE(timelines->loadedTimeLine.get(), nullptr);
    // The cutscene is skipped to the result, where the same key would also mean a replay. The
    // press goes on into that screen for a frame, which is where a second reaction would show.
    press();
    EXPECT_EQ(timelines->loadedTimeLine.get(), nullptr);
    EXPECT_TRUE(ui->isShowingResult());
    EXPECT_EQ(ui->runsStarted, 1);  // the same key does not also replay
}

TEST(RunUIManagerLabelsTest, DistanceRoundsHalvesUpAndNumbersDropTrailingZeros)
{
    struct Case {
        float distance;
        const char* text;
    };
    // 12.5 and 11.5 are tested together because rounding halves to the even number would give 12
    // for both. Rounding up gives 13 and 12, while 11.49 stays below the half and gives 11.
    for (const Case& c : {Case{12.5f, "13"}, Case{11.5f, "12"}, Case{11.49f, "11"}, Case{0.0f, "0"}}) {
        EXPECT_EQ(RunUIManager::DistanceText(c.distance), c.text) << c.distance;
    }
    EXPECT_EQ(RunUIManager::NumberText(3.0f), "3");
    EXPECT_EQ(RunUIManager::NumberText(2.5f), "2.5");
}

// The choice on the map is announced by MissionSelect, and the run core then takes the place and
// the enemy from the current mission. Exactly one of the two enemies may be active afterwards.
TEST_F(RunUIManagerTest, AMissionChosenOnTheMapBringsItsOwnEnemyAndPlace)
{
    std::vector<std::string> pools;
    // Replaces the loader with one that only notes the name, so the test can see which environment
    // was asked for.
    RunServices::Get().loadPoolForEnvironment = [&](std::string_view env) { pools.emplace_back(env); };
    Engine::GameObject* follower = Engine::GameObject::Create("EnemyFollower");
    Engine::GameObject* runner = Engine::GameObject::Create("EnemyRunner");
    manager->EnemyFollower = follower;
    manager->EnemyRunner = runner;
    struct Case {
        std::string chase;
        std::string env;
    };
    // Each level differs from the one before in both.
    for (const Case& c : {Case{ChaseType::Run, "OutsideEnv"}, Case{ChaseType::Chase, "HouseEnv"}}) {
        SCOPED_TRACE(c.chase + " " + c.env);
        auto mission = std::make_shared<RunTestSupport::FakeRunMission>();
        mission->chase = c.chase;
        mission->env = c.env;
        manager->CurrentMission = mission;
        // The topic carries no mission, so CurrentMission has to be set before it is published.
        Orvel::MessageBroker::Publish(Orvel::Messages::MissionSelect);
        EXPECT_EQ(manager->EnvType, c.env);
        // Stops the test here when nothing was loaded, as back() on an empty vector is undefined.
        ASSERT_FALSE(pools.empty());
        EXPECT_EQ(pools.back(), c.env);
        // Chase brings the follower and Run the runner. As the second case swaps them, it also
        // shows that the enemy of the level before is switched off.
        EXPECT_EQ(follower->activeSelf(), c.chase == ChaseType::Chase);
        EXPECT_EQ(runner->activeSelf(), c.chase == ChaseType::Run);
    }
}
