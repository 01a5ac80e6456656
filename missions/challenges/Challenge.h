#pragma once
// The challenge of the game, judged by generic conditions: it adds the
// completion fraction (the mean of its conditions' fractions, 1 once done
// or rewarded) and a dictionary of data values. Daily missions and
// achievements derive from it. Main thread. A document without "cond" has
// nothing to judge: it never holds, so a broken document never completes.

#include "missions/challenges/ChallengeBase.h"
#include "missions/challenges/GenericChallengeCondition.h"

#include <optional>
#include <string>
#include <string_view>

namespace Orvel::Challenges {

class Challenge : public ChallengeBase<Challenge, GenericChallengeCondition<Challenge>> {
public:
    explicit Challenge(Orvel::Core::DocRef doc);

    float CompletionPercentage() const override;
    // Like CompletionPercentage over the fractions from before the latest update, with no fallback.
    float LastCompletionPercentage() const;

    bool UpdateStatus(const StatsReader& stats) override;

    // A JSON object of the data values; none when a subclass keeps none.
    virtual Engine::Json* Data();
    // The stored value, or none.
    virtual std::optional<Engine::Json> GetDataValue(std::string_view key);
    // Adds or replaces, marking the record dirty, unless the same value of
    // the same kind is stored (the integer 3 and the number 3.0 differ).
    virtual void SetDataValue(std::string_view key, Engine::Json value);

    std::string ToString() const override { return "Challenge"; }

protected:
    // A fraction a subclass restores from a save, used while the conditions
    // still read 0; -1 is none. Every judging drops it.
    void SetRestoredCompletionPercentage(float fraction) { restoredCompletionPercentage_ = fraction; }

private:
    float restoredCompletionPercentage_ = -1.0f;
    std::optional<Engine::Json> data_;
};

}  // namespace Orvel::Challenges
