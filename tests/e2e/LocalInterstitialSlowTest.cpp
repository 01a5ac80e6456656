// The result screen's local interstitial through the real game headless at a
// phone's size: on the seeded track the hero, never swerving and offered no
// revive, is caught at the first train and the result screen comes up.
// With two game overs counted before this one the display rule ("inter_disp"
// 3) lets a popup come up; with none it refuses. The draw under seed 5 gives
// a cross-promotion card, whose screenshot is kept.

#include "e2e/SaveFiles.h"
#include "e2e/support/GameDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Past the catch at about 8.7 s, the result screen at about 13.6 s and two
// seconds of the card.
constexpr int kFrames = 1000;

fs::path HomeWithGameOvers(const std::string& name, int gameOvers)
{
    const fs::path home = e2e::FreshHome(name);
    EXPECT_TRUE(e2e::PlayGame({.home = home, .frames = 5, .stats = false}).exitedCleanly());
    const std::string id = e2e::DeviceId(home);
    e2e::SaveFile save = e2e::ReadSave(e2e::SavePath(home), id);
    EXPECT_TRUE(save.good()) << save.why;
    save.doc["inter_chck"] = gameOvers;
    save.doc["shw_tutorial"] = 0;
    EXPECT_TRUE(e2e::WriteSignedSave(e2e::SavePath(home), save.doc, id));
    return home;
}

struct Case {
    const char* name;
    int gameOversBefore;
    bool shown;
};

class LocalInterstitialSlowTest : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(LocalInterstitialSlowTest, TheResultScreenShowsALocalInterstitialOnlyWhenTheRuleAllows)
{
    const Case& c = GetParam();
    const fs::path home = HomeWithGameOvers(std::string("local-inter-") + c.name, c.gameOversBefore);
    const fs::path shot = home / "shot.png";
    const e2e::GameSession session = e2e::PlayGame(
        {.home = home,
         .frames = kFrames,
         .input = "# no input: caught at the first train\n",
         .extra = {"--width", "540", "--height", "960", "--no-revive", "--hold-result", "--screenshot", shot.string()}});
    ASSERT_TRUE(session.exitedCleanly()) << session.log;
    ASSERT_TRUE(session.report) << session.reportError;
    ASSERT_TRUE(session.report->resultScreen);
    EXPECT_TRUE(session.report->resultScreen->showing);
    const bool shown = session.log.find("[LocalInterstitial] showing") != std::string::npos;
    EXPECT_EQ(shown, c.shown) << session.log;
    if (c.shown) {
        EXPECT_NE(session.log.find("[LocalInterstitial] showing Dalmi"), std::string::npos) << "see " << shot;
        // Kept for a look: the card over the result screen.
        std::error_code ec;
        fs::copy_file(shot, fs::temp_directory_path() / "kodran-local-interstitial-card.png",
                      fs::copy_options::overwrite_existing, ec);
    }
}

INSTANTIATE_TEST_SUITE_P(EachCount, LocalInterstitialSlowTest,
                         ::testing::Values(Case{"Allowed", 2, true}, Case{"Refused", 0, false}),
                         [](const ::testing::TestParamInfo<Case>& c) { return std::string(c.param.name); });
