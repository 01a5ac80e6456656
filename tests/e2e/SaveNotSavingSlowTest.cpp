// A save folder the game cannot write to: the game plays on, says so once in
// its log and once to the player, and leaves the good save as it was.

#include "e2e/SaveFiles.h"
#include "e2e/support/GameDriver.h"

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
    ASSERT_TRUE(e2e::PlayGame({.home = home, .frames = 5, .seed = {}, .stats = false}).exitedCleanly());
    const auto good = e2e::ReadBytes(e2e::SavePath(home));
    ASSERT_TRUE(good);
    // A folder where the next save's temporary file must go: every write
    // fails the way a full or read-only disk makes it fail, even for root.
    // It holds a file, so clearing away a stale temporary file cannot remove it.
    const fs::path blocker = fs::path(e2e::SavePath(home).string() + ".tmp");
    fs::create_directories(blocker);
    ASSERT_TRUE(e2e::WriteBytes(blocker / "keep", "x"));

    // Long enough for a run to start and write, and for retries to come due.
    const e2e::GameSession session = e2e::PlayGame({.home = home, .frames = 400, .seed = {}});
    ASSERT_TRUE(session.end.exited);
    EXPECT_EQ(session.end.code, 0);

    EXPECT_EQ(CountOf(session.log, "Error in WriteDataToFile"), 1) << session.log;
    EXPECT_EQ(e2e::ReadBytes(e2e::SavePath(home)), good);

    ASSERT_TRUE(session.report) << session.reportError;
    ASSERT_TRUE(session.report->interfaceSteps);
    int notices = 0;
    for (const auto& entry : *session.report->interfaceSteps) {
        notices += entry.value("e", "") == "notice" ? 1 : 0;
    }
    EXPECT_EQ(notices, 1);
}

}  // namespace
