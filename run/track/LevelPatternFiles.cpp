/*
 * Turns level-pattern JSON into the item and floor records that a run lays. Reading a file tries
 * the configuration source first and the built-in resource second, and each document must pass the
 * layout check before it is accepted. Parsing stores the accepted document by file name, has its
 * records built and cached, then swaps the document for an empty one. Later loads compare the
 * stored document with the one the cache was read from and copy the cached records out while the
 * two match.
 */
#include "run/track/LevelPatternFiles.h"

#include "framework/util/InvariantText.h"
#include "framework/util/Util.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>

namespace {

using Json = Engine::Json;

const Json* Member(const Json& object, std::string_view key)
{
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// The members of `object` must be "0" .. count - 1 and each one an object.
std::string CheckNumberedObjects(const Json& object, std::string_view what)
{
    if (object.empty()) {
        return std::string(what) + " holds nothing";
    }
    // The loop runs to the object's own size, so finding each number also proves there is no other
    // key. Keys "0" and "2" give size 2, and the lookup of "1" fails.
    for (std::size_t k = 0; k < object.size(); ++k) {
        const Json* member = Member(object, std::to_string(k));
        if (!member) {
            return std::string(what) + " has no key \"" + std::to_string(k) + "\"";
        }
        if (!member->is_object()) {
            return std::string(what) + " \"" + std::to_string(k) + "\" is not an object";
        }
    }
    return {};
}

// The numbers of a slot object.
constexpr std::array<std::string_view, 4> kSlotValues = {"i", "ht", "cn", "spd"};
constexpr double kFloatMax = std::numeric_limits<float>::max();

// `layable` becomes true once a slot that is read names an item.
std::string CheckItemPattern(const Json& pattern, const std::string& where, bool& layable)
{
    std::size_t slots = 0;
    for (std::size_t c = 0; c < ItemPattern::kColumnKeys.size(); ++c) {
        const std::string key(ItemPattern::kColumnKeys[c]);
        const Json* column = Member(pattern, key);
        if (!column || !column->is_array()) {
            return where + " has no array \"" + key + "\"";
        }
        // The first column sets the slot count for the whole pattern. Later columns may be longer
        // but not shorter, so an index below that count is valid in each of them.
        if (c == 0) {
            slots = column->size();
            if (slots > static_cast<std::size_t>(ItemPattern::kSlotCount)) {
                return where + " has more than " + std::to_string(ItemPattern::kSlotCount) + " slots";
            }
        } else if (column->size() < slots) {
            return where + " \"" + key + "\" is shorter than \"LeftSlot\"";
        }
        for (std::size_t s = 0; s < column->size(); ++s) {
            const Json& slot = (*column)[s];
            if (!slot.is_object()) {
                return where + " \"" + key + "\" holds a slot that is not an object";
            }
            for (const std::string_view value : kSlotValues) {
                // A slot may leave out any of these values. One that is present must be a number,
                // so an explicit null is refused.
                const Json* number = Member(slot, value);
                // A value no float holds would be read as infinity at best.
                if (number && (!number->is_number() || std::fabs(number->get<double>()) > kFloatMax)) {
                    return where + " \"" + key + "\" slot " + std::to_string(s) + " has \"" + std::string(value) +
                           "\" that is not a float";
                }
            }
            // Runs after the value loop, which has shown that "i", if present, is a number. Slots
            // beyond the first column's length are checked for form but do not count here: with
            // columns of 30 and 32, an item in slot 30 or 31 leaves the flag as it was.
            if (s < slots && !layable) {
                const Json* item = Member(slot, "i");
                layable = item && item->get<double>() >= 1.0;
            }
        }
    }
    // The flag is optional, and only a value of another type is an error.
    if (const Json* include = Member(pattern, "ShouldInclude"); include && !include->is_boolean()) {
        return where + " \"ShouldInclude\" is not a boolean";
    }
    return {};
}

// `layable` becomes true once a slot names a floor piece.
std::string CheckFloorPattern(const Json& pattern, const std::string& where, bool& layable)
{
    const Json* slots = Member(pattern, "FloorSlots");
    if (!slots || !slots->is_array()) {
        return where + " has no array \"FloorSlots\"";
    }
    if (slots->size() > static_cast<std::size_t>(FloorPattern::kSlotCount)) {
        return where + " has more than " + std::to_string(FloorPattern::kSlotCount) + " slots";
    }
    for (const Json& slot : *slots) {
        // A slot that is not a string becomes a failed parse, so both kinds of bad slot end in the
        // one error below.
        const auto value = slot.is_string() ? Orvel::InvariantText::ParseInt32(slot.get<std::string>())
                                            : Orvel::Checked<std::int32_t>::Fail(Orvel::ValueError::Format);
        if (!value) {
            return where + " holds a floor slot that is not a decimal string";
        }
        // "0" and negative numbers are valid slots that name no piece. The flag is carried over
        // from pattern to pattern and, once true, stays true.
        layable = layable || value.value >= 1;
    }
    return {};
}

}  // namespace

std::string LevelPatternFiles::ItemPatternFileName(int n)
{
    return std::string(kItemPatternPrefix) + std::to_string(n);
}

std::string LevelPatternFiles::ResourceName(std::string_view fileName)
{
    return std::string(kFolder) + "/" + std::string(fileName);
}

int LevelPatternFiles::CountLevelResources()
{
    const auto exists = [](std::string_view fileName) {
        return !Engine::Resources::Find(ResourceName(fileName), {"json", "txt", "bytes"}).empty();
    };
    int count = exists(kTutorialFile) ? 1 : 0;
    // Counting stops at the first gap: with the tutorial and files 0, 1 and 3 present the result
    // is 3, and file 3 is not counted.
    for (int n = 0; n < kMaxItemPatternFiles && exists(ItemPatternFileName(n)); ++n) {
        ++count;
    }
    return count;
}

std::string LevelPatternFiles::Validate(const Json& document, std::string_view fileName)
{
    if (!document.is_object()) {
        return "the document is not an object";
    }
    const Json* body = Member(document, fileName);
    if (!body || !body->is_object()) {
        return "no object named \"" + std::string(fileName) + "\"";
    }
    const Json* items = Member(*body, "items");
    if (!items || !items->is_object()) {
        return "no object \"items\"";
    }
    const Json* floors = Member(*body, "floors");
    if (!floors || !floors->is_object()) {
        return "no object \"floors\"";
    }
    // Both numbering checks must pass before the pattern loops below, which dereference the lookup
    // of each key without a null test.
    if (auto error = CheckNumberedObjects(*items, "\"items\""); !error.empty()) {
        return error;
    }
    if (auto error = CheckNumberedObjects(*floors, "\"floors\""); !error.empty()) {
        return error;
    }
    // A file that passes every other check yet names no item or no floor
    // piece anywhere would lay a bare track, which no shipped file does.
    bool anyItem = false;
    for (std::size_t k = 0; k < items->size(); ++k) {
        const std::string key = std::to_string(k);
        if (auto error = CheckItemPattern(*Member(*items, key), "item pattern " + key, anyItem); !error.empty()) {
            return error;
        }
    }
    bool anyFloor = false;
    for (std::size_t k = 0; k < floors->size(); ++k) {
        const std::string key = std::to_string(k);
        if (auto error = CheckFloorPattern(*Member(*floors, key), "floor pattern " + key, anyFloor);
            !error.empty()) {
            return error;
        }
    }
    // Judged over the whole file, after all patterns are checked: single patterns may be bare, and
    // an error in the layout is reported ahead of this one.
    if (!anyItem) {
        return "no slot names an item";
    }
    if (!anyFloor) {
        return "no floor group names a floor piece";
    }
    return {};
}

std::optional<Engine::Json> LevelPatternFiles::ReadPatternFile(std::string_view fileName)
{
    const std::string name = ResourceName(fileName);
    auto document = Orvel::Util::DeSerializeJsonDocFromCacheOrResource(name);
    if (document) {
        // The check looks for a member named after the bare file name, while the document is
        // fetched by its name with the folder in front.
        const std::string error = Validate(*document, fileName);
        if (error.empty()) {
            return document;
        }
        Engine::Debug::LogError("[LevelDesigner] " + name + " is not a pattern file (" + error +
                                "); using the built-in file");
    }
    // Reached also when a valid-looking copy hid a missing built-in file,
    // which the rule above never tells apart.
    auto builtIn = Orvel::Util::DeSerializeJsonDocFromResource(name);
    if (builtIn.document) {
        const std::string error = Validate(*builtIn.document, fileName);
        if (error.empty()) {
            // A member of a local object is not moved implicitly on return, so without the move
            // the whole JSON tree would be copied.
            return std::move(builtIn.document);
        }
        Engine::Debug::LogError("[LevelDesigner] the built-in " + name + " is not a pattern file (" + error + ")");
        return std::nullopt;
    }
    Engine::Debug::LogError("[LevelDesigner] no pattern file " + name);
    return std::nullopt;
}

void LevelPatternFiles::LoadAll()
{
    levels = CountLevelResources();
    Parse(kTutorialFile);
    // The tutorial takes one of the counted files and numbering starts at 0, hence the 2: with the
    // tutorial and three item-pattern files, levels is 4 and i runs from 0 to 2. A count of 0 or 1
    // skips the loop. Parse results are not looked at, so one unreadable file does not stop the
    // rest.
    for (int i = 0; i <= levels - 2; ++i) {
        Parse(ItemPatternFileName(i));
    }
}

bool LevelPatternFiles::Parse(std::string_view fileName)
{
    auto document = ReadPatternFile(fileName);
    if (!document) {
        return false;
    }
    const std::string name(fileName);
    // Must come before LoadLevels, which takes the document from this map.
    levelDict[name] = Orvel::Core::DocRef::Make(std::move(*document));
    // The records are all a run reads, and the document they came from is
    // eight times the file's size: it gives way to an empty stand-in that
    // keeps the records current until another document takes its place.
    if (!LoadLevels(fileName)) {
        return true;
    }
    // The same handle goes into the map and into the cached entry. If only the map changed, the
    // next LoadLevels would find a mismatch and read its records from the empty document. The
    // lookup in the cache needs no test, because a successful LoadLevels leaves an entry under
    // this name.
    const Orvel::Core::DocRef standIn = Orvel::Core::DocRef::MakeEmpty();
    levelDict[name] = standIn;
    read_.find(name)->second.source = standIn;
    return true;
}

std::optional<LevelPatternFiles::Patterns> LevelPatternFiles::LoadLevels(std::string_view fileName) const
{
    const auto it = levelDict.find(fileName);
    if (it == levelDict.end()) {
        Engine::Debug::LogError("[LevelDesigner] LoadLevels: \"" + std::string(fileName) + "\" was not loaded");
        return std::nullopt;
    }
    // The cache holds only while its source equals the handle now in levelDict. The patterns are
    // returned by value, so a caller may change its lists without touching the cached ones.
    if (const auto cached = read_.find(fileName); cached != read_.end() && cached->second.source == it->second) {
        return cached->second.patterns;
    }
    const Orvel::Core::DocRef body = it->second.ObjectAt(fileName);
    const Orvel::Core::DocRef items = body.ObjectAt("items");
    const Orvel::Core::DocRef floors = body.ObjectAt("floors");
    Patterns out;
    out.ItemPatternList.reserve(items.Size());
    // Fetching by number keeps list position and key equal. In text order "10" would come before
    // "2".
    for (std::size_t k = 0; k < items.Size(); ++k) {
        ItemPattern pattern = ItemPattern::deserialize(items.ObjectAt(std::to_string(k)), 36);
        pattern.patternIndex = static_cast<int>(k);
        // Its figures are read; a handle into the document would keep the
        // whole of it alive for as long as the record lives.
        pattern.UpdateDoc(Orvel::Core::DocRef::Make(Json{{"ShouldInclude", pattern.ShouldInclude}}));
        out.ItemPatternList.push_back(std::move(pattern));
    }
    out.FloorPatternList.reserve(floors.Size());
    for (std::size_t k = 0; k < floors.Size(); ++k) {
        const Orvel::Core::DocRef floor = floors.ObjectAt(std::to_string(k));
        // A missing floor object becomes an empty one rather than being skipped, so later patterns
        // keep their index.
        out.FloorPatternList.push_back(FloorPattern::deserialize(floor ? floor.ToJson() : Json::object()));
    }
    // Stores a copy of the lists beside the document they came from, replacing an entry read from
    // an earlier document.
    read_.insert_or_assign(std::string(fileName), Read{it->second, out});
    return out;
}
