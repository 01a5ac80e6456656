#pragma once
// One daily mission (a "station"): a challenge whose usual goal is to spell
// a word from letters collected in endless runs. Missions of the types
// "multiple", "streak" and "daily" fold what their conditions read into a
// data dictionary of their own, so progress adds up across letters and runs;
// that dictionary lives in one save slot ("curr_miss_data") that always
// belongs to the current station, written through the ordered writer.
// Main thread; only the writing of the slot runs elsewhere. Nothing fails:
// missing keys read their defaults, unreadable saved data reads empty.

#include "missions/challenges/Challenge.h"

#include "framework/core/DocRef.h"
#include "platform/json/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameStats;

namespace Orvel::QuormKodran::Missions {

class DailyMission : public Orvel::Challenges::Challenge {
public:
    static constexpr std::string_view DataKey = "curr_miss_data";
    static constexpr std::string_view UpdateTextKey = "curr_miss_ut";
    static constexpr std::string_view TypeKey = "tp";
    static constexpr std::string_view StreakBrokenKey = "sb";
    // Collected letters are shown in this colour up to "[-]".
    static constexpr std::string_view CollectedColour = "[F7D900]";
    static constexpr std::string_view ColourEnd = "[-]";

    explicit DailyMission(Orvel::Core::DocRef doc);

    // "id" as text; an integer id as its decimal text; "0" without one.
    std::optional<std::string> Id() const override;
    std::string MissionId() const { return *Id(); }
    // Sorted by "seq" the first time they are built.
    const ConditionList* Conditions() const override;

    std::optional<std::string> Type() const { return GetString(TypeKey); }
    bool Accumulates() const;
    // The first condition's "val" as text: the word.
    std::string ExpectedValue() const;
    // The letters collected so far; empty when there are none.
    std::string CalculatedValue();
    // The word with its first (collected count) letters in the gold colour.
    std::string DisplayValue();
    // The letter due next; empty once the word is spelt.
    std::string NextAlphabet();
    bool HasMoreAlphabet() const;

    // Loaded from the slot when not cached.
    Engine::Json* Data() override;
    void SetDataValue(std::string_view key, Engine::Json value) override;

    // Folds the statistics in (accumulating types) and judges the conditions.
    bool CalculateStatus(const GameStats& stats);
    void UpdateData(const GameStats& stats);

    // The progress text of the failing conditions, kept in "curr_miss_ut".
    std::string UpdateText();
    // Puts the slot back as it was before the latest change (a broken
    // streak the player chose to save).
    void RestorePreviousStreakValue();
    void ResetMission();
    bool IsNonRaceMission() const;
    std::optional<std::string> StreakBrokenMessage() const { return GetString(StreakBrokenKey); }

    // Drops the cached dictionary: the next read takes the slot.
    void DropData() { data_.reset(); }

    bool IsStreakBroken = false;
    bool IsShownOnHome = false;
    std::string PreviousUpdateText;
    // The slot's text before the latest SetDataValue; none before any.
    std::optional<std::string> LastDataStr;
    int CurrentAlphabetIndex = -1;

    static Engine::Json CreateNewDailyMission();
    static std::vector<std::shared_ptr<DailyMission>> GetDailyMission(const Orvel::Core::ArrayRef& array);

private:
    mutable bool conditionsSorted_ = false;
    std::optional<Engine::Json> data_;
};

}  // namespace Orvel::QuormKodran::Missions
