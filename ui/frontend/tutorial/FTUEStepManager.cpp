/*
 * Keeps the tutorial steps in sequence order and holds the cursor to the current one. Each move
 * sets the index first and then caches the step it stands for. An index past the last step ends
 * the tutorial in the player's profile and in the running game's stats.
 */
#include "ui/frontend/tutorial/FTUEStepManager.h"

#include "profile/GameStats.h"
#include "profile/PlayerProfile.h"
#include "run/controller/GameManager.h"

void FTUEStepManager::PostLoad()
{
    SortItems([](const std::shared_ptr<FTUEStep>& a, const std::shared_ptr<FTUEStep>& b) {
        return a->Sequence() < b->Sequence();
    });
}

std::vector<std::shared_ptr<FTUEStep>> FTUEStepManager::AllFTUESteps()
{
    const auto items = Instance()->Items();
    return items ? std::vector<std::shared_ptr<FTUEStep>>(items->begin(), items->end())
                 : std::vector<std::shared_ptr<FTUEStep>>{};
}

std::shared_ptr<FTUEStep> FTUEStepManager::GetFTUEStepSequence(int seq)
{
    if (const auto items = Instance()->Items()) {
        for (const auto& step : *items) {
            if (step->Sequence() == seq) {
                return step;
            }
        }
    }
    return nullptr;
}

std::shared_ptr<FTUEStep> FTUEStepManager::CurrentFTUEStep()
{
    if (!currentStep_) {
        SetCurrentStepIndex(1);
        // Found by its sequence number, not its place in the list. If no step is numbered 1 the
        // result is null, and the next call searches again.
        currentStep_ = GetFTUEStepSequence(1);
    }
    return currentStep_;
}

void FTUEStepManager::SetCurrentStepIndex(int value)
{
    currentStepIndex_ = value;
    const auto items = Instance()->Items();
    const int count = items ? static_cast<int>(items->size()) : 0;
    // With 10 steps, index 10 is still a running tutorial, while 11 is set back to 10 and ends it.
    // A missing list counts as 0 steps.
    if (value <= count) {
        return;
    }
    currentStepIndex_ = count;
    PlayerProfile::SetShouldShowTutorial(false);
    PlayerProfile::SetHasDoneTutorial(true);
    if (GameManager* manager = GameManager::instance; manager && manager->PlayerGameStats) {
        manager->PlayerGameStats->shouldShowTutorial = false;
    }
}

void FTUEStepManager::StartFromSequence(int seq)
{
    SetCurrentStepIndex(seq);
    CacheStepAtIndex();
}

void FTUEStepManager::MoveToNextStep()
{
    SetCurrentStepIndex(currentStepIndex_ + 1);
    CacheStepAtIndex();
}
