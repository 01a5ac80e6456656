// The power buttons of the HUD strip and the board button's ride: progress,
// blink, the cool-down countdown on real time, and which taps start a ride.

#include "ui/run/PowerButtonScript.h"
#include "ui/run/RunUIManager.h"

#include "run/support/PlayerFixture.h"
#include "run/support/RunFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISlider.h"
#include "platform/widgets/UISprite.h"
#include "profile/PlayerProfile.h"
#include "run/RunServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the power buttons through their real components: MakeButton builds one with its bar,
// blink, stock label and countdown, and the fixture adds a player whose host passes cool-down
// calls to the board button. A ride begins at UseBoard, reached by a direct call, the board key or
// RunUIManager, and then shows in the player's attributes, the stock in the profile and the
// button's labels. Stock, services, tutorial hooks and time scale are shared state, which the
// tests set up before acting. Rides have an order: isBoardOn ends first, then the cool-down runs
// until isBoardStarted clears.
struct PowerButtonParts {
    PowerButtonScript* button = nullptr;
    Engine::UISlider* bar = nullptr;
    Engine::TweenAlpha* blink = nullptr;
    Engine::UISprite* icon = nullptr;
    Engine::UILabel* count = nullptr;
    Engine::GameObject* holder = nullptr;
    Engine::UILabel* counter = nullptr;
};

// Builds the whole button under an inactive root and activates it last, so that the button wakes
// with its fields set. Activation also fills the stock label and resets the blink, both of which
// the tests depend on.
PowerButtonParts MakeButton(TrackItem::ItemType type)
{
    PowerButtonParts p;
    Engine::GameObject* root = Engine::GameObject::Create("Power");
    root->SetActive(false);
    p.button = root->AddComponent<PowerButtonScript>();
    p.button->itemType = type;
    p.bar = Engine::GameObject::Create("Bar", &root->transform())->AddComponent<Engine::UISlider>();
    Engine::GameObject* iconObject = Engine::GameObject::Create("Icon", &root->transform());
    p.icon = iconObject->AddComponent<Engine::UISprite>();
    p.blink = iconObject->AddComponent<Engine::TweenAlpha>();
    // The tween shares the icon's object and fades that icon. It starts off because its enabled
    // state is what tells the tests whether the button blinks.
    p.blink->SetEnabled(false);
    p.count = Engine::GameObject::Create("Count", &root->transform())->AddComponent<Engine::UILabel>();
    p.holder = Engine::GameObject::Create("CountDown", &root->transform());
    // The counter's label is a component of the holder, so switching the holder on or off shows or
    // hides the digits with it.
    p.counter = p.holder->AddComponent<Engine::UILabel>();
    p.holder->SetActive(false);
    p.button->ProgressBar = p.bar;
    p.button->tweenAlpha = p.blink;
    p.button->PowerCountLabel = p.count;
    p.button->CountDownLabel = p.holder;
    p.button->LabelCounter = p.counter;
    root->SetActive(true);
    return p;
}

// Forwards the player's cool-down calls to the board button, as the
// interface does in the game.
class BoardHost : public TestSupport::RecordingPlayerHost {
public:
    PowerButtonScript* board = nullptr;
    void BoardShowCountDown(float seconds) override
    {
        // The recording call comes along so that a test can still count how often the cool-down
        // was announced.
        RecordingPlayerHost::BoardShowCountDown(seconds);
        board->ShowCountDown(seconds);
    }
    void BoardHideCounter() override { board->HideCounter(); }
};

class PowerButtonScriptTest : public TestSupport::PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        PlayerProfile::SetShouldShowTutorial(false);
        // The stock must be set before MakeButton, as the button's label takes its text from it on
        // activation.
        PlayerProfile::SetFrisbees(2);
        // The recover factor is 1 both here and in the board service below, so the cool-down is 1
        // + 5 = 6 s.
        boardHost.recoverSpeedFactor = 1.0f;
        PlayerHost::Install(&boardHost);
        RunServices::Get().boardSpeed = [](const RunServices::Record&) {
            RunServices::BoardSpeed b;
            b.baseSpeed = 1.2f;
            b.speedIncreaseFactor = 0.1f;
            b.baseDuration = 1.5f;
            b.durationIncreaseFactor = 0.5f;
            b.recoverSpeedFactor = 1.0f;
            return b;
        };
        parts = MakeButton(TrackItem::ItemType::Board);
        boardHost.board = parts.button;
    }
    void TearDown() override
    {
        // The hooks are static and hold lambdas that refer to locals of the finished test, so they
        // must go before anything can call them again.
        RunUIManager::tutorialHooks = {};
        RunServices::Reset();
        Engine::Time::timeScale = 1.0f;
        PlayerTest::TearDown();
    }

    BoardHost boardHost;
    PowerButtonParts parts;
};

}  // namespace

TEST_F(PowerButtonScriptTest, AnEmptyPowerFillsTheBarAndBlinksAFullOneDoesNot)
{
    PowerButtonParts magnet = MakeButton(TrackItem::ItemType::Magnet);
    // The argument is the fraction of the power still left, and the bar shows the part used up: 1
    // leaves the bar empty, 0 fills it.
    magnet.button->UpdateProgress(1.0f);
    EXPECT_FLOAT_EQ(magnet.bar->value(), 0.0f);
    EXPECT_FALSE(magnet.blink->enabled());

    magnet.button->UpdateProgress(0.0f);
    EXPECT_FLOAT_EQ(magnet.bar->value(), 1.0f);
    EXPECT_TRUE(magnet.blink->enabled());

    // Showing the button again stops the blink at full alpha.
    magnet.icon->SetAlpha(0.2f);
    magnet.button->gameObject()->SetActive(false);
    magnet.button->gameObject()->SetActive(true);
    EXPECT_FALSE(magnet.blink->enabled());
    EXPECT_FLOAT_EQ(magnet.icon->alpha(), 1.0f);
}

TEST_F(PowerButtonScriptTest, TheBarFillsAsThePowerRunsOutAndTheButtonBlinksNearTheEnd)
{
    struct Case {
        float left;  // the fraction of the power still to run
        float bar;
        bool blinks;
    };
    // The cases run in order on one button. The blink fraction itself already blinks while 0.25
    // does not, and the last case follows one that blinks, so it tests that the blink is switched
    // off again.
    const Case cases[] = {
        {1.0f, 0.0f, false},
        {0.5f, 0.5f, false},
        {0.25f, 0.75f, false},
        {PowerButtonScript::kBlinkFraction, 1.0f - PowerButtonScript::kBlinkFraction, true},
        {0.05f, 0.95f, true},
        {0.0f, 1.0f, true},
        // A second pickup tops the power up: the blink stops at full alpha.
        {0.9f, 0.1f, false},
    };
    PowerButtonParts jetpack = MakeButton(TrackItem::ItemType::JetPack);
    for (const Case& c : cases) {
        jetpack.icon->SetAlpha(0.4f);  // mid-blink
        jetpack.button->UpdateProgress(c.left);
        // A tolerance is needed because one minus a float such as 0.05 need not equal the float
        // 0.95.
        EXPECT_NEAR(jetpack.bar->value(), c.bar, 1e-5f) << c.left;
        EXPECT_EQ(jetpack.button->isBlinking(), c.blinks) << c.left;
    }
    // The loop set the alpha to 0.4 just before the last case, so full alpha can only come from
    // that case ending the blink.
    EXPECT_FLOAT_EQ(jetpack.icon->alpha(), 1.0f);
}

TEST_F(PowerButtonScriptTest, TheCountDownCountsWholeSecondsToZeroOnRealTime)
{
    // Time stands still: the countdown must still move.
    Engine::Time::timeScale = 0.0f;
    // Seconds are rounded up, so 6.2 s starts at 7s and 0s appears only when the time is used up.
    parts.button->ShowCountDown(6.2f);
    EXPECT_TRUE(parts.holder->activeSelf());
    std::vector<std::string> shown{parts.counter->text()};
    // This runs 384 frames where the countdown needs 372, which leaves 12 to reach 0s. A text is
    // stored only when it changes, so a skipped or repeated second would show up in the list.
    for (int frame = 0; frame < 6.4 * 60; ++frame) {
        Frames(1);
        if (shown.back() != parts.counter->text()) {
            shown.push_back(parts.counter->text());
        }
    }
    const std::vector<std::string> expected{"7s", "6s", "5s", "4s", "3s", "2s", "1s", "0s"};
    EXPECT_EQ(shown, expected);

    // A non-zero bar makes the reset visible: hiding the counter also empties the bar.
    parts.bar->SetValue(0.7f);
    parts.button->HideCounter();
    EXPECT_FALSE(parts.holder->activeSelf());
    EXPECT_FLOAT_EQ(parts.bar->value(), 0.0f);
}

TEST_F(PowerButtonScriptTest, WithoutACounterTheCountDownIsSkipped)
{
    PowerButtonParts bare = MakeButton(TrackItem::ItemType::Board);
    // Without the digits' label the holder is not switched on, which avoids showing an empty
    // countdown.
    bare.button->LabelCounter = nullptr;
    bare.button->ShowCountDown(3.0f);
    EXPECT_FALSE(bare.holder->activeSelf());
    // Without the holder HideCounter leaves everything alone, the bar included, so it keeps its
    // 0.5.
    bare.button->CountDownLabel = nullptr;
    bare.bar->SetValue(0.5f);
    bare.button->HideCounter();
    EXPECT_FLOAT_EQ(bare.bar->value(), 0.5f);
}

TEST_F(PowerButtonScriptTest, TheBoardButtonShowsTheBoardsInStock)
{
    EXPECT_EQ(parts.count->text(), "2");
}

TEST_F(PowerButtonScriptTest, RefusedBoardTapsChangeNothing)
{
    Run();
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    // Each entry breaks a single condition for a ride. Cooling down means isBoardStarted without
    // isBoardOn, the state between the end of a ride and the end of its cool-down.
    const Case cases[] = {
        {"no board in stock", [] { PlayerProfile::SetFrisbees(0); }},
        {"riding", [] { Attr().isBoardOn = true; }},
        {"cooling down", [] { Attr().isBoardStarted = true; }},
        {"jetpack", [] { Attr().isJetPackOn = true; }},
        {"paused", [] { Attr().isPaused = true; }},
        {"tutorial", [] { PlayerProfile::SetShouldShowTutorial(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Everything is put back before each case, since a condition left over from the one before
        // could cause the refusal and hide a broken check.
        PlayerProfile::SetFrisbees(2);
        PlayerProfile::SetShouldShowTutorial(false);
        Attr().isBoardOn = Attr().isBoardStarted = Attr().isJetPackOn = Attr().isPaused = false;
        c.arrange();
        // These are read after the arrangement because it may change them: the first case empties
        // the stock and the second sets isBoardOn.
        const int stock = PlayerProfile::Frisbees();
        const bool wasOn = Attr().isBoardOn;
        EXPECT_FALSE(PowerButtonScript::UseBoard(parts.button));
        EXPECT_EQ(PlayerProfile::Frisbees(), stock);
        EXPECT_EQ(Attr().isBoardOn, wasOn);
        EXPECT_FLOAT_EQ(player->BoardTime, 0.0f);
    }
}

TEST_F(PowerButtonScriptTest, ARideSpendsABoardSpeedsUpAbsorbsAHitAndCoolsDownOnTheButton)
{
    Run();
    const float before = Attr().PlayerSpeed;
    ASSERT_TRUE(PowerButtonScript::UseBoard(parts.button));
    EXPECT_EQ(PlayerProfile::Frisbees(), 1);
    EXPECT_EQ(parts.count->text(), "1");
    EXPECT_TRUE(Attr().isBoardOn);
    // Base duration plus its increase.
    EXPECT_FLOAT_EQ(player->BoardTotalTime, 2.0f);
    // Base speed 1.2 raised by its factor 0.1.
    EXPECT_NEAR(Attr().PlayerSpeed, before * 1.32f, 1e-3f);

    // A hit that empties the player's lives is the board's, not the run's.
    Attr().PlayerLife = 0.0f;
    Frames(1);
    EXPECT_GE(boardHost.Count("SaveOnBoardActive"), 1);
    EXPECT_EQ(Attr().GameResult, GameAttribute::Result::Null);
    // The lives are refilled before the ride ends, because from then on no board stands between an
    // empty life and the run's end.
    Attr().PlayerLife = 3.0f;

    // The ride ends; the cool-down (recover factor + 5 s) shows on the button.
    ASSERT_TRUE(FramesUntil([] { return !Attr().isBoardOn; }, 4.0f));
    EXPECT_EQ(boardHost.Count("BoardShowCountDown"), 1);
    EXPECT_TRUE(parts.holder->activeSelf());
    EXPECT_EQ(parts.counter->text(), "6s");
    // One board is still in stock, so this refusal comes from the cool-down and not from an empty
    // stock.
    EXPECT_FALSE(PowerButtonScript::UseBoard(parts.button));

    // The 7 s limit covers the 6 s cool-down. Its end hides the counter and lets the last board be
    // spent.
    ASSERT_TRUE(FramesUntil([] { return !Attr().isBoardStarted; }, 7.0f));
    EXPECT_FALSE(parts.holder->activeSelf());
    EXPECT_TRUE(PowerButtonScript::UseBoard(parts.button));
    EXPECT_EQ(PlayerProfile::Frisbees(), 0);
}

TEST_F(PowerButtonScriptTest, TheBoardKeyStartsARideLikeATap)
{
    Run();
    Tap(PowerButtonScript::kBoardKey);
    EXPECT_TRUE(Attr().isBoardOn);
    EXPECT_EQ(PlayerProfile::Frisbees(), 1);
    // A second press during the ride is refused like a tap.
    Tap(PowerButtonScript::kBoardKey);
    EXPECT_EQ(PlayerProfile::Frisbees(), 1);
}

// The tutorial keeps the board for its double-tap lesson: refused during the
// lane lessons, then a ride that completes the lesson it was asked for.
TEST_F(PowerButtonScriptTest, InTheTutorialTheBoardWaitsForTheLaneLessonsAndCompletesTheDoubleTap)
{
    Run();
    PlayerProfile::SetShouldShowTutorial(true);
    bool laneLessonsOver = false;
    std::string action = "swipe-right";
    int completed = 0;
    // The hooks capture by reference, so changing the locals below moves the tutorial on without
    // installing new hooks.
    RunUIManager::tutorialHooks.hasFinishedLaneTutorial = [&] { return laneLessonsOver; };
    RunUIManager::tutorialHooks.currentAction = [&] { return action; };
    RunUIManager::tutorialHooks.checkToMoveToNextStep = [&] { ++completed; };
    auto* ui = Engine::GameObject::Create("RunUI")->AddComponent<RunUIManager>();
    ui->BoardPower = parts.button;

    // The lane lessons are not over: no board is spent and no step is completed.
    ui->UseBoard();
    EXPECT_FALSE(Attr().isBoardOn);
    EXPECT_EQ(PlayerProfile::Frisbees(), 2);
    EXPECT_EQ(completed, 0);

    // Both change together: the finished lane lessons permit the ride, and the action dbltap makes
    // it complete a step.
    laneLessonsOver = true;
    action = "dbltap";
    ui->UseBoard();
    EXPECT_TRUE(Attr().isBoardOn);
    EXPECT_EQ(PlayerProfile::Frisbees(), 1);
    EXPECT_EQ(completed, 1);
}

TEST_F(PowerButtonScriptTest, ABoardOutsideTheDoubleTapLessonCompletesNoStep)
{
    Run();
    int completed = 0;
    RunUIManager::tutorialHooks.hasFinishedLaneTutorial = [] { return true; };
    RunUIManager::tutorialHooks.checkToMoveToNextStep = [&] { ++completed; };
    auto* ui = Engine::GameObject::Create("RunUI")->AddComponent<RunUIManager>();
    ui->BoardPower = parts.button;
    // Each case meets one half of the condition: a tutorial at another step, or the right action
    // with no tutorial pending. The ride must start in both, with the step count still 0 at the
    // end.
    const struct {
        const char* what;
        bool tutorial;
        const char* action;
    } cases[] = {{"the end step", true, "end"}, {"no tutorial pending", false, "dbltap"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The ride of the previous case would refuse this one, so its cool-down is stopped and its
        // flags cleared. The stock of two from SetUp is just enough for the two rides.
        PlayerControllerScript::instance->StopBoardCoolDown();
        Attr().isBoardOn = Attr().isBoardStarted = false;
        PlayerProfile::SetShouldShowTutorial(c.tutorial);
        const std::string action = c.action;
        // The hook keeps its own copy of the action, as it remains installed after this pass of
        // the loop has ended.
        RunUIManager::tutorialHooks.currentAction = [action] { return action; };
        ui->UseBoard();
        EXPECT_TRUE(Attr().isBoardOn);
    }
    EXPECT_EQ(completed, 0);
}

TEST_F(PowerButtonScriptTest, InTheTutorialTheBoardButtonShowsOnlyOnceTheLaneLessonsAreOver)
{
    Run();
    Engine::GameObject::Create("Track")->AddComponent<RunTestSupport::FakeTrack>()->loaded = true;
    PlayerProfile::SetShouldShowTutorial(true);
    bool laneLessonsOver = false;
    RunUIManager::tutorialHooks.hasFinishedLaneTutorial = [&] { return laneLessonsOver; };
    auto* ui = Engine::GameObject::Create("RunUI")->AddComponent<RunUIManager>();
    // The button was activated by MakeButton, so finding it inactive below means that the
    // interface has switched it off.
    ui->PowerButtons = {parts.button};
    Attr().isPlaying = true;
    Frames(2);
    EXPECT_FALSE(parts.button->gameObject()->activeSelf());
    // One frame is enough for the change to show, because the interface looks at the lesson state
    // again as frames pass.
    laneLessonsOver = true;
    Frames(1);
    EXPECT_TRUE(parts.button->gameObject()->activeSelf());
}
