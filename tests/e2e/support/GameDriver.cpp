#include "e2e/support/GameDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <signal.h>

namespace e2e {

namespace {

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Arguments(const GameLaunch& launch)
{
    std::vector<std::string> args{"--headless", "--home", launch.home.string()};
    if (launch.autoplay) {
        args.emplace_back("--autoplay");
    }
    if (launch.frames >= 0) {
        args.insert(args.end(), {"--frames", std::to_string(launch.frames)});
    }
    if (launch.seed) {
        args.insert(args.end(), {"--seed", std::to_string(*launch.seed)});
    }
    if (launch.input) {
        args.insert(args.end(), {"--input", InputPath(launch.home).string()});
    }
    if (launch.stats) {
        args.insert(args.end(), {"--stats", ReportPath(launch.home).string()});
    }
    args.insert(args.end(), launch.extra.begin(), launch.extra.end());
    return args;
}

}  // namespace

GameSession PlayGame(const GameLaunch& launch)
{
    GameSession session;
    std::error_code ec;
    std::filesystem::create_directories(launch.home, ec);
    std::filesystem::remove(LogPath(launch.home), ec);
    // A launch that dies before writing must not pass off the last one's report.
    std::filesystem::remove(ReportPath(launch.home), ec);
    if (launch.input) {
        std::ofstream(InputPath(launch.home), std::ios::binary | std::ios::trunc) << *launch.input;
    }

    const pid_t pid = StartGame(Arguments(launch), LogPath(launch.home));
    if (pid <= 0) {
        session.reportError = "the game could not be started";
        return session;
    }
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(launch.timeoutSeconds);
    for (;;) {
        if (const std::optional<GameEnd> end = PollGame(pid)) {
            session.end = *end;
            break;
        }
        if (Clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            session.end = WaitGame(pid);
            session.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    session.log = ReadText(LogPath(launch.home));

    if (launch.stats) {
        GameReportResult parsed = GameReport::FromFile(ReportPath(launch.home));
        session.report = std::move(parsed.value);
        session.reportError = std::move(parsed.error);
    }
    return session;
}

std::filesystem::path ResourcesWithGoals(const std::filesystem::path& home,
                                         const std::vector<std::pair<std::string, std::string>>& goals)
{
    const std::filesystem::path data = home / "resources";
    std::filesystem::copy(KODRAN_DATA_DIR, data, std::filesystem::copy_options::recursive);
    const std::filesystem::path missions = data / "jsons" / "luamission.json";
    std::string s = ReadText(missions);
    for (const auto& [from, to] : goals) {
        const std::string line = "local GOAL = " + from + "\\n";
        const auto at = s.find(line);
        EXPECT_NE(at, std::string::npos) << "no mission goal " << from;
        if (at != std::string::npos) {
            s.replace(at, line.size(), "local GOAL = " + to + "\\n");
        }
    }
    std::ofstream(missions, std::ios::trunc) << s;
    return data;
}

}  // namespace e2e
