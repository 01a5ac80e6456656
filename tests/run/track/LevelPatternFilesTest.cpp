/*
 * Checks how level pattern files are found, validated, counted and turned into records. A copy in
 * the persistent Levels folder is tried first, and the resource of the same name takes over when
 * that copy is empty, unreadable as JSON or not in the pattern layout. Parse or LoadAll must run
 * before LoadLevels, which builds new records from the parsed contents on every call. Tests that
 * need their own resources set up a temporary data root and fill it from PatternFile, whose marker
 * value shows which source was read.
 */
#include "run/track/LevelPatternFiles.h"

#include "framework/support/FrameworkFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Engine::Json;

// A pattern file of `patterns` item patterns (the first slot of the left
// column holds `marker`) and one floor group.
Json PatternFile(const std::string& name, int patterns = 2, float marker = 3)
{
    Json items = Json::object();
    for (int k = 0; k < patterns; ++k) {
        Json p = Json::object();
        for (auto key : ItemPattern::kColumnKeys) {
            // Both slots start at 0, which counts as no item, and all columns get the same length
            // because one shorter than the left is refused.
            p[std::string(key)] = Json::array({Json{{"i", 0}}, Json{{"i", 0}}});
        }
        // This is the only non-zero "i" in the pattern. It identifies the source a test got, and
        // it keeps the file from being refused as a bare track; a marker of 0 builds exactly such
        // a refused file.
        p["LeftSlot"][0]["i"] = marker;
        p["ShouldInclude"] = true;
        // Patterns are keyed "0", "1" and so on without gaps, as Validate requires.
        items[std::to_string(k)] = p;
    }
    // Floor pieces are written as text, seven to a group. The 0 is accepted because other slots
    // hold a piece.
    Json floors = {{"0", {{"FloorSlots", {"1", "2", "1", "0", "1", "1", "3"}}}}};
    return Json{{name, {{"items", items}, {"floors", floors}}}};
}

class LevelPatternFilesTest : public ::testing::Test {
protected:
    // A copy left behind by one test would win over the resources of the next, so the folder is
    // cleared both before and after.
    void SetUp() override { std::filesystem::remove_all(TestSupport::Persistent() / "Levels"); }
    void TearDown() override { std::filesystem::remove_all(TestSupport::Persistent() / "Levels"); }

    static void WriteCopy(const std::string& name, const std::string& text)
    {
        TestSupport::WriteFile(TestSupport::Persistent() / "Levels" / name, text);
    }
    static float Marker(const std::optional<Json>& doc, const std::string& name)
    {
        // No marker used here is -1, so a failed read cannot be mistaken for a value from a file.
        return doc ? (*doc)[name]["items"]["0"]["LeftSlot"][0]["i"].get<float>() : -1.0f;
    }
};

}  // namespace

TEST_F(LevelPatternFilesTest, EveryShippedFileLoads)
{
    // Has to exist before loading starts, so that the count at the end covers every message from
    // it.
    TestSupport::LogCapture log;
    LevelPatternFiles files;
    files.LoadAll();
    ASSERT_GE(files.levels, 4) << "the tutorial and at least three item-pattern files";
    std::vector<std::string> names = {std::string(LevelPatternFiles::kTutorialFile)};
    // The count includes the tutorial and numbering starts at 0, so the last number is levels - 2:
    // a count of 4 gives files 0, 1 and 2.
    for (int n = 0; n <= files.levels - 2; ++n) {
        names.push_back(LevelPatternFiles::ItemPatternFileName(n));
    }
    for (const auto& name : names) {
        const auto patterns = files.LoadLevels(name);
        ASSERT_TRUE(patterns) << name;
        ASSERT_FALSE(patterns->ItemPatternList.empty()) << name;
        ASSERT_FALSE(patterns->FloorPatternList.empty()) << name;
        for (std::size_t k = 0; k < patterns->ItemPatternList.size(); ++k) {
            EXPECT_EQ(patterns->ItemPatternList[k].patternIndex, static_cast<int>(k)) << name;
            EXPECT_TRUE(patterns->ItemPatternList[k].ShouldInclude) << name << " pattern " << k;
        }
        for (const auto& floor : patterns->FloorPatternList) {
            for (int v : floor.FloorSlot) {
                // Stricter than Validate, which lets a 0 stand beside real pieces.
                EXPECT_TRUE(v >= 1 && v <= 8) << name << ": every slot lays one of the eight floor pieces";
            }
        }
    }
    // Falling back or refusing a file logs a message, so even a load that ended well fails here if
    // it had to recover.
    EXPECT_EQ(log.Count(), 0u) << log.All();
}

TEST_F(LevelPatternFilesTest, CopyInThePersistentFolderWinsAndABrokenOneFallsBack)
{
    TestSupport::TempDataRoot data;
    data.AddResource("Levels/itemPatterns_v0", PatternFile("itemPatterns_v0", 2, 3).dump());

    WriteCopy("itemPatterns_v0", PatternFile("itemPatterns_v0", 1, 8).dump());
    EXPECT_EQ(Marker(LevelPatternFiles::ReadPatternFile("itemPatterns_v0"), "itemPatterns_v0"), 8.0f);

    // The tag shows the stage that refused the copy: "[Util]" for text that does not yield a JSON
    // object, "[LevelDesigner]" for an object without the expected layout.
    const struct {
        const char* what;
        std::string text;
        const char* tag;
    } broken[] = {
        {"not JSON", R"({"itemPatterns_v0": {"items": )", "[Util]"},
        {"not an object", "[1, 2]", "[Util]"},
        {"another file's member", PatternFile("itemPatterns_v1").dump(), "[LevelDesigner]"},
        {"items as a list", R"({"itemPatterns_v0": {"items": [], "floors": {}}})", "[LevelDesigner]"},
    };
    for (const auto& b : broken) {
        WriteCopy("itemPatterns_v0", b.text);
        // A new capture for each row keeps a tag logged by an earlier row from satisfying this
        // one.
        TestSupport::LogCapture log;
        EXPECT_EQ(Marker(LevelPatternFiles::ReadPatternFile("itemPatterns_v0"), "itemPatterns_v0"), 3.0f) << b.what;
        EXPECT_TRUE(log.Contains(b.tag)) << b.what << "\n" << log.All();
    }

    // An empty copy is simply not there.
    WriteCopy("itemPatterns_v0", "");
    TestSupport::LogCapture quiet;
    EXPECT_EQ(Marker(LevelPatternFiles::ReadPatternFile("itemPatterns_v0"), "itemPatterns_v0"), 3.0f);
    // Unlike the broken copies above, an empty one is passed over without a message.
    EXPECT_EQ(quiet.Count(), 0u) << quiet.All();
}

TEST_F(LevelPatternFilesTest, ACopyThatWouldLayABareTrackFallsBackFileByFile)
{
    TestSupport::TempDataRoot data;
    data.AddResource("Levels/itemPatterns_v0", PatternFile("itemPatterns_v0", 2, 3).dump());
    data.AddResource("Levels/itemPatterns_v1", PatternFile("itemPatterns_v1", 2, 4).dump());
    // Well-formed JSON in the pattern layout, yet nothing on the track: no
    // slot holds anything, and the one slot that does is not a number.
    Json empty = PatternFile("itemPatterns_v0", 2, 0);
    Json text = PatternFile("itemPatterns_v1", 2, 0);
    text["itemPatterns_v1"]["items"]["1"]["RightSlot"][1]["i"] = "4";
    WriteCopy("itemPatterns_v0", empty.dump());
    WriteCopy("itemPatterns_v1", text.dump());

    TestSupport::LogCapture log;
    LevelPatternFiles files;
    // Parse succeeds although the copy is refused, because the resource stands in for it.
    ASSERT_TRUE(files.Parse("itemPatterns_v0"));
    ASSERT_TRUE(files.Parse("itemPatterns_v1"));
    // The slot's "i" arrives as x of the record. The different markers, 3 and 4, prove that each
    // file fell back to its own resource.
    EXPECT_EQ(files.LoadLevels("itemPatterns_v0")->ItemPatternList[0].LeftItemSlot[0].x, 3.0f);
    EXPECT_EQ(files.LoadLevels("itemPatterns_v1")->ItemPatternList[0].LeftItemSlot[0].x, 4.0f);
    EXPECT_TRUE(log.Contains("Levels/itemPatterns_v0 is not a pattern file")) << log.All();
    EXPECT_TRUE(log.Contains("Levels/itemPatterns_v1 is not a pattern file")) << log.All();
}

TEST_F(LevelPatternFilesTest, NothingWhenNoSourceHasTheLayout)
{
    TestSupport::TempDataRoot data;
    // The member has the right name but holds neither items nor floors, so the resource is refused
    // just as a copy would be.
    data.AddResource("Levels/itemPatterns_v0", R"({"itemPatterns_v0": {}})");
    TestSupport::LogCapture log;
    EXPECT_FALSE(LevelPatternFiles::ReadPatternFile("itemPatterns_v0"));
    EXPECT_FALSE(LevelPatternFiles::ReadPatternFile("itemPatterns_v7"));
    EXPECT_TRUE(log.Contains("no pattern file Levels/itemPatterns_v7")) << log.All();

    LevelPatternFiles files;
    EXPECT_FALSE(files.Parse("itemPatterns_v0"));
    // Loading a file whose Parse failed gives an empty result and a log message.
    EXPECT_FALSE(files.LoadLevels("itemPatterns_v0"));
    EXPECT_TRUE(log.Contains("was not loaded")) << log.All();
}

TEST_F(LevelPatternFilesTest, ValidateNamesWhatIsWrong)
{
    const std::string name = "tutorial_v0";
    const struct {
        const char* what;
        // Receives the body under the file's name rather than the whole document, so each case
        // edits "items" and "floors" directly.
        std::function<void(Json&)> spoil;
    } cases[] = {
        {"a gap in the item keys",
         [](Json& b) {
             // Moves pattern 1 to key "2", leaving the keys "0" and "2".
             b["items"]["2"] = b["items"]["1"];
             b["items"].erase("1");
         }},
        {"no item pattern", [](Json& b) { b["items"] = Json::object(); }},
        {"no floor group", [](Json& b) { b["floors"] = Json::object(); }},
        {"a pattern that is a number", [](Json& b) { b["items"]["1"] = 4; }},
        {"a missing column", [](Json& b) { b["items"]["0"].erase("RightSlot"); }},
        {"a column shorter than the left",
         [](Json& b) { b["items"]["0"]["MiddleSlot"] = Json::array({Json::object()}); }},
        {"more than 70 slots", [](Json& b) {
             Json& left = b["items"]["0"]["LeftSlot"];
             left = Json::array();
             for (int k = 0; k < 71; ++k) {
                 left.push_back(Json::object());
             }
         }},
        {"a slot that is not an object", [](Json& b) { b["items"]["0"]["LeftSlot"][1] = 2; }},
        {"ShouldInclude as text", [](Json& b) { b["items"]["0"]["ShouldInclude"] = "true"; }},
        {"floor slots as numbers", [](Json& b) { b["floors"]["0"]["FloorSlots"] = Json::array({1, 2}); }},
        {"eight floor slots", [](Json& b) { b["floors"]["0"]["FloorSlots"].push_back("1"); }},
        {"no floor slots", [](Json& b) { b["floors"]["0"].erase("FloorSlots"); }},
        {"a slot value as text", [](Json& b) { b["items"]["1"]["MiddleSlot"][1]["i"] = "3"; }},
        {"a height no float holds", [](Json& b) { b["items"]["0"]["LeftSlot"][0]["ht"] = 1e300; }},
        {"no item in any slot",
         [](Json& b) {
             // The marker is the only item in each pattern, so it has to be cleared in both to
             // leave the file without any.
             for (auto& [key, pattern] : b["items"].items()) {
                 pattern["LeftSlot"][0]["i"] = 0;
             }
         }},
        {"no floor piece in any group",
         [](Json& b) { b["floors"]["0"]["FloorSlots"] = {"0", "0", "0", "0", "0", "0", "0"}; }},
    };
    // An empty string means valid. The untouched document has to pass first, or the refusals below
    // would prove nothing about the spoiled part.
    EXPECT_EQ(LevelPatternFiles::Validate(PatternFile(name), name), "");
    for (const auto& c : cases) {
        // Built anew for each case so that one case's damage does not carry over into the next.
        Json doc = PatternFile(name);
        c.spoil(doc[name]);
        EXPECT_NE(LevelPatternFiles::Validate(doc, name), "") << c.what;
    }
    // Longer columns than the left one and a missing "ShouldInclude" are the format's own.
    Json doc = PatternFile(name);
    doc[name]["items"]["0"]["RightSlot"].push_back(Json::object());
    doc[name]["items"]["1"].erase("ShouldInclude");
    EXPECT_EQ(LevelPatternFiles::Validate(doc, name), "");
}

TEST_F(LevelPatternFilesTest, FilesAreCountedUpToTheFirstMissingNumber)
{
    TestSupport::TempDataRoot data;
    data.AddResource("Levels/tutorial_v0", PatternFile("tutorial_v0").dump());
    data.AddResource("Levels/itemPatterns_v0", PatternFile("itemPatterns_v0").dump());
    data.AddResource("Levels/itemPatterns_v1", PatternFile("itemPatterns_v1").dump());
    data.AddResource("Levels/itemPatterns_v3", PatternFile("itemPatterns_v3").dump());
    // The tutorial, v0 and v1 make 3. Counting stops at the missing v2, so v3 is neither counted
    // nor loaded.
    EXPECT_EQ(LevelPatternFiles::CountLevelResources(), 3);

    LevelPatternFiles files;
    files.LoadAll();
    EXPECT_EQ(files.levels, 3);
    EXPECT_TRUE(files.Has("tutorial_v0"));
    EXPECT_TRUE(files.Has("itemPatterns_v1"));
    EXPECT_FALSE(files.Has("itemPatterns_v3"));
    const auto patterns = files.LoadLevels("itemPatterns_v1");
    ASSERT_TRUE(patterns);
    EXPECT_EQ(patterns->ItemPatternList.size(), 2u);
    EXPECT_EQ(patterns->ItemPatternList[1].patternIndex, 1);
    EXPECT_EQ(patterns->ItemPatternList[1].LeftItemSlot[0].x, 3.0f);
    // The text pieces come out as integers, with the 0 kept in its place.
    EXPECT_EQ(patterns->FloorPatternList[0].FloorSlot, (std::array<int, 7>{1, 2, 1, 0, 1, 1, 3}));
}

TEST_F(LevelPatternFilesTest, EveryLoadGivesTheRecordsAsTheFileHasThem)
{
    TestSupport::TempDataRoot data;
    Json doc = PatternFile("itemPatterns_v0", 2, 3);
    for (auto column : {"LeftSlot", "MiddleSlot"}) {
        for (int s = 0; s < 2; ++s) {
            // Overwrites the marker in pattern 1 too, giving two pickups in each of two columns,
            // four in all; pattern 0 keeps its marker of 3.
            doc["itemPatterns_v0"]["items"]["1"][column][s]["i"] = ItemPattern::kPickupValue;
        }
    }
    data.AddResource("Levels/itemPatterns_v0", doc.dump());
    LevelPatternFiles files;
    ASSERT_TRUE(files.Parse("itemPatterns_v0"));

    auto first = files.LoadLevels("itemPatterns_v0");
    ASSERT_TRUE(first);
    // Taken as a copy, so the shuffling below cannot alter the order it is compared with.
    const std::vector<Engine::Vector4> fileOrder = first->ItemPatternList[1].PickupList;
    ASSERT_EQ(fileOrder.size(), 4u);
    // x is the column, -1 for left and 0 for middle, and z is the slot index. The list therefore
    // starts at left slot 0 and ends at middle slot 1.
    EXPECT_EQ(fileOrder.front(), (Engine::Vector4{-1.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(fileOrder.back(), (Engine::Vector4{0.0f, 0.0f, 1.0f, 0.0f}));
    // A run shuffles its records' extras and may be given other values...
    for (int i = 0; i < 8; ++i) {
        first->ItemPatternList[1].GetRandomPositionForPickup();
    }
    first->ItemPatternList[0].LeftItemSlot[0].x = 99.0f;

    // ...the next run's load still starts from the file.
    const auto second = files.LoadLevels("itemPatterns_v0");
    ASSERT_TRUE(second);
    // The shuffle and the 99 went into the first result only; the parsed contents and later
    // results do not share its records.
    EXPECT_EQ(second->ItemPatternList[1].PickupList, fileOrder);
    EXPECT_EQ(second->ItemPatternList[0].LeftItemSlot[0].x, 3.0f);
    EXPECT_EQ(second->ItemPatternList[1].patternIndex, 1);

    // Parsing the file again (a new copy arrived) is what the next load reads.
    WriteCopy("itemPatterns_v0", PatternFile("itemPatterns_v0", 1, 8).dump());
    // The copy now wins over the resource, and its contents replace the earlier ones: one pattern
    // with marker 8 instead of two patterns.
    ASSERT_TRUE(files.Parse("itemPatterns_v0"));
    const auto third = files.LoadLevels("itemPatterns_v0");
    ASSERT_TRUE(third);
    ASSERT_EQ(third->ItemPatternList.size(), 1u);
    EXPECT_EQ(third->ItemPatternList[0].LeftItemSlot[0].x, 8.0f);
}
