#pragma once
// Runs the real kodran-server as its own process on a free loopback port,
// and a signed client for it. The server dies with the test's thread that
// started it, so a killed test leaves no server behind.

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include "platform/json/Json.h"
#include "support/ChildProcess.h"
#include "wire/SignedBody.h"

namespace gameserver_test {

class ServerProcess {
public:
    // Starts the server on `database` and waits until it listens; false when
    // it did not come up within the time. Without `dataFolder` it serves the
    // game's own files; `extra` flags come last, so they win.
    bool Start(const std::filesystem::path& folder, const std::filesystem::path& database, const std::string& salt,
               const std::filesystem::path& dataFolder = {}, const std::vector<std::string>& extra = {})
    {
        const auto portFile = folder / "port";
        std::error_code ec;
        std::filesystem::remove(portFile, ec);
        std::vector<std::string> args{"--port", "0", "--port-file", portFile.string(),
                                      "--database", database.string(), "--threads", "8"};
        if (!dataFolder.empty()) {
            args.insert(args.end(), {"--data", dataFolder.string()});
        }
        args.insert(args.end(), extra.begin(), extra.end());
        pid_ = Spawn(folder, args, salt);
        if (pid_ < 0) {
            return false;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            std::ifstream in(portFile);
            if (in >> port_ && port_ > 0) {
                return true;
            }
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // Runs the server with `args` alone until it ends by itself: its exit
    // code, or -1 when it was still running after the time.
    static int RunToEnd(const std::filesystem::path& folder, const std::vector<std::string>& args,
                        const std::string& salt)
    {
        const pid_t pid = Spawn(folder, args, salt);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (pid > 0 && std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        return -1;
    }

    // SIGSTOP and SIGCONT, to hold the server still while the kernel alone answers.
    void Signal(int signal) const
    {
        if (pid_ > 0) {
            ::kill(pid_, signal);
        }
    }

    void Kill()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
        }
    }

    // SIGTERM and wait: true when it stopped by itself with code 0 (within
    // `within`, when given; past it the server is killed and this is false).
    bool Terminate(std::chrono::milliseconds within = std::chrono::hours(1))
    {
        if (pid_ <= 0) {
            return false;
        }
        ::kill(pid_, SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + within;
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) != pid_) {
            if (std::chrono::steady_clock::now() >= deadline) {
                Kill();
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        pid_ = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    ~ServerProcess() { Kill(); }
    int port() const { return port_; }

private:
    // The server's output goes to server.log in `folder`; the salt, as for a
    // real start, comes through the environment.
    static pid_t Spawn(const std::filesystem::path& folder, std::vector<std::string> args, const std::string& salt)
    {
        args.insert(args.begin(), KODRAN_SERVER_PATH);
        const std::vector<std::string> envp{"KODRAN_SERVER_SALT=" + salt, "LSAN_OPTIONS=detect_leaks=0"};
        const auto log = folder / "server.log";
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (out < 0) {
            return -1;
        }
        const pid_t pid = TestSupport::SpawnTied(std::move(args), &envp, out);
        ::close(out);
        return pid;
    }

    pid_t pid_ = -1;
    int port_ = 0;
};

// The envelope of one signed POST, or nothing when no reply came.
inline std::optional<Engine::Json> SignedPost(httplib::Client& client, const std::string& path,
                                              const Engine::Json& payload, const std::string& salt)
{
    const auto body = Orvel::Wire::SignRequest(payload, salt).body;
    auto r = client.Post(path.c_str(), body, "application/x-www-form-urlencoded");
    if (!r || r->status != 200) {
        return std::nullopt;
    }
    auto parsed = Engine::JsonIO::Parse(r->body);
    if (!parsed || !parsed.value->is_object()) {
        return std::nullopt;
    }
    return std::move(*parsed.value);
}

}  // namespace gameserver_test
