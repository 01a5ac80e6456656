#pragma once
// The tutorial's steps ("jsons/ftue", built in or the server's cached copy)
// in "seq" order, and the one step cursor the whole process shares: the
// current index and the step cached for it. Running the cursor past the last
// step ends the tutorial for good in the profile (and in the run's
// statistics when a run controller exists). Main thread for the cursor; the
// document loads as every configuration does. A sequence with no step caches
// none, which the runner reads as "nothing to show".

#include "ui/frontend/tutorial/FTUEStep.h"

#include "framework/core/BaseConfig.h"

#include <memory>
#include <string_view>
#include <vector>

class FTUEStepManager : public Orvel::Core::BaseConfig<FTUEStepManager, FTUEStep> {
public:
    std::string_view ResourceName() const override { return FTUEJSONFields::JSONFileName; }
    std::string_view RootKey() const override { return FTUEJSONFields::RootKey; }
    void PostLoad() override;

    // Every step in "seq" order; empty without a document.
    static std::vector<std::shared_ptr<FTUEStep>> AllFTUESteps();
    // The first step of that sequence number, or null.
    static std::shared_ptr<FTUEStep> GetFTUEStepSequence(int seq);

    // The cached step; with none cached the cursor starts again at step 1.
    static std::shared_ptr<FTUEStep> CurrentFTUEStep();
    static int CurrentStepIndex() { return currentStepIndex_; }
    // Past the number of steps the index stops on the last one and the
    // tutorial is over.
    static void SetCurrentStepIndex(int value);
    // Forgets the cached step, so the next read starts at step 1.
    static void RestartStepCount() { currentStep_.reset(); }

    void StartFromSequence(int seq);
    void MoveToNextStep();

private:
    static void CacheStepAtIndex() { currentStep_ = GetFTUEStepSequence(currentStepIndex_); }

    // The cursor outlives scenes and configuration reloads alike.
    static inline int currentStepIndex_ = 0;
    static inline std::shared_ptr<FTUEStep> currentStep_;
};
