// The level missions through the real game, headless on the seeded track:
// a won level is recorded in the profile, and a set whose
// missions are all done is claimed by an endless run, which raises the score
// multiplier. Read from the session report's mission progress.

#include "e2e/SaveFiles.h"
#include "e2e/support/GameDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

}  // namespace

TEST(MissionSetSlowTest, AWonLevelIsRecordedAndALevelRunClaimsNoSet)
{
    const fs::path home = e2e::FreshHome("level-won");
    // The first run's 40 coins become 5: the coins of the middle lane bring
    // them with no input.
    const fs::path data = e2e::ResourcesWithGoals(home, {{"40", "5"}});
    const e2e::GameSession session = e2e::PlayGame(
        {.home = home, .frames = 1300, .input = "# no input\n", .extra = {"--data", data.string(), "--no-revive"}});
    ASSERT_TRUE(session.exitedCleanly()) << session.log;
    ASSERT_TRUE(session.report) << session.reportError;
    const GameReport& out = *session.report;
    ASSERT_TRUE(out.progress) << out.ToJson().dump();
    const GameReport::Progress& progress = *out.progress;

    EXPECT_EQ(progress.completed.count("MIS1"), 1u) << out.ToJson()["progress"].dump();
    EXPECT_EQ(progress.completed.count("MIS1") ? progress.completed.at("MIS1") : "", "c");
    EXPECT_EQ(progress.completed.count("M-001"), 0u) << "the next level is not played yet";
    EXPECT_EQ(progress.mission, "MIS1");
    // Levels are the map's: only an endless run claims a set.
    EXPECT_EQ(progress.multiplier, 1);
    EXPECT_EQ(progress.setNumber, 1);
    EXPECT_EQ(progress.setId, "MS-000");
}

TEST(MissionSetSlowTest, AnEndlessRunThatCompletesTheSetClaimsItAndRaisesTheMultiplier)
{
    const fs::path home = e2e::FreshHome("set-claimed");
    const fs::path data = e2e::ResourcesWithGoals(home, {{"40", "5"}});
    const e2e::GameSession session = e2e::PlayGame({.home = home,
                                                    .frames = 1300,
                                                    .input = "# no input\n",
                                                    .extra = {"--data", data.string(), "--endless", "--no-revive"}});
    ASSERT_TRUE(session.exitedCleanly()) << session.log;
    ASSERT_TRUE(session.report) << session.reportError;
    const GameReport& out = *session.report;
    ASSERT_TRUE(out.progress) << out.ToJson().dump();
    const GameReport::Progress& progress = *out.progress;
    // The tutorial's set holds only the first run: done, it is claimed at once.
    EXPECT_EQ(progress.completed.count("MIS1"), 1u);
    EXPECT_EQ(progress.multiplier, 2);
    EXPECT_EQ(progress.setNumber, 2);
    EXPECT_EQ(progress.setId, "MS-001");
    // The box that claims give from multiplier 30 on is the mission manager's
    // tests' business: an endless run may pick boxes up on the track.
}

TEST(MissionSetSlowTest, AnEndlessLaunchPlaysThroughTheSetRunAfterRunAndClaimsItWithItsLastMission)
{
    const fs::path home = e2e::FreshHome("set-played-through");
    // Goals a run that ends at its first obstacles reaches: 5 coins, 50 m,
    // one jump.
    const fs::path data = e2e::ResourcesWithGoals(home, {{"40", "5"}, {"60", "5"}, {"400", "50"}, {"20", "1"}});
    // A run that does its mission ends on the box it won: a click every half
    // second on the box's continue button (270, 206 from the bottom left at
    // 540x960) opens it and leads on to the next run; a jump every two.
    std::string input;
    for (int frame = 300; frame < 7200; frame += 30) {
        input += "@" + std::to_string(frame) + " click 270 206\n";
        if (frame % 120 == 60) {
            input += "@" + std::to_string(frame + 15) + " swipe up\n";
        }
    }
    // The launch stops on the next set's first run, before its mission is done.
    const e2e::GameSession session =
        e2e::PlayGame({.home = home,
                       .frames = 6900,
                       .input = input,
                       .extra = {"--data", data.string(), "--endless", "--no-revive", "--width", "540", "--height", "960"}});
    ASSERT_TRUE(session.exitedCleanly()) << session.log;
    ASSERT_TRUE(session.report) << session.reportError;
    const GameReport& out = *session.report;
    ASSERT_TRUE(out.progress) << out.ToJson().dump();
    const GameReport::Progress& progress = *out.progress;
    // The tutorial's set, then the three missions of the next: a run after a
    // done mission plays the set's next one, not the done one again.
    for (const char* id : {"MIS1", "M-001", "M-002", "M-003"}) {
        EXPECT_EQ(progress.completed.count(id), 1u) << id << " " << out.ToJson()["progress"].dump();
    }
    EXPECT_EQ(progress.setNumber, 3);
    EXPECT_EQ(progress.multiplier, 3);
    EXPECT_EQ(progress.setId, "MS-002");
    // The next set is played the same way, from its first mission on: the
    // one under way is not done, and those before it in the set are.
    const std::vector<std::string> nextSet{"M-004", "M-005", "M-006"};
    const auto current = std::find(nextSet.begin(), nextSet.end(), progress.mission);
    ASSERT_NE(current, nextSet.end()) << progress.mission;
    EXPECT_EQ(progress.completed.count(*current), 0u) << *current;
    for (auto done = nextSet.begin(); done != current; ++done) {
        EXPECT_EQ(progress.completed.count(*done), 1u) << *done;
    }
    // Two claims, no replays: the count the profile keeps of both.
    const e2e::SaveFile save = e2e::ReadSave(e2e::SavePath(home), e2e::DeviceId(home));
    ASSERT_TRUE(save.good()) << save.why;
    EXPECT_EQ(e2e::Counter(save.doc, "missions_completed_count"), 2);
}
