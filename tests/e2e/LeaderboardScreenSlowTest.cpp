// Two players run against the companion server; then one of them opens the
// leaderboard from the home screen and sees both on the weekly board, their
// own row (found by their id) highlighted. Real processes on the loopback,
// the viewer's window at a phone's size with a screenshot of the screen.

#include "e2e/SaveFiles.h"
#include "e2e/support/GameDriver.h"
#include "e2e/support/ShotPixels.h"
#include "gameserver/support/ServerProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr const char* kSalt = "e2e-salt-7d2b11";

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Pictures outlive the test's home: in $KODRAN_SCREENSHOT's folder when it
// names one, else in the temporary folder, as leaderboard-<what>.png.
void Keep(const fs::path& shot, const std::string& what)
{
    const char* named = std::getenv("KODRAN_SCREENSHOT");
    const fs::path folder = named && fs::is_directory(named) ? fs::path(named) : fs::temp_directory_path();
    std::error_code ec;
    fs::copy_file(shot, folder / ("leaderboard-" + what + ".png"), fs::copy_options::overwrite_existing, ec);
}

class LeaderboardScreenSlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = e2e::FreshHome("leaderboard-screen");
        ASSERT_TRUE(server.Start(home, home / "server.db", kSalt)) << ReadAll(home / "server.log");
        url = "http://127.0.0.1:" + std::to_string(server.port());
        ::setenv("KODRAN_SERVER_SALT", kSalt, 1);
    }
    void TearDown() override { ::unsetenv("KODRAN_SERVER_SALT"); }

    // A first launch that registers and plays one run to its end.
    void PlayOneRun(const fs::path& player)
    {
        fs::create_directories(player);
        const e2e::GameSession session = e2e::PlayGame(
            {.home = player, .frames = 1300 + e2e::kAutoplayLeadFrames, .extra = {"--server", url, "--no-revive"}});
        ASSERT_TRUE(session.exitedCleanly()) << session.log;
        ASSERT_TRUE(session.report && session.report->runs) << session.reportError;
        ASSERT_GE(session.report->runs->ended, 1);
    }

    fs::path home;
    gameserver_test::ServerProcess server;
    std::string url;
};

// Window pixels from the top left of a 540 x 960 window, measured on its
// screenshots: the home's RANKS button, then the leaderboard's tabs.
constexpr const char* kOpenLeaderboard = "clock launch\n5 tap 436 613\n";
constexpr const char* kAllTimeTab = "6 tap 270 387\n";
constexpr const char* kFriendsTab = "6 tap 429 387\n";

std::size_t Occurrences(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

bool Highlight(Engine::Color32 c)
{
    return std::abs(c.r - 0xAA) < 12 && std::abs(c.g - 0xE8) < 12 && std::abs(c.b - 0x14) < 12;
}

TEST_F(LeaderboardScreenSlowTest, OnePlayersBoardsShowBothRunsWithTheOwnRowHighlighted)
{
    const fs::path first = home / "first";
    const fs::path second = home / "second";
    PlayOneRun(first);
    PlayOneRun(second);

    // The viewer has done the tutorial, so the home shows its side buttons.
    const std::string id = e2e::DeviceId(second);
    e2e::SaveFile save = e2e::ReadSave(e2e::SavePath(second), id);
    ASSERT_TRUE(save.good()) << save.why;
    save.doc["shw_tutorial"] = 0;
    save.doc["has_done_tutorial"] = 1;
    ASSERT_TRUE(e2e::WriteSignedSave(e2e::SavePath(second), save.doc, id));

    struct View {
        std::string what;
        std::string taps;
        std::size_t pages;  // pages shown in the launch, the weekly one first
        bool highlighted;
    };
    // Both players ran with the same default name: the highlight finds the
    // viewer by id, so exactly one of the two rows lights up.
    for (const View& v : {View{"weekly", "", 1, true}, View{"alltime", kAllTimeTab, 2, true},
                          View{"friends", kFriendsTab, 1, false}}) {
        const fs::path shot = home / (v.what + ".png");
        const e2e::GameSession session =
            e2e::PlayGame({.home = second,
                           .frames = 60 * 8,
                           .input = std::string(kOpenLeaderboard) + v.taps,
                           .extra = {"--server", url, "--endless", "--width", "540", "--height", "960",
                                     "--screenshot", shot.string()},
                           .autoplay = false});
        ASSERT_TRUE(session.exitedCleanly()) << v.what << session.log;
        EXPECT_EQ(Occurrences(session.log, "[Leaderboard] page of 2 rows, own row "), v.pages) << v.what << session.log;
        EXPECT_EQ(session.log.find("own row none"), std::string::npos) << v.what << session.log;

        const e2e::ShotPixels pixels = e2e::ReadShot(shot);
        ASSERT_TRUE(pixels) << v.what;
        Keep(shot, v.what);
        // One row's worth of the own row's colour, AAE814, and no more.
        const int lit = pixels.Count(0, 0, pixels.width, pixels.height, Highlight);
        if (v.highlighted) {
            EXPECT_GT(lit, 20000) << v.what;
            EXPECT_LT(lit, 60000) << v.what;
        } else {
            EXPECT_EQ(lit, 0) << v.what;
        }
    }
}

}  // namespace
