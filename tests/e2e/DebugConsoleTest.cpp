// The debug console of a developer build, driven in the real game: started
// by KODRAN_DEBUG_CONSOLE, refusing a request without the launch's token,
// showing a hostile save value escaped, and an edit made through it reaching
// the save on disk. A player's build opens no console at all.

#include "e2e/SaveFiles.h"
#include "e2e/support/GameDriver.h"
#include "platform/json/Json.h"
#include "support/LocalHttpServer.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <future>
#include <regex>
#include <thread>

namespace {

#if defined(KODRAN_DEVELOPER_BUILD)
constexpr bool kDeveloperBuild = true;
#else
constexpr bool kDeveloperBuild = false;
#endif

// The token the launch printed, once it has.
std::string WaitForToken(const std::filesystem::path& home)
{
    // Any port is accepted; the group captures the token's hex digits alone.
    const std::regex printed("Debug console at http://127\\.0\\.0\\.1:[0-9]+/\\?token=([0-9a-f]+)");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until) {
        // The whole log is read afresh on each pass while the game is still writing it. If it
        // cannot be read yet, it counts as empty and the loop tries again until the minute is up.
        const std::string log = e2e::ReadBytes(e2e::LogPath(home)).value_or("");
        std::smatch m;
        if (std::regex_search(log, m, printed)) {
            return m[1];
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
}

}  // namespace

TEST(DebugConsoleTest, AnEditThroughTheConsoleReachesTheSaveAndComesBackEscaped)
{
    if (!kDeveloperBuild) {
        GTEST_SKIP() << "a player's build";
    }
    // The port is picked here rather than by the game, so the client below knows where to connect.
    const int port = LocalHttpServer::FreePort();
    TestSupport::ScopedEnvironment asked("KODRAN_DEBUG_CONSOLE", std::to_string(port).c_str());
    const auto home = e2e::FreshHome("debug-console");
    // PlayGame returns only when the session is over, so it runs on another thread while this one
    // acts as the browser. If an assertion leaves the test early, the future's destructor still
    // waits for the game, and home, declared before it, outlives the task.
    auto game = std::async(std::launch::async, [&] {
        return e2e::PlayGame({.home = home, .frames = 6000, .seed = {}, .stats = false, .autoplay = false});
    });
    const std::string token = WaitForToken(home);
    ASSERT_FALSE(token.empty());

    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(20, 0);
    auto refused = client.Get("/storage");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);
    // The value decodes to <b>hi</b>.
    auto edit = client.Get(("/storage/setstring?key=console_probe&val=%3Cb%3Ehi%3C%2Fb%3E&token=" + token).c_str());
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->status, 200);
    EXPECT_NE(edit->body.find("&lt;b&gt;hi&lt;/b&gt;"), std::string::npos);
    EXPECT_EQ(edit->body.find("<b>hi</b>"), std::string::npos);

    // Waits for the game to exit, so the save is read after its last write.
    const e2e::GameSession session = game.get();
    ASSERT_TRUE(session.exitedCleanly()) << session.log;
    const std::string scrambled = e2e::ReadBytes(e2e::SavePath(home)).value_or("");
    // ROT47 moves each of the 94 printable characters by 47, half the range, so applying it again
    // restores the text: A becomes p, and p becomes A.
    const auto save = Engine::JsonIO::Parse(ROTSecuredLocalStorage::ROT47(scrambled));
    ASSERT_TRUE(save) << save.error;
    // The save holds the raw value; escaping belongs to the page alone.
    EXPECT_EQ(save.value->value("console_probe", ""), "<b>hi</b>");
}

TEST(DebugConsoleTest, APlayersBuildOpensNoConsole)
{
    if (kDeveloperBuild) {
        GTEST_SKIP() << "a developer build";
    }
    // The console is asked for here as well, so its absence comes from the build and not from an
    // unset variable.
    TestSupport::ScopedEnvironment asked("KODRAN_DEBUG_CONSOLE", "0");
    const auto home = e2e::FreshHome("players-console");
    const e2e::GameSession session = e2e::PlayGame({.home = home, .frames = 20, .seed = {}, .stats = false});
    EXPECT_TRUE(session.exitedCleanly()) << session.log;
    EXPECT_EQ(session.log.find("[HttpServer]"), std::string::npos);
}
