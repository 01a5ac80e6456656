#pragma once
// Runs the real game binary as its own process, the way a player starts it,
// so each launch reads the save from disk like a fresh start would.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace e2e {

// Exit code of `kodran-run args...`, or -1 when it could not start or crashed.
inline int RunGame(const std::vector<std::string>& args)
{
    std::vector<std::string> all{KODRAN_RUN_PATH};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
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

// A fresh home folder for one test's launches.
inline std::filesystem::path FreshHome(const std::string& name)
{
    const auto home = std::filesystem::path(std::getenv("KODRAN_HOME")) / name;
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    return home;
}

}  // namespace e2e
