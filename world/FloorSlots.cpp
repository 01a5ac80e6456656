/*
 * Turns a segment's slot layout into JSON text and back, and builds the table of floor piece
 * codes. Columns gives the five item columns as one list, and Init, ToJSON and Deserialize all
 * walk the columns through it. Reading is tolerant: NumberIn, ReadSlot and ReadLane return nothing
 * for what they cannot parse, and Deserialize drops those elements and keeps the rest.
 */
#include "world/FloorSlots.h"

#include "platform/json/Json.h"

#include <charconv>
#include <optional>
#include <utility>

const std::map<std::string, std::string, std::less<>>& FloorItemTypes::Codes()
{
    // Built on the first call; the language runs this initialisation once even when several
    // threads arrive together, and the map is const afterwards.
    static const std::map<std::string, std::string, std::less<>> codes = [] {
        std::map<std::string, std::string, std::less<>> m;
        for (char c = 'A'; c <= 'H'; ++c) {
            m.emplace(std::string("FloorPrefab") + c, std::string(1, c));
        }
        return m;
    }();
    return codes;
}

namespace {

using Engine::Json;

// The order must match Columns, as key and column are paired by index alone: index 1 is "sleft"
// here and SubLeftItemSlot there.
constexpr std::array<std::string_view, 5> kColumnKeys = {"left", "sleft", "mid", "sright", "right"};

std::array<std::vector<SlotItemDetails>*, 5> Columns(ItemSegment& s)
{
    return {&s.LeftItemSlot, &s.SubLeftItemSlot, &s.MiddleItemSlot, &s.SubRightItemSlot, &s.RightItemSlot};
}

// Members are read "from their text": a number written as a string reads the
// same as the number itself.
std::string TextOf(const Json& v)
{
    return v.is_string() ? v.get<std::string>() : Engine::JsonIO::Dump(v);
}

template <class T>
std::optional<T> NumberIn(const Json& object, std::string_view key)
{
    const auto it = object.find(key);
    if (it == object.end()) {
        return std::nullopt;
    }
    const std::string text = TextOf(*it);
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up: "12" gives 12, while "12a", " 12" and, for an integer,
    // "1.5" give nothing.
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<SlotItemDetails> ReadSlot(const Json& element)
{
    // The writer emits objects; older layouts hold each object as a string.
    Json object = element;
    if (element.is_string()) {
        Engine::JsonResult parsed = Engine::JsonIO::Parse(element.get<std::string>());
        if (!parsed) {
            return std::nullopt;
        }
        object = std::move(*parsed.value);
    }
    if (!object.is_object()) {
        return std::nullopt;
    }
    const auto item = NumberIn<std::int32_t>(object, "item");
    const auto x = NumberIn<float>(object, "x");
    const auto z = NumberIn<float>(object, "z");
    // All three members are required; a slot with only x and z is dropped rather than given item
    // 0.
    if (!item || !x || !z) {
        return std::nullopt;
    }
    return SlotItemDetails{*x, *z, *item};
}

std::optional<ItemSegment::Lane> ReadLane(const Json& element)
{
    using Lane = ItemSegment::Lane;
    const std::string text = TextOf(element);
    // TextOf has already made the number -1 and the string "-1" alike, so a lane can be given by
    // name or by number.
    if (text == "Left" || text == "-1") {
        return Lane::Left;
    }
    if (text == "Middle" || text == "0") {
        return Lane::Middle;
    }
    if (text == "Right" || text == "1") {
        return Lane::Right;
    }
    return std::nullopt;
}

}  // namespace

void ItemSegment::Init(std::int32_t length, bool left, bool middle, bool right)
{
    Length = length;
    for (std::vector<SlotItemDetails>* column : Columns(*this)) {
        // A negative length gives empty columns. assign also replaces whatever the columns held,
        // so a second Init starts afresh.
        column->assign(static_cast<std::size_t>(std::max(length, 0)), SlotItemDetails{});
    }
    supportedLanes.clear();
    if (left) {
        supportedLanes.push_back(Lane::Left);
    }
    if (middle) {
        supportedLanes.push_back(Lane::Middle);
    }
    if (right) {
        supportedLanes.push_back(Lane::Right);
    }
}

std::string ItemSegment::ToJSON() const
{
    Json root = Json::object();
    // Columns takes a non-const segment; its pointers are only read here, so the cast changes
    // nothing in the object.
    auto columns = Columns(const_cast<ItemSegment&>(*this));
    for (std::size_t i = 0; i < columns.size(); ++i) {
        Json list = Json::array();
        for (const SlotItemDetails& slot : *columns[i]) {
            list.push_back(Json{{"x", slot.x}, {"z", slot.z}, {"item", slot.item}});
        }
        root[std::string(kColumnKeys[i])] = std::move(list);
    }
    Json lanes = Json::array();
    for (Lane lane : supportedLanes) {
        lanes.push_back(static_cast<int>(lane));
    }
    root["lanes"] = std::move(lanes);
    return Engine::JsonIO::Dump(root);
}

std::unique_ptr<ItemSegment> ItemSegment::Deserialize(std::string_view json)
{
    Engine::JsonResult parsed = Engine::JsonIO::Parse(json);
    if (!parsed || !parsed.value->is_object()) {
        return nullptr;
    }
    const Json& root = *parsed.value;
    auto segment = std::make_unique<ItemSegment>();
    auto columns = Columns(*segment);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const auto it = root.find(kColumnKeys[i]);
        // A column that is absent or not an array stays empty, and the others are still read.
        if (it == root.end() || !it->is_array()) {
            continue;
        }
        for (const Json& element : *it) {
            if (auto slot = ReadSlot(element)) {
                // Slots are appended, so dropping one moves the later ones up: if the second of
                // three is unreadable, the third lands at index 1.
                columns[i]->push_back(*slot);
            }
        }
    }
    if (const auto it = root.find("lanes"); it != root.end() && it->is_array()) {
        for (const Json& element : *it) {
            if (auto lane = ReadLane(element)) {
                segment->supportedLanes.push_back(*lane);
            }
        }
    }
    return segment;
}
