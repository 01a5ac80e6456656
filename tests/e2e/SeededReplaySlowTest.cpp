// A seeded launch replays exactly: two fresh homes, the same --seed and the
// same swipes give the same session report, field for field, on a level run
// and an endless run alike. The only field left out is the save's
// installed_date: it is the wall-clock second the fresh save was made, which
// two launches never share. Each launch runs for about fifty seconds, through
// bumps, catches, result screens and the fresh tracks of the runs after.

#include "e2e/support/GameDriver.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// "0.4 R 1.8 U ..." as an input script: a time, then the swipe's first letter.
std::string Swipes(std::string_view compact)
{
    std::istringstream in{std::string(compact)};
    std::string script;
    std::string time;
    char direction = 0;
    while (in >> time >> direction) {
        const char* name = direction == 'L' ? "left" : direction == 'R' ? "right" : direction == 'U' ? "up" : "down";
        script += time + " swipe " + name + "\n";
    }
    return script;
}

// The same swipes over and over, one every `every` seconds, up to `until`.
std::string Cycle(std::string_view letters, float every, float until)
{
    std::string compact;
    int i = 0;
    for (float t = 0.4f; t < until; t += every, ++i) {
        char time[16];
        std::snprintf(time, sizeof time, "%.2f ", static_cast<double>(t));
        compact += time;
        compact += letters[static_cast<std::size_t>(i) % letters.size()];
        compact += ' ';
    }
    return Swipes(compact);
}

struct Replay {
    const char* name;
    const char* environment;  // KODRAN_ENV for the launch, or null
    std::vector<std::string> flags;
    std::string script;
};

const int kFrames = 3000;

// Each run ends at its catch with no offer, so a launch goes on through the
// result screen into further runs. On seed 5 the street's first run is
// caught at 349 m and the second meets a train's side; the endless runs
// collect coins and are caught three times, the last after two bumps.
const std::vector<Replay>& Replays()
{
    static const std::vector<Replay> replays = {
        {"street-level", "OutsideEnv", {"--no-revive"},
         Swipes("0.4 R 1.8 R 2.9 U 4.1 U 4.9 L 6.6 R 7.5 R 8.4 D 9.7 U 10.9 D 12.5 R 13.9 U 15.1 L 16.5 L 17.4 U "
                "18.1 L 19.7 L 21.0 D 22.7 R 24.1 R 25.3 U 26.5 R 28.1 L 28.9 R 29.8 D 31.0 D 32.6 R 33.9 R 35.2 U "
                "36.6 U 37.5 L 39.0 L 40.6 U 42.1 R 43.5 L 45.3 U 46.6 D 48.0 D 49.6 U")},
        {"endless", nullptr, {"--endless", "--no-revive"}, Cycle("LURRDL", 1.1f, 50.0f)},
    };
    return replays;
}

using TestSupport::ScopedEnvironment;

GameReport Launch(const Replay& replay, int attempt)
{
    const ScopedEnvironment environment("KODRAN_ENV", replay.environment);
    const e2e::GameSession session =
        e2e::PlayGame({.home = e2e::FreshHome(std::string("seeded-") + replay.name + "-" + std::to_string(attempt)),
                       .frames = kFrames,
                       .seed = 5,
                       .input = replay.script,
                       .extra = replay.flags});
    EXPECT_TRUE(session.exitedCleanly()) << session.log;
    EXPECT_TRUE(session.report) << session.reportError;
    return session.report.value_or(GameReport{});
}

}  // namespace

TEST(SeededReplaySlowTest, TheSameSeedAndInputReplayTheSameSession)
{
    for (const Replay& replay : Replays()) {
        SCOPED_TRACE(replay.name);
        GameReport first = Launch(replay, 1);
        GameReport second = Launch(replay, 2);

        // A replay that met nothing would prove nothing: it must have ended
        // a run, started another on a fresh track, and hit or collected.
        ASSERT_TRUE(first.stats && first.run && first.runs) << first.ToJson().dump();
        EXPECT_GE(first.runs->ended, 1);
        EXPECT_GE(first.runs->started, 2);
        EXPECT_GT(first.stats->stumblesInRun + first.stats->bumpTrainsInRun + first.run->coins + first.runs->lastCoins,
                  0.0f);

        ASSERT_TRUE(first.save.installedDate && second.save.installedDate);
        first.save.installedDate.reset();
        second.save.installedDate.reset();
        EXPECT_EQ(first.ToJson().dump(1), second.ToJson().dump(1));
    }
}
