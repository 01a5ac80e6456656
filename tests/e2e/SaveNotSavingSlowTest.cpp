// A save folder the game cannot write to: the game plays on, says so once in
// its log and once to the player, and leaves the good save as it was.

#include "e2e/GameProcess.h"
#include "e2e/SaveFiles.h"

#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

int CountOf(const std::string& text, const std::string& what)
{
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) {
        ++n;
    }
    return n;
}

TEST(SaveNotSavingSlowTest, AnUnwritableSaveIsReportedOnceAndLeftAsItWas)
{
    const fs::path home = e2e::FreshHome("not-saving");
    ASSERT_EQ(e2e::RunGame({"--headless", "--frames", "5", "--home", home.string()}), 0);
    const auto good = e2e::ReadBytes(e2e::SavePath(home));
    ASSERT_TRUE(good);
    // A folder where the next save's temporary file must go: every write
    // fails the way a full or read-only disk makes it fail, even for root.
    // It holds a file, so clearing away a stale temporary file cannot remove it.
    const fs::path blocker = fs::path(e2e::SavePath(home).string() + ".tmp");
    fs::create_directories(blocker);
    ASSERT_TRUE(e2e::WriteBytes(blocker / "keep", "x"));

    const fs::path log = home / "game.log";
    const fs::path stats = home / "stats.json";
    // Long enough for a run to start and write, and for retries to come due.
    const pid_t pid = e2e::StartGame(
        {"--headless", "--frames", "400", "--home", home.string(), "--stats", stats.string()}, log);
    ASSERT_GT(pid, 0);
    const e2e::GameEnd end = e2e::WaitGame(pid);
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.code, 0);

    const std::string text = e2e::ReadBytes(log).value_or("");
    EXPECT_EQ(CountOf(text, "Error in WriteDataToFile"), 1) << text;
    EXPECT_EQ(e2e::ReadBytes(e2e::SavePath(home)), good);

    const auto report = Engine::JsonIO::Parse(e2e::ReadBytes(stats).value_or(""));
    ASSERT_TRUE(report) << report.error;
    int notices = 0;
    for (const auto& entry : (*report.value)["interface"]) {
        notices += entry.value("e", "") == "notice" ? 1 : 0;
    }
    EXPECT_EQ(notices, 1);
}

}  // namespace
