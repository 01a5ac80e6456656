#pragma once
// The level-pattern files: the tutorial "tutorial_v0" and the item-pattern
// files "itemPatterns_v0", "_v1", ... in the resource folder "Levels". Each
// is read once by the configuration loading rule (a same-named copy under
// "Levels/" in the persistent data folder wins over the built-in file) and
// checked (see Validate); a copy that fails is logged with the
// "[LevelDesigner]" tag and the built-in file serves instead, file by file. A
// file that no source can supply is logged as an error and left out; the
// others still load. Main thread.

#include "framework/core/DocRef.h"
#include "run/track/FloorPattern.h"
#include "run/track/ItemPattern.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LevelPatternFiles {
public:
    using Json = Engine::Json;

    static constexpr std::string_view kFolder = "Levels";
    static constexpr std::string_view kTutorialFile = "tutorial_v0";
    static constexpr std::string_view kItemPatternPrefix = "itemPatterns_v";
    // Far more files than the game will ever ship; only bounds the count.
    static constexpr int kMaxItemPatternFiles = 1000;

    // "itemPatterns_v" + n.
    static std::string ItemPatternFileName(int n);
    // "Levels/" + the file name.
    static std::string ResourceName(std::string_view fileName);
    // The built-in pattern files: the tutorial when it is there, plus the
    // item-pattern files counted from 0 up to the first number missing.
    static int CountLevelResources();
    // Empty when the document has the pattern layout under the member named
    // after the file, every slot value is a number a float holds, and some
    // slot names an item and some floor group a piece (else the track would
    // lay bare); otherwise what is wrong with it.
    static std::string Validate(const Json& document, std::string_view fileName);
    // The loading rule with the layout check; nothing when neither the copy
    // nor the built-in file has the layout.
    static std::optional<Json> ReadPatternFile(std::string_view fileName);

    // The parsed pattern lists of one file, in key order, with every item
    // pattern's `patternIndex` set to its key.
    struct Patterns {
        std::vector<ItemPattern> ItemPatternList;
        std::vector<FloorPattern> FloorPatternList;
    };

    // Number of built-in pattern files, taken by LoadAll.
    int levels = 0;
    // Documents by file name. A file that Parse read stands here as an empty
    // document once its records are read; a caller may put a whole document
    // in its place, which is read on the next LoadLevels.
    std::map<std::string, Orvel::Core::DocRef, std::less<>> levelDict;

    // Counts the files, then parses the tutorial and "itemPatterns_v0" ..
    // "itemPatterns_v" + (levels - 2) into levelDict.
    void LoadAll();
    // Parses one file into levelDict under its name; false when it could not
    // be read.
    bool Parse(std::string_view fileName);
    bool Has(std::string_view fileName) const { return levelDict.find(fileName) != levelDict.end(); }

    // The patterns of a parsed file, freshly made records in file order;
    // nothing (logged) when levelDict lacks it.
    std::optional<Patterns> LoadLevels(std::string_view fileName) const;

private:
    // Every run's reset loads the first file again, and reading its
    // thousands of slots anew cost more than the rest of the reset together.
    // So the records read from a document are kept here untouched and copied
    // out; they are read again once levelDict holds another document under
    // the name (a new Parse, or a caller that replaced the entry). Nothing
    // edits a pattern document in place.
    struct Read {
        Orvel::Core::DocRef source;
        Patterns patterns;
    };
    mutable std::map<std::string, Read, std::less<>> read_;
};
