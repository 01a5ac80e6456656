/*
 * Turns run statistics into mission progress, and progress into text. For accumulating types
 * CalculateStatus folds the statistics into the data dictionary through UpdateData and
 * SetDataValue, then judges the conditions on that dictionary; other types are judged on the
 * statistics directly. The number of collected letters in the dictionary decides how much of the
 * word is coloured and which letter is due. The dictionary is cached in data_ over a save slot
 * shared by the missions, so a slot changed elsewhere is seen only after the cache is dropped.
 */
#include "missions/daily/DailyMission.h"

#include "economy/RewardItem.h"
#include "framework/util/InvariantText.h"
#include "missions/daily/DailyMissionSaveWriter.h"
#include "missions/level/MissionStats.h"
#include "profile/GameStats.h"

#include <algorithm>

namespace Orvel::QuormKodran::Missions {

namespace {

using Orvel::Challenges::Challenge;

DailyMissionSaveWriter& Slot() { return DailyMissionSaveWriter::Instance(); }

std::string TextOf(const Engine::Json& value) { return Orvel::InvariantText::FromJson(value); }

Engine::Json FromFieldValue(const std::variant<float, std::string>& value)
{
    if (const auto* text = std::get_if<std::string>(&value)) {
        return Engine::Json(*text);
    }
    return Engine::Json(static_cast<double>(std::get<float>(value)));
}

}  // namespace

DailyMission::DailyMission(Orvel::Core::DocRef doc) : Challenge(std::move(doc)) {}

// Must not return nullopt: MissionId dereferences the result without a check. An empty text falls
// through to the integer form, then to the default.
std::optional<std::string> DailyMission::Id() const
{
    if (auto text = GetString(Info::Id); text && !text->empty()) {
        return text;
    }
    const Engine::Json* raw = Item(Info::Id);
    if (raw && raw->is_number_integer()) {
        return std::to_string(raw->get<std::int64_t>());
    }
    return std::string("0");
}

// ExpectedValue and IsNonRaceMission take the front of this list, so the lowest Sequence decides
// the word. The sort is stable: equal numbers keep the order the base gave them. While there is no
// list the flag stays unset, so one built later is still sorted.
const DailyMission::ConditionList* DailyMission::Conditions() const
{
    const ConditionList* list = Challenge::Conditions();
    if (list && !conditionsSorted_) {
        // The base keeps the list it built; sorting it in place once keeps
        // every later reader on the same order.
        auto* sorted = const_cast<ConditionList*>(list);
        std::stable_sort(sorted->begin(), sorted->end(),
                         [](const auto& a, const auto& b) { return a->Sequence() < b->Sequence(); });
        conditionsSorted_ = true;
    }
    return list;
}

bool DailyMission::Accumulates() const
{
    const auto type = Type();
    return type && (*type == "multiple" || *type == "streak" || *type == "daily");
}

std::string DailyMission::ExpectedValue() const
{
    const ConditionList* list = Conditions();
    if (!list || list->empty()) {
        return {};
    }
    return list->front()->ValueExpectedAsStr();
}

std::string DailyMission::CalculatedValue()
{
    const auto value = GetDataValue(MissionStats::TotalLettersCollected);
    return value ? TextOf(*value) : std::string();
}

std::string DailyMission::DisplayValue()
{
    // For the word "ROAD" with two letters collected the result is "[F7D900]RO[-]AD". With none
    // collected it is plain "ROAD", and with four or more the whole word follows the colour tag
    // without an end tag.
    const std::string word = ExpectedValue();
    const std::string collected = CalculatedValue();
    if (collected.empty()) {
        return word;
    }
    // Counts letters, not which ones: the word is spelt in order.
    std::string out(CollectedColour);
    if (collected.size() >= word.size()) {
        return out + word;
    }
    out += word.substr(0, collected.size());
    out += ColourEnd;
    out += word.substr(collected.size());
    return out;
}

std::string DailyMission::NextAlphabet()
{
    const std::string word = ExpectedValue();
    // The collected count doubles as the index of the next letter: with "ROAD" and two collected,
    // i is 2 and the result is "A".
    const std::size_t i = CalculatedValue().size();
    if (i >= word.size()) {
        return {};
    }
    return word.substr(i, 1);
}

bool DailyMission::HasMoreAlphabet() const
{
    return static_cast<int>(ExpectedValue().size()) - 1 >= CurrentAlphabetIndex;
}

// The returned pointer is into data_, so it must not be kept across anything that resets the
// cache. An empty slot, text that does not parse and JSON that is not an object all give an empty
// dictionary, which is cached like a loaded one.
Engine::Json* DailyMission::Data()
{
    if (data_) {
        return &*data_;
    }
    const std::string saved = Slot().Read(DataKey);
    Engine::Json loaded = Engine::Json::object();
    if (!saved.empty()) {
        auto parsed = Engine::JsonIO::Parse(saved);
        if (parsed && parsed.value->is_object()) {
            loaded = std::move(*parsed.value);
        }
        const auto it = loaded.find(MissionStats::TotalLettersCollected);
        const std::size_t n = it != loaded.end() ? TextOf(*it).size() : 0;
        // Index of the last collected letter: three saved letters give 2, none gives -1.
        CurrentAlphabetIndex = static_cast<int>(n) - 1;
    }
    data_ = std::move(loaded);
    return &*data_;
}

void DailyMission::SetDataValue(std::string_view key, Engine::Json value)
{
    // Dumped before the base class stores the new value, since RestorePreviousStreakValue writes
    // this text back. Data() also loads the slot here if nothing is cached yet.
    LastDataStr = Engine::JsonIO::Dump(*Data());
    Challenge::SetDataValue(key, std::move(value));
    // The text is made here, on the main thread, from the dictionary as it
    // now stands; only the writing of it leaves this thread.
    Slot().Write(DataKey, Engine::JsonIO::Dump(*Data()));
}

bool DailyMission::CalculateStatus(const GameStats& stats)
{
    if (Accumulates()) {
        UpdateData(stats);
        return UpdateStatus([this](std::string_view name) {
            auto value = GetDataValue(name);
            return value ? std::move(*value) : Engine::Json();
        });
    }
    return UpdateStatus([&stats](std::string_view name) { return FromFieldValue(stats.GetFieldValue(name)); });
}

void DailyMission::UpdateData(const GameStats& stats)
{
    const ConditionList* list = Conditions();
    if (!list) {
        return;
    }
    const bool streak = Type() == "streak";
    for (const auto& condition : *list) {
        for (const auto& name : condition->Properties()) {
            // Read before SetDataValue replaces it, as both the folding and the streak check need
            // the old value. A property seen for the first time gives null, which skips the streak
            // check.
            const Engine::Json stored = GetDataValue(name).value_or(Engine::Json());
            Engine::Json next = MissionStats::UpdatedValue(name, MissionStats::GetValue(name, &stats), stored);
            if (streak && next.is_number() && stored.is_number()) {
                // A streak breaks when the value drops: stored 3 and next 0 sets the flag, stored
                // 3 and next 4 clears it.
                IsStreakBroken = next.get<float>() < stored.get<float>();
            }
            SetDataValue(name, std::move(next));
        }
    }
}

std::string DailyMission::UpdateText()
{
    std::string text = Slot().Read(UpdateTextKey);
    // Kept so that RestorePreviousStreakValue can undo the text written below.
    PreviousUpdateText = text;
    const ConditionList* list = Conditions();
    if (!list) {
        return text;
    }
    for (const auto& condition : *list) {
        // A condition that is met or has no calculated value adds nothing. When several fail, the
        // text of the last one stays; when none does, the saved text is returned unchanged.
        if (condition->IsValid() || !condition->LastCalculatedValue()) {
            continue;
        }
        if (condition->UpdateTextFormat().value_or("").empty()) {
            text = Description().value_or("") + " : (" + list->front()->UpdateText() + ")";
        } else {
            text = condition->UpdateText();
        }
        Slot().Write(UpdateTextKey, text);
    }
    return text;
}

void DailyMission::RestorePreviousStreakValue()
{
    // With the cache gone, the next Data() call has to read the slot, and the writer's Read
    // already returns the restored text even if it is not in the store yet.
    data_.reset();
    Slot().Write(DataKey, LastDataStr.value_or(""));
    Slot().Write(UpdateTextKey, PreviousUpdateText);
    IsStreakBroken = false;
}

// Only the cache and the completion flag are reset. The slot must be emptied separately, as
// ClearAllMissionValues does, or the next Data() call loads the old letters again.
void DailyMission::ResetMission()
{
    data_.reset();
    SetIsComplete(false);
}

bool DailyMission::IsNonRaceMission() const
{
    const ConditionList* list = Conditions();
    if (!list || list->empty()) {
        return false;
    }
    const auto names = list->front()->Properties();
    return !names.empty() && MissionStats::IsNonRaceProperty(names.front());
}

Engine::Json DailyMission::CreateNewDailyMission()
{
    Engine::Json doc = Engine::Json::object();
    doc["id"] = "DMS-00X";
    doc["nm"] = "NEW Daily Mission";
    doc["dc"] = "NEW Daily Mission Description";
    doc["ic"] = false;
    doc["ir"] = false;
    doc["data"] = "";
    doc["im"] = false;
    doc["cond"] = Engine::Json::array({Orvel::Challenges::EmptyChallengeConditionDoc()});
    doc["rwd"] = Engine::Json::array({RewardItem::GetEmptyRewardItemDocument()});
    doc["cp"] = 0.0f;
    return doc;
}

std::vector<std::shared_ptr<DailyMission>> DailyMission::GetDailyMission(const Orvel::Core::ArrayRef& array)
{
    std::vector<std::shared_ptr<DailyMission>> out;
    auto list = Orvel::Core::GetModelListFromArray(
        array, [](Orvel::Core::DocRef doc) { return std::make_shared<DailyMission>(std::move(doc)); });
    if (list) {
        out = std::move(*list);
    }
    return out;
}

}  // namespace Orvel::QuormKodran::Missions
