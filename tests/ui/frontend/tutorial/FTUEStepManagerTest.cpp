// The tutorial's step document and the shared step cursor: FTUEStepManager
// and the sub-step cursor of FTUEStep.

#include "ui/frontend/tutorial/FTUEStepManager.h"

#include "ui/frontend/tutorial/support/TutorialFixture.h"

#include "profile/GameStats.h"

#include <gtest/gtest.h>

namespace {

// Walks FTUEStepManager's shared step cursor and the sub-step cursor inside FTUEStep over small
// step lists. UseSteps writes a list, clears the manager and puts the cursor at 0, from where the
// first read of the current step moves it to 1. Going beyond the highest sequence holds the cursor
// on the last step and flips two PlayerProfile flags. Running off the end of a step's sub-steps
// moves the shared cursor on as well.
class FTUEStepManagerTest : public TestSupport::TutorialTest {};

TEST_F(FTUEStepManagerTest, StepsStoredOutOfOrderAreUsedInSequenceOrder)
{
    UseSteps(R"({"seq":3,"act":"swipe-up"},{"seq":1,"act":"swipe-right"},{"seq":2,"act":"swipe-left"})");
    const auto steps = FTUEStepManager::AllFTUESteps();
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0]->Sequence(), 1);
    EXPECT_EQ(steps[1]->Sequence(), 2);
    EXPECT_EQ(steps[2]->Sequence(), 3);
    EXPECT_EQ(FTUEStepManager::CurrentFTUEStep()->Action(), "swipe-right");
}

TEST_F(FTUEStepManagerTest, TheFirstReadStartsAtStepOneAndEachMoveTakesTheNext)
{
    UseSteps(Steps(3));
    EXPECT_EQ(FTUEStepManager::CurrentFTUEStep()->Sequence(), 1);
    EXPECT_EQ(FTUEStepManager::CurrentStepIndex(), 1);
    FTUEStepManager::Instance()->MoveToNextStep();
    EXPECT_EQ(FTUEStepManager::CurrentFTUEStep()->Sequence(), 2);
    EXPECT_TRUE(PlayerProfile::ShouldShowTutorial());
}

TEST_F(FTUEStepManagerTest, StartingPastTheLastStepStopsOnItAndEndsTheTutorialForGood)
{
    UseSteps(Steps(9));
    // Twelve lies beyond the nine steps, so the cursor is held at 9 and a step can still be read,
    // while both profile flags change.
    FTUEStepManager::Instance()->StartFromSequence(12);
    EXPECT_EQ(FTUEStepManager::CurrentStepIndex(), 9);
    ASSERT_TRUE(FTUEStepManager::CurrentFTUEStep());
    EXPECT_EQ(FTUEStepManager::CurrentFTUEStep()->Sequence(), 9);
    EXPECT_FALSE(PlayerProfile::ShouldShowTutorial());
    EXPECT_TRUE(PlayerProfile::HasDoneTutorial());
}

TEST_F(FTUEStepManagerTest, MovingOnFromTheLastStepEndsTheTutorialAndNotBefore)
{
    UseSteps(Steps(2));
    FTUEStepManager::Instance()->StartFromSequence(2);
    // Standing on the last step does not end the tutorial; the flags change on the move that finds
    // no step 3.
    EXPECT_TRUE(PlayerProfile::ShouldShowTutorial());
    FTUEStepManager::Instance()->MoveToNextStep();
    EXPECT_EQ(FTUEStepManager::CurrentStepIndex(), 2);
    EXPECT_FALSE(PlayerProfile::ShouldShowTutorial());
    EXPECT_TRUE(PlayerProfile::HasDoneTutorial());
}

TEST_F(FTUEStepManagerTest, ASequenceWithoutAStepCachesNone)
{
    // Sequence 2 is a gap below the highest sequence, 3. The cursor may rest there with no step to
    // return, and the tutorial stays on because the end has not been passed.
    UseSteps(R"({"seq":1,"act":"swipe-up"},{"seq":3,"act":"swipe-down"})");
    FTUEStepManager::Instance()->StartFromSequence(2);
    EXPECT_EQ(FTUEStepManager::CurrentStepIndex(), 2);
    EXPECT_EQ(FTUEStepManager::GetFTUEStepSequence(2), nullptr);
    EXPECT_TRUE(PlayerProfile::ShouldShowTutorial());
}

TEST_F(FTUEStepManagerTest, RestartingTheCountStartsTheNextReadAtStepOne)
{
    UseSteps(Steps(5));
    // Starting from 4 makes the later 1 a result of the restart, not of the state UseSteps left.
    FTUEStepManager::Instance()->StartFromSequence(4);
    FTUEStepManager::RestartStepCount();
    EXPECT_EQ(FTUEStepManager::CurrentFTUEStep()->Sequence(), 1);
    EXPECT_EQ(FTUEStepManager::CurrentStepIndex(), 1);
}

TEST_F(FTUEStepManagerTest, ASubStepMoveWalksTheSubStepsInOrderThenHandsOverToTheNextStep)
{
    UseSteps(R"({"seq":1,"act":"swipe-up","sub":[{"seq":2,"item":"b","text":"second"},{"seq":1,"item":"a"}]},)"
             R"({"seq":2,"act":"swipe-down"})");
    // Kept in a local because CurrentFTUEStep() returns step 2 after the last sub-step move, while
    // the checks on IsDone and the sub-step index still concern step 1.
    const auto step = FTUEStepManager::CurrentFTUEStep();
    ASSERT_EQ(step->SubSteps().size(), 2u);
    EXPECT_EQ(step->CurrentFTUESubStep()->ItemId(), "a");
    EXPECT_EQ(step->SubSteps()[0]->parent, step.get());

    step->MoveToNextSubStep();
    EXPECT_EQ(step->CurrentFTUESubStep()->ItemId(), "b");
    EXPECT_EQ(step->CurrentFTUESubStep()->Text(), "second");
    EXPECT_FALSE(step->IsDone);
    EXPECT_EQ(FTUEStepManager::CurrentStepIndex(), 1);

    // With two sub-steps the second move finds none left: it marks the step done, leaves the
    // sub-step index at 2 and moves the shared cursor from 1 to 2.
    step->MoveToNextSubStep();
    EXPECT_TRUE(step->IsDone);
    EXPECT_EQ(step->CurrentSubStepIndex(), 2);
    EXPECT_EQ(FTUEStepManager::CurrentFTUEStep()->Sequence(), 2);
}

TEST_F(FTUEStepManagerTest, AStepWithoutSubStepsMovesTheCursorAtOnce)
{
    UseSteps(Steps(2));
    const auto step = FTUEStepManager::CurrentFTUEStep();
    EXPECT_EQ(step->CurrentFTUESubStep(), nullptr);
    step->MoveToNextSubStep();
    EXPECT_EQ(FTUEStepManager::CurrentFTUEStep()->Sequence(), 2);
    // IsDone is set by finishing sub-steps, so a step that has none hands over without it.
    EXPECT_FALSE(step->IsDone);
}

TEST_F(FTUEStepManagerTest, MissingFieldsReadAsNothingAndTheArrowPointsBackAtItsStep)
{
    UseSteps(R"({"seq":1,"locn":{"x":1.5,"y":-2}},{"seq":2})");
    const auto first = FTUEStepManager::CurrentFTUEStep();
    EXPECT_EQ(first->Action(), "");
    EXPECT_EQ(first->Text(), "");
    EXPECT_EQ(first->RepeatCount(), 0);
    EXPECT_FLOAT_EQ(first->Arrow().LocationX(), 1.5f);
    EXPECT_FLOAT_EQ(first->Arrow().LocationY(), -2.0f);
    EXPECT_EQ(first->Arrow().parent, first.get());
    // Step 2 has no "locn", and its arrow still exists with its x at 0.
    EXPECT_FLOAT_EQ(FTUEStepManager::GetFTUEStepSequence(2)->Arrow().LocationX(), 0.0f);
}

}  // namespace
