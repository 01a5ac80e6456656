// Fifty runs in one session of the real game, headless: the hero never
// swerves, so each run ends at the first obstacle and the result replays
// itself. What the process holds at each run's start must not grow once the
// first run has filled the pools.

#include "e2e/GameProcess.h"
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

TEST(ConsecutiveRunsSlowTest, FiftyRunsLeaveTheLiveObjectsAndSubscriptionsFlat)
{
    constexpr int kRuns = 50;
    const auto home = e2e::FreshHome("fifty-runs");
    const auto input = home / "input.txt";
    const auto stats = home / "stats.json";
    std::ofstream(input) << "# no input: every run ends at the first obstacle\n";
    // About ten seconds a run, with room to spare.
    const int frames = kRuns * 660;
    ASSERT_EQ(e2e::RunGame({"--headless", "--frames", std::to_string(frames), "--seed", "5", "--home", home.string(),
                            "--input", input.string(), "--stats", stats.string()}),
              0);
    const auto parsed = Engine::JsonIO::ParseFile(stats.string());
    ASSERT_TRUE(parsed) << parsed.error;
    const Engine::Json& census = (*parsed.value)["census"];
    ASSERT_TRUE(census.is_array());
    ASSERT_GE(census.size(), static_cast<std::size_t>(kRuns));
    const int objects = census[1]["objects"].get<int>();
    const int subscriptions = census[1]["subscriptions"].get<int>();
    EXPECT_GT(objects, 0);
    for (std::size_t i = 1; i < census.size(); ++i) {
        SCOPED_TRACE(census[i]["run"].get<int>());
        EXPECT_EQ(census[i]["objects"].get<int>(), objects);
        EXPECT_EQ(census[i]["subscriptions"].get<int>(), subscriptions);
    }
}
