#pragma once
// A goal record over one JSON document: identity and texts, the completed
// ("ic") and rewarded ("ir") flags, the conditions that must all hold
// ("cond"), the rewards ("rwd") and a free data text. The caller judges it
// with a statistics reader; it completes the first time every condition
// holds and never becomes incomplete by judging. Its reward is claimed once.
// Main thread. A flag that is not a JSON boolean reads false (logged).

#include "economy/RewardItem.h"
#include "framework/core/BaseModel.h"
#include "missions/challenges/ChallengeSchema.h"
#include "platform/json/Json.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel::Challenges {

// T is the concrete challenge, U its condition type.
template <class T, class U>
class ChallengeBase : public Orvel::Core::BaseModel {
public:
    using Condition = U;
    using ConditionList = std::vector<std::shared_ptr<U>>;
    using ItemCtor = std::function<std::shared_ptr<U>(Orvel::Core::DocRef, T*)>;
    using StatsReader = std::function<Engine::Json(std::string_view)>;

    ChallengeBase(Orvel::Core::DocRef doc, ItemCtor itemCtor)
        : BaseModel(std::move(doc)), itemCtor_(std::move(itemCtor))
    {
    }
    // Conditions point back at their challenge: a copy would share them.
    ChallengeBase(const ChallengeBase&) = delete;
    ChallengeBase& operator=(const ChallengeBase&) = delete;

    std::optional<std::string> Name() const { return GetString(Info::Name); }
    std::optional<std::string> Description() const { return GetString(Info::Description); }
    std::optional<std::string> Image() const { return GetString(Info::Image); }
    int SortId() const { return GetInt(Info::SortId); }
    bool IsDirty() const { return isDirty_; }
    bool IsRecentlyCompleted() const { return isRecentlyCompleted_; }

    std::optional<std::string> Id() const override { return GetString(Info::Id); }

    virtual bool IsComplete() const { return GetBool(Info::IsComplete); }
    // Every write marks the record dirty; false to true marks it recently completed.
    virtual void SetIsComplete(bool value)
    {
        isDirty_ = true;
        if (value && !GetBool(Info::IsComplete)) {
            isRecentlyCompleted_ = true;
        }
        Set(Info::IsComplete, Engine::Json(value));
    }
    virtual bool IsRewarded() const { return GetBool(Info::IsRewarded); }
    virtual void SetIsRewarded(bool value) { Set(Info::IsRewarded, Engine::Json(value)); }

    virtual std::optional<std::string> DataStr() const { return GetString(Info::Data); }
    // Only a changed text (none differs from every text) is written and marks the record dirty.
    virtual void SetDataStr(const std::optional<std::string>& value)
    {
        if (value == DataStr()) {
            return;
        }
        isDirty_ = true;
        Set(Info::Data, value ? Engine::Json(*value) : Engine::Json());
    }

    virtual float CompletionPercentage() const = 0;

    // Built from "cond" on first use and kept; none while "cond" is missing
    // (each use looks again).
    virtual const ConditionList* Conditions() const
    {
        if (!conditions_) {
            // Conditions keep a mutable parent: this record owns them and
            // outlives them, whether it is read as const or not.
            T* self = static_cast<T*>(const_cast<ChallengeBase*>(this));
            conditions_ = GetModelListFromArray(Info::Conditions, [this, self](Orvel::Core::DocRef element) {
                return itemCtor_ ? itemCtor_(std::move(element), self) : nullptr;
            });
        }
        return conditions_ ? &*conditions_ : nullptr;
    }

    // Built from "rwd" on first use and kept; empty when it is missing.
    virtual const RewardItemCollection& Rewards() const
    {
        if (!rewards_) {
            rewards_ = std::make_shared<RewardItemCollection>(Get<Orvel::Core::ArrayRef>(Info::Rewards));
        }
        return *rewards_;
    }

    // Judges every condition (none is skipped) and returns whether all hold.
    virtual bool UpdateStatus(const StatsReader& stats) = 0;

    // Marks the reward claimed: true the first time, false (nothing changed)
    // once it has been claimed.
    virtual bool Claim()
    {
        if (IsRewarded()) {
            return false;
        }
        SetIsRewarded(true);
        return true;
    }

protected:
    using Info = Schema::ChallengeInfo;

    void SetIsDirty(bool value) { isDirty_ = value; }
    void SetIsRecentlyCompleted(bool value) { isRecentlyCompleted_ = value; }

private:
    ItemCtor itemCtor_;
    bool isDirty_ = false;
    bool isRecentlyCompleted_ = false;
    mutable std::optional<ConditionList> conditions_;
    mutable std::shared_ptr<RewardItemCollection> rewards_;
};

}  // namespace Orvel::Challenges
