#pragma once
// One step of the first-run tutorial as "jsons/ftue" gives it: its sequence
// number, hint text, expected gesture, arrow position and sub-steps, plus the
// step's own sub-step cursor. Records read their JSON on every call (a
// missing number reads 0, a missing text empty); the arrow and the sub-steps
// are built on first use and keep a plain back-pointer to the step that owns
// them. Main thread only: the cursor is game state, not configuration.

#include "framework/core/BaseModel.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct FTUEJSONFields {
    static constexpr std::string_view JSONFileName = "jsons/ftue";
    static constexpr std::string_view RootKey = "steps";
    static constexpr std::string_view SortId = "seq";
    static constexpr std::string_view Text = "text";
    static constexpr std::string_view Action = "act";
    static constexpr std::string_view RepeatCount = "cnt";
    static constexpr std::string_view ArrowLocation = "locn";
    static constexpr std::string_view SubSteps = "sub";

    struct SubStepFields {
        static constexpr std::string_view ItemId = "item";
    };
    struct ArrowLocationFields {
        static constexpr std::string_view LocationX = "x";
        static constexpr std::string_view LocationY = "y";
    };
};

// The gestures a step may wait for, as the document spells them.
namespace FTUEAction {
inline constexpr std::string_view SwipeUp = "swipe-up";
inline constexpr std::string_view SwipeDown = "swipe-down";
inline constexpr std::string_view SwipeLeft = "swipe-left";
inline constexpr std::string_view SwipeRight = "swipe-right";
inline constexpr std::string_view DoubleTap = "dbltap";
inline constexpr std::string_view End = "end";
}  // namespace FTUEAction

class FTUEStep;

class ArrowLocation : public Orvel::Core::BaseModel {
public:
    ArrowLocation(Orvel::Core::DocRef doc, const FTUEStep* owner) : BaseModel(std::move(doc)), parent(owner) {}
    // A step without "locn" has its arrow at the origin.
    float LocationX() const
    {
        return HasDocument() ? GetFloat(FTUEJSONFields::ArrowLocationFields::LocationX) : 0.0f;
    }
    float LocationY() const
    {
        return HasDocument() ? GetFloat(FTUEJSONFields::ArrowLocationFields::LocationY) : 0.0f;
    }
    const FTUEStep* parent;
};

class FTUESubStep : public Orvel::Core::BaseModel {
public:
    FTUESubStep(Orvel::Core::DocRef doc, const FTUEStep* owner) : BaseModel(std::move(doc)), parent(owner) {}
    int Sequence() const { return GetInt(FTUEJSONFields::SortId); }
    std::string ItemId() const { return GetString(FTUEJSONFields::SubStepFields::ItemId).value_or(""); }
    std::string Text() const { return GetString(FTUEJSONFields::Text).value_or(""); }
    const FTUEStep* parent;
};

class FTUEStep : public Orvel::Core::BaseModel {
public:
    using BaseModel::BaseModel;
    // The sub-steps and the arrow point back at this step.
    FTUEStep(const FTUEStep&) = delete;
    FTUEStep& operator=(const FTUEStep&) = delete;

    int Sequence() const { return GetInt(FTUEJSONFields::SortId); }
    std::string Text() const { return GetString(FTUEJSONFields::Text).value_or(""); }
    std::string Action() const { return GetString(FTUEJSONFields::Action).value_or(""); }
    int RepeatCount() const { return GetInt(FTUEJSONFields::RepeatCount); }

    const ArrowLocation& Arrow();
    // In "seq" order.
    const std::vector<std::unique_ptr<FTUESubStep>>& SubSteps();

    // Counts from 1; 0 until a sub-step is asked for.
    int CurrentSubStepIndex() const { return currentSubStepIndex_; }
    // Past the last sub-step the index stays on the last and the step is done.
    void SetCurrentSubStepIndex(int value);
    // Starts at the first sub-step when none is current; null without sub-steps.
    const FTUESubStep* CurrentFTUESubStep();
    // A step without sub-steps, or one already done, hands over to the next step.
    void MoveToNextSubStep();

    bool IsDone = false;

private:
    std::unique_ptr<ArrowLocation> arrow_;
    std::unique_ptr<std::vector<std::unique_ptr<FTUESubStep>>> subSteps_;
    int currentSubStepIndex_ = 0;
    const FTUESubStep* currentSubStep_ = nullptr;
};
