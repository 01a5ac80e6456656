// Every level of the shipped content, played through the real game headless
// as a player would meet it: picked on the map (the launch's --level), its
// opening, then about twenty seconds of a run under a simple steering input,
// with a screenshot of the last frame. Each level must play in its own place
// with its own enemy, cover ground and pay coins. One case per level and
// window size, so they run side by side.

#include "e2e/support/GameDriver.h"
#include "platform/json/Json.h"
#include "run/chase/RunnerScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Engine::Json;

// A level as the content states it.
struct ShippedLevel {
    int number = 0;
    std::string mission;
    std::string environment;  // "HouseEnv" or "OutsideEnv"
    std::string enemy;        // "chaser" behind the hero, or "evader" ahead of him
    std::string enemyKind;    // the mission's enemy, "DOG" or another
    bool team = false;        // the chaser then wears the team's outfits
};

Json Config(const char* file, const char* list)
{
    const Engine::JsonResult parsed = Engine::JsonIO::ParseFile(fs::path(KODRAN_DATA_DIR) / "jsons" / file);
    if (!parsed || !parsed.value->contains(list) || !(*parsed.value)[list].is_array()) {
        return Json::array();
    }
    return (*parsed.value)[list];
}

std::vector<Json> BySort(const Json& list)
{
    std::vector<Json> out(list.begin(), list.end());
    std::stable_sort(out.begin(), out.end(),
                     [](const Json& a, const Json& b) { return a.value("sort", 0) < b.value("sort", 0); });
    return out;
}

// Level n is the n-th mission of the mission sets in their order, each
// set's missions in theirs; the mission's enemy record gives its place and
// chase kind.
std::vector<ShippedLevel> LevelsOfTheContent()
{
    std::map<std::string, Json> enemies;
    for (const Json& e : Config("me.json", "me")) {
        enemies[e.value("mi", "")] = e;
    }
    std::vector<ShippedLevel> levels;
    for (const Json& set : BySort(Config("luamission.json", "luamission"))) {
        for (const Json& mission : BySort(set.value("missions", Json::array()))) {
            ShippedLevel level;
            level.number = static_cast<int>(levels.size()) + 1;
            level.mission = mission.value("id", "");
            const Json& enemy = enemies[level.mission];
            level.environment = enemy.value("env", "") == "ext" ? "OutsideEnv" : "HouseEnv";
            level.enemy = enemy.value("ct", "") == "RUN" ? "evader" : "chaser";
            level.enemyKind = enemy.value("et", "");
            level.team = mission.contains("team") && mission["team"].is_array() && mission["team"].size() >= 2;
            levels.push_back(level);
        }
    }
    return levels;
}

struct WindowSize {
    int width;
    int height;
};

struct LevelCase {
    ShippedLevel level;
    WindowSize size;
};

void PrintTo(const LevelCase& c, std::ostream* os)
{
    *os << "level " << c.level.number << " (" << c.level.mission << ") at " << c.size.width << "x" << c.size.height;
}

std::vector<LevelCase> Cases()
{
    std::vector<LevelCase> cases;
    for (const ShippedLevel& level : LevelsOfTheContent()) {
        for (const WindowSize size : {WindowSize{540, 960}, WindowSize{720, 1280}, WindowSize{1080, 1920}}) {
            cases.push_back({level, size});
        }
    }
    return cases;
}

// From the run's start (after the opening): four seconds straight on, which
// takes the first coins ahead, then a lane change, jump or roll each second.
std::string SteeringInput()
{
    static constexpr const char* kMoves[] = {"swipe left",  "swipe up",   "swipe right", "swipe right",
                                             "swipe up",    "swipe left", "swipe down"};
    std::string script = "# a simple steering input\n";
    for (int k = 0; k < 18; ++k) {
        script += std::to_string(4 + k) + " " + kMoves[k % std::size(kMoves)] + "\n";
    }
    return script;
}

class EveryLevelSlowTest : public ::testing::TestWithParam<LevelCase> {};

}  // namespace

TEST_P(EveryLevelSlowTest, PlaysInItsOwnPlaceWithItsOwnEnemyAndPaysCoins)
{
    const ShippedLevel& level = GetParam().level;
    const WindowSize size = GetParam().size;
    const std::string name = "level-" + std::to_string(level.number) + "-" + std::to_string(size.width) + "x" +
                             std::to_string(size.height);
    const fs::path home = e2e::FreshHome(name);
    const fs::path shot = home / "last-frame.png";
    // The opening (three seconds on a level that has one) and about twenty
    // seconds of the run; a run that ends waits on its result.
    const e2e::GameSession session = e2e::PlayGame(
        {.home = home,
         .frames = 1500,
         .input = SteeringInput(),
         .extra = {"--level", std::to_string(level.number), "--no-revive", "--hold-result", "--width",
                   std::to_string(size.width), "--height", std::to_string(size.height), "--screenshot",
                   shot.string()}});
    ASSERT_TRUE(session.exitedCleanly()) << session.log;
    ASSERT_TRUE(session.report && session.report->progress && session.report->level && session.report->run)
        << session.reportError;
    const GameReport& report = *session.report;
    const std::string seen = report.ToJson()["level"].dump() + " " + report.ToJson()["run"].dump();

    EXPECT_EQ(report.progress->mission, level.mission);
    const GameReport::Level& played = *report.level;
    // A level won on the way hands on to the next one, if there is one.
    const bool won = report.progress->completed.count(level.mission) > 0;
    const int last = static_cast<int>(LevelsOfTheContent().size());
    EXPECT_EQ(played.number, won ? std::min(level.number + 1, last) : level.number) << seen;
    EXPECT_EQ(played.environment, level.environment) << seen;
    EXPECT_EQ(played.poolEnvironment, level.environment) << seen;
    const auto ownPieces = played.floorPlaces.find(level.environment);
    EXPECT_TRUE(ownPieces != played.floorPlaces.end() && ownPieces->second > 0) << seen;
    EXPECT_EQ(played.floorPlaces.size(), 1u) << "pieces of another place on the track: " << seen;
    EXPECT_EQ(played.enemy, level.enemy) << seen;
    if (!level.team) {
        EXPECT_EQ(played.enemyOutfit, level.enemyKind == "DOG" ? RunnerScript::kDogOutfit : RunnerScript::kDefaultOutfit)
            << seen;
    }
    // Every level lays the pattern files' coins, on either kind of mission.
    EXPECT_GT(report.run->distance, 0.0f) << seen;
    EXPECT_GT(report.run->coins, 0.0f) << seen;

    std::error_code ec;
    EXPECT_GT(fs::file_size(shot, ec), 0u) << "no screenshot of the last frame: " << ec.message();
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, EveryLevelSlowTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<LevelCase>& param) {
                             const LevelCase& c = param.param;
                             std::string n = std::to_string(c.level.number);
                             n.insert(0, 2 - std::min<std::size_t>(n.size(), 2), '0');
                             return "Level" + n + "_" + std::to_string(c.size.width) + "x" +
                                    std::to_string(c.size.height);
                         });

// The table above comes from the content: an unreadable file must not pass
// off as a game without levels.
TEST(ShippedLevelsTest, TheContentNamesEveryLevelsMissionPlaceAndEnemy)
{
    const std::vector<ShippedLevel> levels = LevelsOfTheContent();
    ASSERT_FALSE(levels.empty());
    for (const ShippedLevel& level : levels) {
        EXPECT_FALSE(level.mission.empty()) << "level " << level.number;
        EXPECT_FALSE(level.enemyKind.empty()) << "level " << level.number << " has no enemy record";
    }
}
