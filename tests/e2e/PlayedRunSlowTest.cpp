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

TEST(PlayedRunSlowTest, AScriptedRunJumpsChangesLaneRollsBumpsATrainsSideAndEndsInACatch)
{
    // With seed 5 a train stands in the middle lane from z 65 to 85: the
    // swipe right at 5 s meets its side while the hero runs alongside in
    // the left lane, and the bump throws the hero back there. The left lane
    // then runs into the front of the next train, at z 195.
    const Engine::Json out =
        Play("swipes", 1150, "0.3 key Up\n1.8 swipe left\n4.1 swipe down\n5.0 swipe right\n");
    ASSERT_TRUE(out["stats"].is_object());
    EXPECT_EQ(out["stats"]["jumps_in_run"].get<int>(), 1);
    EXPECT_EQ(out["stats"]["lane_change"].get<int>(), 2);
    EXPECT_EQ(out["stats"]["rolls_in_run"].get<int>(), 1);
    EXPECT_EQ(out["stats"]["stumbles_in_run"].get<int>(), 1);
    EXPECT_EQ(out["stats"]["bump_trains_in_run"].get<int>(), 1);
    // The bump did not end the run: it went on well past the train.
    EXPECT_GT(out["stats"]["run_end_time"].get<float>(), 6.0f);
    ASSERT_TRUE(out["player"].is_object());
    EXPECT_EQ(out["player"]["lane"].get<int>(), -1);
    EXPECT_GT(out["player"]["z"].get<float>(), 150.0f);
    EXPECT_FALSE(out["player"]["running"].get<bool>());
    ASSERT_TRUE(out["run"].is_object());
    EXPECT_EQ(out["run"]["result"].get<int>(), 3);  // caught
    EXPECT_GT(out["run"]["distance"].get<float>(), 0.0f);
    EXPECT_GT(out["run"]["coins"].get<float>(), 0.0f);
    // Still the first run: the next one has not started yet.
    EXPECT_EQ(out["runs"]["started"].get<int>(), 1);
    EXPECT_EQ(out["runs"]["ended"].get<int>(), 1);
}

TEST(PlayedRunSlowTest, AHeroThatNeverSwervesIsCaughtAndTheNextRunStarts)
{
    const Engine::Json out = Play("caught", 900, "# no input: straight into the first obstacle\n");
    ASSERT_TRUE(out["runs"].is_object());
    EXPECT_GE(out["runs"]["ended"].get<int>(), 1);
    EXPECT_GE(out["runs"]["started"].get<int>(), 2);
    EXPECT_GT(out["runs"]["last_distance"].get<float>(), 0.0f);
}

TEST(PlayedRunSlowTest, ALaneChangeKeepsTheHeroOnTheGroundAndRunningDownTheTrack)
{
    // Three seconds into the run, well after the change to the left lane.
    const Engine::Json out = Play("lane", 380, "1.4 swipe left\n");
    ASSERT_TRUE(out["player"].is_object());
    EXPECT_EQ(out["player"]["lane"].get<int>(), -1);
    EXPECT_NEAR(out["player"]["x"].get<float>(), -4.0f, 0.01f);
    EXPECT_LT(out["player"]["y"].get<float>(), 0.1f);
    EXPECT_GT(out["player"]["z"].get<float>(), 40.0f);
}
