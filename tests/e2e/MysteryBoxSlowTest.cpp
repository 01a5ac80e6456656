// A held mystery box at the end of an endless run, in the real game: the
// popup opens, its taps open the box and lead on, and the save holds one box
// fewer and the reward once.

#include "e2e/SaveFiles.h"
#include "e2e/support/GameDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

}  // namespace

TEST(MysteryBoxSlowTest, ARunsEndOpensAHeldBoxAndGrantsItsRewardOnce)
{
    const fs::path home = e2e::FreshHome("mystery-box");
    ASSERT_TRUE(e2e::PlayGame({.home = home, .frames = 5, .stats = false}).exitedCleanly());
    const std::string id = e2e::DeviceId(home);
    e2e::SaveFile save = e2e::ReadSave(e2e::SavePath(home), id);
    ASSERT_TRUE(save.good()) << save.why;
    save.doc["mysterybox"] = 1;
    ASSERT_TRUE(e2e::WriteSignedSave(e2e::SavePath(home), save.doc, id));

    // The hero, never swerving, is caught about 5.4 s into the run; the
    // popup follows. Its continue button sits at (270, 206) from the bottom
    // left at 540x960: the first tap opens the lid, the second (after the
    // count) leads out to the result, no box being left.
    const e2e::GameSession session =
        e2e::PlayGame({.home = home,
                       .frames = 1100,
                       .input = "@480 click 270 206\n@720 click 270 206\n",
                       .extra = {"--width", "540", "--height", "960", "--endless", "--no-revive", "--hold-result"}});
    ASSERT_TRUE(session.exitedCleanly()) << session.log;
    ASSERT_TRUE(session.report) << session.reportError;

    const e2e::SaveFile after = e2e::ReadSave(e2e::SavePath(home), id);
    ASSERT_TRUE(after.good()) << after.why;
    EXPECT_EQ(e2e::Counter(after.doc, "mysterybox"), 0);
    // One draw, so one reward, whatever the draw gave.
    EXPECT_EQ(e2e::Counter(after.doc, "SPIN_mission_COUNT"), 1);
    EXPECT_EQ(e2e::Counter(after.doc, "mysterybox_opened"), 1);
    ASSERT_TRUE(session.report->resultScreen);
    EXPECT_TRUE(session.report->resultScreen->showing) << "the last continue leads to the result";
}
