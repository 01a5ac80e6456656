// The tutorial's hints as the main scene builds them, reached the way the
// run reaches them: the player host's tutorial calls and the track's hide.

#include "game/TutorialAssembly.h"

#include "ui/frontend/tutorial/FTUEHandler.h"
#include "ui/frontend/tutorial/support/TutorialFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UILabel.h"
#include "run/RunServices.h"
#include "run/player/PlayerHost.h"
#include "ui/run/RunUIManager.h"

#include <gtest/gtest.h>

namespace {

using Swipe = PlayerControllerScript::SwipeDirection;

// Feeds a two-step script to the tutorial, builds the hints and lets one frame pass, then works
// them from the run's side. Each test starts the step manager at a chosen sequence and shows that
// step through FTUEHandler. The run then reads or dismisses it through PlayerHost, RunServices or
// RunUIManager's hooks. Those three are process-wide, so the destructor clears them.
class TutorialAssemblyTest : public TestSupport::TutorialTest {
protected:
    TutorialAssemblyTest()
    {
        UseSteps(R"({"seq":1,"act":"swipe-right","text":"go right"},{"seq":2,"act":"swipe-up","text":"jump"})");
        hints = TutorialAssembly::Build(nullptr);
        Engine::StepFrames(1);
    }
    ~TutorialAssemblyTest() override
    {
        // Whatever is installed here outlives the fixture and would carry over into the next test.
        // This body runs before the base fixture's destructor, so the links are gone before the
        // base tears down.
        PlayerHost::Install(nullptr);
        RunServices::Reset();
        RunUIManager::tutorialHooks = {};
    }

    Engine::GameObject* hints = nullptr;
};

TEST_F(TutorialAssemblyTest, ThePlayerHostAsksTheHintsWhatTheyWaitFor)
{
    PlayerHost& host = PlayerHost::Current();
    EXPECT_FALSE(host.TutorialIsShowing());
    // Sequence 2 is the swipe-up step, hence "swipe-up" and "jump" below; starting at 1 would give
    // "swipe-right" and "go right".
    FTUEStepManager::Instance()->StartFromSequence(2);
    FTUEHandler::Instance->ShowTutorial();
    FTUEHandler::Instance->isShowingTutorial = true;
    EXPECT_TRUE(host.TutorialIsShowing());
    EXPECT_EQ(host.TutorialAction(), "swipe-up");
    const Engine::UILabel* label = FTUEHandler::Instance->FTUETextLabel.get();
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->gameObject()->activeInHierarchy());
    EXPECT_EQ(label->text(), "jump");

    // The host takes the direction as an int. Up matches the action the step waits for, so this
    // input dismisses the hint.
    host.UpdateTutorialOnInput(static_cast<int>(Swipe::Up));
    EXPECT_FALSE(host.TutorialIsShowing());
    EXPECT_FALSE(label->gameObject()->activeInHierarchy());
}

TEST_F(TutorialAssemblyTest, TheTrackHidesTheHintThroughItsSeam)
{
    FTUEStepManager::Instance()->StartFromSequence(1);
    FTUEHandler::Instance->ShowTutorial();
    FTUEHandler::Instance->isShowingTutorial = true;
    ASSERT_TRUE(RunServices::Get().hideTutorial);
    RunServices::Get().hideTutorial();
    EXPECT_FALSE(PlayerHost::Current().TutorialIsShowing());
    EXPECT_FALSE(FTUEHandler::Instance->Arrow->activeSelf());
}

// The in-run interface, below the front end, reaches the hints through its
// hooks: a board in the double-tap lesson completes it, and going home
// starts the steps again.
TEST_F(TutorialAssemblyTest, TheInRunInterfaceReachesTheHintsThroughItsHooks)
{
    // Replaces the constructor's steps. The two literals join into one string, so the comma ending
    // the first separates steps 2 and 3.
    UseSteps(R"({"seq":1,"act":"swipe-up","text":"jump"},{"seq":2,"act":"dbltap","text":"tap twice"},)"
             R"({"seq":3,"act":"end","text":"done"})");
    const RunUIManager::TutorialHooks& hooks = RunUIManager::tutorialHooks;
    ASSERT_TRUE(hooks.hasFinishedLaneTutorial && hooks.currentAction && hooks.currentStepIndex &&
                hooks.checkToMoveToNextStep && hooks.hideTutorial && hooks.restartTutorial);
    FTUEHandler* handler = FTUEHandler::Instance;
    FTUEStepManager::Instance()->StartFromSequence(2);
    handler->ShowTutorial();
    handler->HasFinishedLaneTutorial = true;
    EXPECT_TRUE(hooks.hasFinishedLaneTutorial());
    EXPECT_EQ(hooks.currentAction(), "dbltap");
    EXPECT_EQ(hooks.currentStepIndex(), 2);

    // Restarting has to undo both things set above: the finished flag and the position at step 2.
    hooks.restartTutorial();
    EXPECT_FALSE(hooks.hasFinishedLaneTutorial());
    EXPECT_EQ(FTUEStepManager::CurrentFTUEStep()->Sequence(), 1);
}

}  // namespace
