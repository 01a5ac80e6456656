// The session report: its JSON form is what outside readers parse, so the
// names stay fixed; reading it back gives the same report, and a broken file
// says which field broke it.

#include "game/GameReport.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using Engine::Json;
using Result = GameAttribute::Result;

// Builds a report with all the sections that are written as null when absent filled in; progress
// and level stay unset, and the tests that need them add them. The aggregates are filled by
// position, so a member added or moved in a GameReport struct shifts the values here.
GameReport FullReport()
{
    GameReport r;
    r.census = {{1, 310, 42}, {2, 312, 42}};
    r.player = GameReport::Player{-1, -4.0f, 0.5f, 151.25f, 9.5f, true, "IGC-002", "IGF-001", true};
    // The values all differ, so two counters swapped on writing show up against the expected JSON.
    r.stats = GameReport::Stats{1, 2, 3, 4, 5, 6, 7, 8.5f, 9.25f};
    r.run = GameReport::Run{120.5f, 33, false, Result::Caught};
    r.runs = GameReport::Runs{2, 1, 99.5f, 12, Result::Caught};
    // The steps are free-form JSON: the second has no time, and must come back just as it went in.
    r.interfaceSteps = std::vector<Json>{Json{{"e", "start_game"}, {"t", 3.0}}, Json{{"e", "game_over"}}};
    r.notice = "Progress cannot be saved";
    r.chaser = GameReport::Chaser{true, 150.0f, true, -1.5f};
    r.save.firstRun = false;
    // Far beyond a 32-bit integer, so the date has to stay 64 bits wide on the way out and back.
    r.save.installedDate = 638500000000000000;
    return r;
}

TEST(GameReportTest, TheJsonFormKeepsTheNamesReadersUseAndReadsBackAsTheSameReport)
{
    const GameReport report = FullReport();
    // Json compares numbers by value across integer and floating types, so 33.0 matches a coin
    // count of 33. The fractions used are exact in binary, so widening a float to a double does
    // not change them. Result::Caught is written as 3.
    const Json expected = Json::parse(R"({
        "census": [{"run": 1, "objects": 310, "subscriptions": 42},
                   {"run": 2, "objects": 312, "subscriptions": 42}],
        "player": {"lane": -1, "x": -4.0, "y": 0.5, "z": 151.25, "run_time": 9.5, "running": true, "outfit": "IGC-002",
                   "board": "IGF-001", "board_shown": true},
        "stats": {"jumps_in_run": 1, "lane_change": 2, "rolls_in_run": 3, "stumbles_in_run": 4,
                  "dodges_in_run": 5, "bump_trains_in_run": 6, "bump_signals_in_run": 7,
                  "run_time": 8.5, "run_end_time": 9.25},
        "run": {"distance": 120.5, "coins": 33.0, "playing": false, "result": 3},
        "runs": {"started": 2, "ended": 1, "last_distance": 99.5, "last_coins": 12.0, "last_result": 3},
        "interface": [{"e": "start_game", "t": 3.0}, {"e": "game_over"}],
        "notice": "Progress cannot be saved",
        "chaser": {"active": true, "z": 150.0, "moving": true, "offset": -1.5},
        "save": {"first_run": false, "installed_date": 638500000000000000}
    })");
    EXPECT_EQ(report.ToJson(), expected);

    // Through text, as a reader of the file gets it.
    const auto text = Engine::JsonIO::Parse(Engine::JsonIO::Dump(report.ToJson(), 2));
    ASSERT_TRUE(text) << text.error;
    const GameReportResult back = GameReport::FromJson(*text.value);
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(*back.value, report);
}

// Tells an absent owner from a broken file: a null section is valid and reads back as unset, while
// a missing key such as stats is an error, as the broken cases below show.
TEST(GameReportTest, SectionsWhoseOwnerIsNotAliveAreNullAndReadBackEmpty)
{
    const GameReport empty;
    const Json json = empty.ToJson();
    // The keys must be present with a null value, since json is const and looking up a key it
    // lacks is not allowed.
    for (const char* key : {"player", "stats", "run", "runs", "interface", "notice", "chaser"}) {
        EXPECT_TRUE(json[key].is_null()) << key;
    }
    // The census and the save section are never null as a whole: no runs gives an empty list, and
    // an unknown save gives an object whose two members are null.
    EXPECT_EQ(json["census"], Json::array());
    EXPECT_EQ(json["save"], (Json{{"first_run", nullptr}, {"installed_date", nullptr}}));
    const GameReportResult back = GameReport::FromJson(json);
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(*back.value, empty);
}

// One way to spoil a good report and the exact error it must give. The entries of kBroken are
// filled in this member order.
struct BrokenCase {
    const char* name;
    const char* pointer;  // the member to spoil, as a JSON pointer
    Json value;           // its new value; a discarded value removes it
    const char* error;
};

// GoogleTest finds this by argument type and prints the case's name on a failure instead of the
// raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class GameReportBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

// Each case starts from a fresh full report and spoils one place, so the error can come only from
// that place.
TEST_P(GameReportBrokenTest, ABrokenFieldIsAnErrorThatNamesIt)
{
    const BrokenCase& c = GetParam();
    Json json = FullReport().ToJson();
    const Json::json_pointer at(c.pointer);
    if (c.value.is_discarded()) {
        // Erasing needs the container and the key apart: /census/1/objects splits into /census/1
        // and objects, and /stats into the document's root and stats.
        json[at.parent_pointer()].erase(at.back());
    } else {
        json[at] = c.value;
    }
    const GameReportResult parsed = GameReport::FromJson(json);
    EXPECT_FALSE(parsed);
    EXPECT_EQ(parsed.error, c.error);
}

// The pointers and the error texts both count from 0, so census[1] is the entry of run 2. The
// value 4294967296 is 2 to the 32nd, which would turn into 0 if cut to 32 bits instead of being
// refused. A result of 7 is a whole number but no known result, so it gets the same range error.
const BrokenCase kBroken[] = {
    {"renamed_field", "/player/lane", Json(Json::value_t::discarded), "player.lane: missing"},
    {"missing_section", "/stats", Json(Json::value_t::discarded), "stats: missing"},
    {"section_of_wrong_kind", "/run", Json::array(), "run: not an object or null"},
    {"number_as_text", "/runs/started", "2", "runs.started: not a whole number in range"},
    {"fraction_for_a_count", "/stats/jumps_in_run", 1.5, "stats.jumps_in_run: not a whole number in range"},
    {"count_past_int", "/runs/ended", 4294967296LL, "runs.ended: not a whole number in range"},
    {"unknown_result", "/run/result", 7, "run.result: not a whole number in range"},
    {"null_position", "/player/z", nullptr, "player.z: not a number"},  // how a NaN is written
    {"census_entry_torn", "/census/1/objects", Json(Json::value_t::discarded), "census[1].objects: missing"},
    {"census_not_a_list", "/census", Json::object(), "census: not an array"},
    {"interface_of_wrong_kind", "/interface", "steps", "interface: not an array or null"},
    {"date_as_text", "/save/installed_date", "today", "save.installed_date: not a whole number in range"},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Fields, GameReportBrokenTest, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<BrokenCase>& param) { return param.param.name; });

TEST(GameReportTest, TheMissionProgressIsWrittenWhenKnownAndItsFaultsAreNamed)
{
    GameReport report = FullReport();
    // By position: multiplier, set number, set id, mission, mystery boxes, then the completed
    // missions with their marks.
    report.progress = GameReport::Progress{3, 3, "MS-002", "M-004", 1, {{"MIS1", "c"}, {"M-001", "s"}}};
    const Json json = report.ToJson();
    EXPECT_EQ(json["progress"], Json::parse(R"({"multiplier": 3, "set_number": 3, "set_id": "MS-002",
        "mission": "M-004", "mystery_boxes": 1, "completed": {"M-001": "s", "MIS1": "c"}})"));
    const GameReportResult back = GameReport::FromJson(json);
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(*back.value, report);

    // A report of a game without missions reads back without the section.
    EXPECT_FALSE(FullReport().ToJson().contains("progress"));
    EXPECT_EQ(GameReport::FromJson(FullReport().ToJson()).value->progress, std::nullopt);

    struct Case {
        const char* pointer;
        Json value;
        const char* error;
    };
    // An error inside the completed map names the entry's own key, as in progress.completed.MIS1.
    const Case cases[] = {
        {"/progress/multiplier", "3", "progress.multiplier: not a whole number in range"},
        {"/progress/set_id", 2, "progress.set_id: not a text"},
        {"/progress/completed", Json::array(), "progress.completed: not an object"},
        {"/progress/completed/MIS1", true, "progress.completed.MIS1: not a text"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that an earlier fault cannot be the one reported.
        Json broken = json;
        broken[Json::json_pointer(c.pointer)] = c.value;
        const GameReportResult parsed = GameReport::FromJson(broken);
        EXPECT_FALSE(parsed) << c.pointer;
        EXPECT_EQ(parsed.error, c.error);
    }
}

// The level follows the same rule as the progress: the key is written only when the section is
// set. Once it is there its members are checked, so a null enemy is an error and does not mean an
// unknown one.
TEST(GameReportTest, TheLevelWithItsPlaceAndEnemyIsWrittenWhenKnownAndItsFaultsAreNamed)
{
    GameReport report = FullReport();
    report.level = GameReport::Level{3, "OutsideEnv", "OutsideEnv", {{"OutsideEnv", 7}}, "evader", "IGC-010"};
    const Json json = report.ToJson();
    EXPECT_EQ(json["level"], Json::parse(R"({"number": 3, "environment": "OutsideEnv",
        "pool_environment": "OutsideEnv", "floor_places": {"OutsideEnv": 7}, "enemy": "evader",
        "enemy_outfit": "IGC-010"})"));
    const GameReportResult back = GameReport::FromJson(json);
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(*back.value, report);
    EXPECT_FALSE(FullReport().ToJson().contains("level"));

    struct Case {
        const char* pointer;
        Json value;
        const char* error;
    };
    const Case cases[] = {
        {"/level/number", "3", "level.number: not a whole number in range"},
        {"/level/floor_places", Json::array(), "level.floor_places: not an object"},
        {"/level/floor_places/OutsideEnv", 7.5, "level.floor_places.OutsideEnv: not a whole number"},
        {"/level/enemy", nullptr, "level.enemy: not a text"},
    };
    for (const Case& c : cases) {
        Json broken = json;
        broken[Json::json_pointer(c.pointer)] = c.value;
        const GameReportResult parsed = GameReport::FromJson(broken);
        EXPECT_FALSE(parsed) << c.pointer;
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(GameReportTest, AFileThatIsNotJsonSaysWhichFile)
{
    // KODRAN_HOME has to be set when the tests run, as its value goes straight into the path.
    const auto path = std::filesystem::path(std::getenv("KODRAN_HOME")) / "torn-report.json";
    // The temporary stream is closed at the end of this statement, so the torn text is on disk
    // before FromFile opens it.
    std::ofstream(path) << "{\"census\": [";
    const GameReportResult parsed = GameReport::FromFile(path);
    EXPECT_FALSE(parsed);
    EXPECT_NE(parsed.error.find("torn-report.json"), std::string::npos) << parsed.error;
}

class GameReportGatherTest : public EngineFixture {};

// Gather fills a section from its owner only while that owner is alive: the run is unset before a
// GameAttribute exists and filled after one is created, while the sections of the other owners
// stay unset.
TEST_F(GameReportGatherTest, OnlyTheOwnersAliveFillTheirSections)
{
    RunCensus census;
    EXPECT_EQ(GameReport::Gather(census).run, std::nullopt);

    auto* record = Engine::GameObject::Create("Record")->AddComponent<GameAttribute>();
    Frames(1);
    // The values are set after the frame, so nothing the component does in that first frame can
    // overwrite them before Gather reads them.
    record->distance = 42.5f;
    record->coin = 7;
    record->GameResult = Result::Lose;
    const GameReport report = GameReport::Gather(census);
    ASSERT_TRUE(report.run);
    // isPlaying is taken from the record itself, so the test does not depend on its starting
    // value.
    EXPECT_EQ(*report.run, (GameReport::Run{42.5f, 7, record->isPlaying, Result::Lose}));
    EXPECT_EQ(report.player, std::nullopt);
    EXPECT_EQ(report.runs, std::nullopt);
    EXPECT_EQ(report.interfaceSteps, std::nullopt);
    EXPECT_EQ(report.chaser, std::nullopt);
    // The census passed in was never given a run, so its list stays empty although a GameAttribute
    // is alive.
    EXPECT_TRUE(report.census.empty());
}

}  // namespace
