#pragma once
// Starts a program for a test: its output goes to a file descriptor, and it
// dies with the thread that started it, so a test that is itself killed
// leaves no child behind. Calling thread; -1 when it could not start.

#include <string>
#include <vector>

#include <csignal>

#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

extern char** environ;

namespace TestSupport {

// `argv[0]` is the program's path. A null `envp` passes the test's own
// environment; `keepFd`, when given, stays open in the child.
inline pid_t SpawnTied(std::vector<std::string> argv, const std::vector<std::string>* envp, int out, int keepFd = -1)
{
    if (argv.empty()) {
        return -1;
    }
    std::vector<char*> args;
    for (auto& a : argv) {
        args.push_back(a.data());
    }
    args.push_back(nullptr);
    std::vector<std::string> envCopy = envp ? *envp : std::vector<std::string>{};
    std::vector<char*> env;
    for (auto& e : envCopy) {
        env.push_back(e.data());
    }
    env.push_back(nullptr);
    char** const childEnv = envp ? env.data() : environ;
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) {
            ::_exit(127);
        }
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        if (keepFd >= 0) {
            ::fcntl(keepFd, F_SETFD, 0);
        }
        ::execve(args[0], args.data(), childEnv);
        ::_exit(127);
    }
    return pid;
}

}  // namespace TestSupport
