// A run played through the real game from a script of swipes, headless, with
// the track's draws seeded so the same track comes every time. The first
// mission opens with a 3 s cutscene; script times count from the run's start.

#include "e2e/GameProcess.h"
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

Engine::Json Play(const std::string& name, int frames, const std::string& script)
{
    const auto home = e2e::FreshHome(name);
    const auto input = home / "input.txt";
    const auto stats = home / "stats.json";
    std::ofstream(input) << script;
    EXPECT_EQ(e2e::RunGame({"--headless", "--frames", std::to_string(frames), "--seed", "5", "--home", home.string(),
                            "--input", input.string(), "--stats", stats.string()}),
              0);
    auto parsed = Engine::JsonIO::ParseFile(stats.string());
    EXPECT_TRUE(parsed) << parsed.error;
    return parsed.value.value_or(Engine::Json::object());
}

}  // namespace

TEST(PlayedRunSlowTest, AScriptedJumpLaneChangeAndRollAreRecordedAlongTheTrack)
{
    const Engine::Json out = Play("swipes", 440, "0.3 key Up\n1.4 swipe left\n2.6 swipe down\n");
    ASSERT_TRUE(out["player"].is_object());
    EXPECT_TRUE(out["player"]["running"].get<bool>());
    EXPECT_EQ(out["player"]["lane"].get<int>(), -1);
    EXPECT_GT(out["player"]["z"].get<float>(), 40.0f);
    ASSERT_TRUE(out["stats"].is_object());
    EXPECT_EQ(out["stats"]["jumps_in_run"].get<int>(), 1);
    EXPECT_EQ(out["stats"]["lane_change"].get<int>(), 1);
    EXPECT_EQ(out["stats"]["rolls_in_run"].get<int>(), 1);
    ASSERT_TRUE(out["run"].is_object());
    EXPECT_GT(out["run"]["distance"].get<float>(), 0.0f);
    EXPECT_GT(out["run"]["coins"].get<float>(), 0.0f);
}

TEST(PlayedRunSlowTest, AHeroThatNeverSwervesIsCaughtAndTheNextRunStarts)
{
    const Engine::Json out = Play("caught", 900, "# no input: straight into the first obstacle\n");
    ASSERT_TRUE(out["runs"].is_object());
    EXPECT_GE(out["runs"]["ended"].get<int>(), 1);
    EXPECT_GE(out["runs"]["started"].get<int>(), 2);
    EXPECT_GT(out["runs"]["last_distance"].get<float>(), 0.0f);
}
