/*
 * Builds a step's arrow and sub-steps from its JSON and walks a cursor through the sub-steps. When
 * the cursor runs past the last one, or there are none, MoveToNextSubStep advances the shared step
 * manager instead.
 */
#include "ui/frontend/tutorial/FTUEStep.h"

#include "ui/frontend/tutorial/FTUEStepManager.h"

#include <algorithm>

const ArrowLocation& FTUEStep::Arrow()
{
    if (!arrow_) {
        arrow_ = std::make_unique<ArrowLocation>(Get<Orvel::Core::DocRef>(FTUEJSONFields::ArrowLocation), this);
    }
    return *arrow_;
}

const std::vector<std::unique_ptr<FTUESubStep>>& FTUEStep::SubSteps()
{
    if (!subSteps_) {
        // The empty list is stored first, so a step without sub-steps is not read again on each
        // call.
        subSteps_ = std::make_unique<std::vector<std::unique_ptr<FTUESubStep>>>();
        auto list = GetModelListFromArray(FTUEJSONFields::SubSteps, [this](Orvel::Core::DocRef doc) {
            return std::make_unique<FTUESubStep>(std::move(doc), this);
        });
        if (list) {
            *subSteps_ = std::move(*list);
        }
        std::stable_sort(subSteps_->begin(), subSteps_->end(),
                         [](const auto& a, const auto& b) { return a->Sequence() < b->Sequence(); });
    }
    return *subSteps_;
}

void FTUEStep::SetCurrentSubStepIndex(int value)
{
    currentSubStepIndex_ = value;
    const int count = static_cast<int>(SubSteps().size());
    // With 3 sub-steps, a value of 4 leaves the index at 3 and marks the step done. Without
    // sub-steps the value is kept and IsDone does not change.
    if (count > 0 && value > count) {
        currentSubStepIndex_ = count;
        IsDone = true;
    }
}

const FTUESubStep* FTUEStep::CurrentFTUESubStep()
{
    if (!currentSubStep_) {
        SetCurrentSubStepIndex(1);
        if (!SubSteps().empty()) {
            currentSubStep_ = SubSteps().front().get();
        }
    }
    return currentSubStep_;
}

void FTUEStep::MoveToNextSubStep()
{
    SetCurrentSubStepIndex(currentSubStepIndex_ + 1);
    if (SubSteps().empty() || IsDone) {
        FTUEStepManager::Instance()->MoveToNextStep();
        return;
    }
    // The index counts from 1 and the vector from 0, so index 2 picks element 1; the lower bound
    // keeps the subtraction from going negative.
    const auto at = static_cast<std::size_t>(std::max(currentSubStepIndex_, 1) - 1);
    currentSubStep_ = SubSteps()[at].get();
}
