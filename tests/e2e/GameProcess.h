#pragma once
// Runs the real game binary as its own process, the way a player starts it,
// so each launch reads the save from disk like a fresh start would.

#include "support/ChildProcess.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace e2e {

// The game's path followed by the arguments.
inline std::vector<std::string> GameCommand(const std::vector<std::string>& args)
{
    std::vector<std::string> all{KODRAN_RUN_PATH};
    all.insert(all.end(), args.begin(), args.end());
    return all;
}

// A null-terminated argv over the texts, which must outlive it.
inline std::vector<char*> ArgvOf(std::vector<std::string>& texts)
{
    std::vector<char*> argv;
    for (auto& a : texts) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    return argv;
}

// Exit code of `kodran-run args...`, or -1 when it could not start or crashed.
inline int RunGame(const std::vector<std::string>& args)
{
    std::vector<std::string> all = GameCommand(args);
    std::vector<char*> argv = ArgvOf(all);
    pid_t pid = 0;
    if (posix_spawn(&pid, KODRAN_RUN_PATH, nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// Starts `kodran-run args...` with its output in `log` and returns at once;
// -1 when it could not start. The game dies with the thread that started it,
// so a test that is itself killed leaves no game behind.
inline pid_t StartGame(const std::vector<std::string>& args, const std::filesystem::path& log)
{
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (out < 0) {
        return -1;
    }
    const pid_t pid = TestSupport::SpawnTied(GameCommand(args), nullptr, out);
    ::close(out);
    return pid;
}

// How a started game ended: its exit code, or the signal that ended it.
struct GameEnd {
    bool exited = false;
    int code = -1;    // when exited
    int signal = 0;   // when ended by a signal
};

// The end of a game that has ended, without waiting; nothing while it runs.
inline std::optional<GameEnd> PollGame(pid_t pid)
{
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) != pid) {
        return std::nullopt;
    }
    GameEnd end;
    end.exited = WIFEXITED(status);
    end.code = end.exited ? WEXITSTATUS(status) : -1;
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return end;
}

inline GameEnd WaitGame(pid_t pid)
{
    GameEnd end;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return end;
        }
    }
    if (WIFEXITED(status)) {
        end.exited = true;
        end.code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        end.signal = WTERMSIG(status);
    }
    return end;
}

// A fresh home folder for one test's launches.
inline std::filesystem::path FreshHome(const std::string& name)
{
    const auto home = std::filesystem::path(std::getenv("KODRAN_HOME")) / name;
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    return home;
}

}  // namespace e2e
