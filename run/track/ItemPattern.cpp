/*
 * Reads a floor piece's item columns from its document into fixed arrays, and on the same pass
 * copies slots whose raw item value marks an extra into three candidate lists. The random getters
 * draw from those lists, and ToDictionary writes the arrays back out. SlotData gives a separate
 * view built from the document itself, so edits to the arrays do not show there.
 */
#include "run/track/ItemPattern.h"

#include "framework/util/InvariantText.h"
#include "framework/util/RandomConcerns.h"
#include "framework/util/Util.h"
#include "platform/engine/RandomStreams.h"

#include <algorithm>

namespace {

// Test z to recognise this value: a real entry from the left column also has -1 in x, but its z is
// a slot index and never negative.
constexpr Engine::Vector4 kNone{-1.0f, -1.0f, -1.0f, -1.0f};

Engine::Vector4 PickShuffled(std::vector<Engine::Vector4>& list)
{
    if (list.empty()) {
        return kNone;
    }
    // One stream serves all three lists of every pattern, so a draw from one affects later draws
    // from the others. An empty list returns earlier and uses no random numbers.
    static Engine::SystemRandom& extras = Engine::RandomStreams::Of(Orvel::RandomConcerns::TrackExtras);
    list = Orvel::Util::Shuffle(list, extras);
    // The entry stays in the list, so a later draw can return it again.
    return list.front();
}

Engine::Vector4 ReadSlot(const Orvel::Core::ArrayRef& column, std::size_t index)
{
    const ItemSlotData slot(column.ObjectAt(index));
    if (!slot.HasDocument()) {
        // The zero template value matches none of the extras' markers, so an absent slot never
        // becomes a candidate.
        return {};
    }
    return {slot.Template(), slot.Height(), slot.IncludeCoin(), slot.Speed()};
}

}  // namespace

ItemPattern::ItemPattern() : BaseModel(Orvel::Core::DocRef::MakeEmpty()) {}

ItemPattern::ItemPattern(Orvel::Core::DocRef dict) : BaseModel(std::move(dict)) {}

const ItemPattern::Slots& ItemPattern::Column(int column) const
{
    switch (column) {
    case 1:
        return SubLeftItemSlot;
    case 2:
        return MiddleItemSlot;
    case 3:
        return SubRightItemSlot;
    case 4:
        return RightItemSlot;
    default:
        return LeftItemSlot;
    }
}

ItemPattern::Slots& ItemPattern::Column(int column)
{
    // Casting const away is valid because this overload runs only on a non-const pattern.
    return const_cast<Slots&>(static_cast<const ItemPattern&>(*this).Column(column));
}

ItemPattern ItemPattern::deserialize(Orvel::Core::DocRef dict, int /*levelItemIndex*/)
{
    ItemPattern pattern(std::move(dict));
    // Replaces the member's default of true, so a document without the key yields false.
    pattern.ShouldInclude = pattern.IncludePattern();

    std::array<Orvel::Core::ArrayRef, kColumnCount> columns;
    for (int c = 0; c < kColumnCount; ++c) {
        const auto k = static_cast<std::size_t>(c);
        columns[k] = pattern.Get<Orvel::Core::ArrayRef>(kColumnKeys[k]);
    }
    // The left column decides how many slots every column has; a longer
    // array than the piece has slots is cut at the piece's end.
    const std::size_t count = std::min<std::size_t>(columns[0].Size(), kSlotCount);
    for (std::size_t s = 0; s < count; ++s) {
        for (int c = 0; c < kColumnCount; ++c) {
            const auto& column = columns[static_cast<std::size_t>(c)];
            // With 40 left entries and 30 middle ones, middle slots 30 to 39 become zero; with 50
            // right entries, the last ten are not read.
            const Engine::Vector4 slot = s < column.Size() ? ReadSlot(column, s) : Engine::Vector4{};
            pattern.Column(c)[s] = slot;
            const float lane = kLanePositions[static_cast<std::size_t>(c)];
            const Engine::Vector4 extra{lane, slot.y, static_cast<float>(s), slot.w};
            // Exact comparison works because these small whole numbers have exact float forms. An
            // "i" of 24 with "ht" 2 in slot 10 of "SubRightSlot" adds (0.5, 2, 10, "spd") to
            // PickupList, and the slot also stays in its column.
            if (slot.x == kLevelItemValue) {
                pattern.LevelItemList.push_back(extra);
            } else if (slot.x == kPickupValue) {
                pattern.PickupList.push_back(extra);
            } else if (slot.x == kAlphabetValue) {
                pattern.AlphabetList.push_back(extra);
            }
        }
    }
    return pattern;
}

Engine::Json ItemPattern::ToDictionary() const
{
    Engine::Json out = Engine::Json::object();
    for (int c = 0; c < kColumnCount; ++c) {
        Engine::Json column = Engine::Json::array();
        for (const Engine::Vector4& slot : Column(c)) {
            Engine::Json entry = Engine::Json::object();
            entry["i"] = Orvel::InvariantText::WidenFloat(slot.x);
            entry["ht"] = Orvel::InvariantText::WidenFloat(slot.y);
            entry["cn"] = Orvel::InvariantText::WidenFloat(slot.z);
            entry["spd"] = Orvel::InvariantText::WidenFloat(slot.w);
            column.push_back(std::move(entry));
        }
        out[std::string(kColumnKeys[static_cast<std::size_t>(c)])] = std::move(column);
    }
    out["ShouldInclude"] = ShouldInclude;
    out["gap"] = Orvel::InvariantText::FromFloat(gap);
    out["hOffset"] = Orvel::InvariantText::FromFloat(heightOffset);
    return out;
}

Engine::Vector4 ItemPattern::GetRandomPositionForLevelItem() { return PickShuffled(LevelItemList); }

Engine::Vector4 ItemPattern::GetRandomPositionForAlphabet() { return PickShuffled(AlphabetList); }

Engine::Vector4 ItemPattern::GetRandomPositionForPickup() { return PickShuffled(PickupList); }

ItemPattern::SlotCollection& ItemPattern::SlotData(int column)
{
    // Points at the member itself, so the assignment below stores the new collection there and
    // later calls return the same one.
    std::shared_ptr<SlotCollection>* slot = &_LeftSlotData;
    switch (column) {
    case 1:
        slot = &_SubLeftSlotData;
        break;
    case 2:
        slot = &_MiddleSlotData;
        break;
    case 3:
        slot = &_SubRightSlotData;
        break;
    case 4:
        slot = &_RightSlotData;
        break;
    default:
        break;
    }
    if (!*slot) {
        const auto key = kColumnKeys[static_cast<std::size_t>(std::clamp(column, 0, kColumnCount - 1))];
        *slot = std::make_shared<SlotCollection>(Get<Orvel::Core::ArrayRef>(key), [](Orvel::Core::DocRef doc) {
            return std::make_shared<ItemSlotData>(std::move(doc));
        });
    }
    return **slot;
}
