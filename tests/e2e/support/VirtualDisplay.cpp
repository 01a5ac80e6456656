/*
 * Owns an X server process for the life of the object, sends it input and reads its picture. The
 * constructor starts the server with a pipe for its display number and waits up to 20 seconds;
 * name_ is set only once a number has come, and ok() depends on it. Xdo then runs one xdotool
 * process per call against that name, while Screen decodes the server's dump file without talking
 * to the server. The log, the dump and xdotool's output share folder_, so each live object needs a
 * folder of its own.
 */
#include "e2e/support/VirtualDisplay.h"

#include "support/ChildProcess.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

// Waits for a child until the deadline; kills it past that. Its exit code,
// or -1 when it did not exit by itself.
int Reap(pid_t pid, Clock::time_point deadline)
{
    int status = 0;
    for (;;) {
        // WNOHANG makes the call return 0 while the child still runs, so the loop gets to check
        // the deadline.
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            // A child ended by a signal has no exit code and gives -1 as well.
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        // An interrupted wait is tried again; another error, such as no such child, would not go
        // away by waiting.
        if (r < 0 && errno != EINTR) {
            return -1;
        }
        if (Clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Starts `argv` with its output in `out` and the environment `envp`.
pid_t Spawn(std::vector<std::string> argv, const std::vector<std::string>& envp, int out, int keepFd = -1)
{
    return TestSupport::SpawnTied(std::move(argv), &envp, out, keepFd);
}

// Copies this process's environment but replaces DISPLAY, so a child cannot open the desktop the
// tests run on. An empty display leaves the variable out altogether, as for the server itself.
std::vector<std::string> EnvironmentWith(const std::string& display)
{
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        // The eight characters include the equals sign, so a variable whose name merely starts
        // with DISPLAY is kept.
        if (std::strncmp(*e, "DISPLAY=", 8) != 0) {
            env.emplace_back(*e);
        }
    }
    if (!display.empty()) {
        env.push_back("DISPLAY=" + display);
    }
    return env;
}

// The first byte is the highest: 00 00 00 64 in hexadecimal reads as 100.
std::uint32_t BigEndian32(const unsigned char* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// A mask's colour channel as 8 bits.
std::uint8_t Channel(std::uint32_t pixel, std::uint32_t mask)
{
    // A mask without bits would keep the search below from ever finding one.
    if (mask == 0) {
        return 0;
    }
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) {
        ++shift;
    }
    // Narrow channels are stretched to the full range: mask 0xf800 has shift 11 and max 31, so a
    // value of 16 becomes 16 * 255 / 31 = 131.
    const std::uint32_t max = mask >> shift;
    const std::uint32_t v = (pixel & mask) >> shift;
    return static_cast<std::uint8_t>(max == 255 ? v : v * 255 / max);
}

}  // namespace

std::filesystem::path VirtualDisplay::FindProgram(std::string_view name)
{
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty entry in PATH stands for the current directory. The first match in PATH order
        // wins, as in a shell.
        const std::filesystem::path candidate = std::filesystem::path(dir.empty() ? "." : dir) / name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

// Each failure here returns with error_ set and ok() false. A missing xdotool is not one of them:
// the server still starts, and only Xdo then returns code -1.
VirtualDisplay::VirtualDisplay(int width, int height, const std::filesystem::path& folder)
    : folder_(folder), xdotool_(FindProgram("xdotool"))
{
    const std::filesystem::path xvfb = FindProgram("Xvfb");
    if (xvfb.empty()) {
        error_ = "Xvfb is not installed";
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const int log = ::open((folder_ / "xvfb.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::array<int, 2> pipe{-1, -1};
    if (log < 0 || ::pipe2(pipe.data(), O_CLOEXEC) != 0) {
        error_ = "cannot make the server's log or pipe";
        if (log >= 0) {
            ::close(log);
        }
        return;
    }
    // -displayfd: the server takes the first free display itself and writes
    // its number there, so parallel tests never race for one.
    pid_ = Spawn({xvfb.string(), "-displayfd", std::to_string(pipe[1]), "-screen", "0",
                  std::to_string(width) + "x" + std::to_string(height) + "x24", "-fbdir", folder_.string(),
                  "-nolisten", "tcp", "-noreset"},
                 EnvironmentWith(""), log, pipe[1]);
    ::close(log);
    ::close(pipe[1]);
    // The parent's write end is closed by now, so if the server dies the read meets the end of the
    // pipe and the loop stops early instead of waiting out the deadline.
    std::string number;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (pid_ > 0 && Clock::now() < deadline) {
        pollfd p{pipe[0], POLLIN, 0};
        // Waiting in slices of 100 ms lets the loop check the deadline even if the server stays
        // silent.
        if (::poll(&p, 1, 100) <= 0) {
            continue;
        }
        char c = 0;
        // The number ends at the newline: "3\n" collects "3", which becomes the name ":3".
        if (::read(pipe[0], &c, 1) != 1 || c == '\n') {
            break;
        }
        number += c;
    }
    ::close(pipe[0]);
    // pid_ is kept, so a server that started but never gave its number is still stopped by the
    // destructor.
    if (pid_ <= 0 || number.empty()) {
        std::ifstream in(folder_ / "xvfb.log");
        error_ = "Xvfb did not start: " + std::string(std::istreambuf_iterator<char>(in), {});
        name_.clear();
        return;
    }
    name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay()
{
    // The check matters: with the initial -1, kill would signal every process this user may
    // signal. Reap then allows five seconds before it kills the server.
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        Reap(pid_, Clock::now() + std::chrono::seconds(5));
    }
}

Engine::Image VirtualDisplay::Screen() const
{
    // The server keeps its screen in this file as an X window dump.
    std::ifstream in(folder_ / "Xvfb_screen0", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    constexpr std::size_t kHeader = 100;
    if (bytes.size() < kHeader) {
        return {};
    }
    const auto* d = reinterpret_cast<const unsigned char*>(bytes.data());
    // Header fields are 32-bit and big-endian whatever order the pixels use; field 5, for example,
    // is bytes 20 to 23.
    const auto field = [&](int i) { return BigEndian32(d + 4 * i); };
    const std::uint32_t headerSize = field(0);
    const std::uint32_t width = field(4);
    const std::uint32_t height = field(5);
    const std::uint32_t byteOrder = field(7);  // 0: least significant byte first
    const std::uint32_t bitsPerPixel = field(11);
    const std::uint32_t bytesPerLine = field(12);
    const std::uint32_t masks[3] = {field(14), field(15), field(16)};
    const std::uint32_t colours = field(19);
    // The pixels follow the header and a colour table of 12 bytes an entry: a header of 160 with
    // 256 colours puts them at 160 + 3072 = 3232.
    const std::size_t start = std::size_t{headerSize} + std::size_t{colours} * 12;
    // The size limits are tested before width * 4 is worked out, so that product cannot overflow,
    // and the last test keeps the loops below inside the bytes read.
    if (bitsPerPixel != 32 || width == 0 || height == 0 || width > 8192 || height > 8192 ||
        bytesPerLine < width * 4 || bytes.size() < start + std::size_t{bytesPerLine} * height) {
        return {};
    }
    Engine::Image img;
    img.width = static_cast<int>(width);
    img.height = static_cast<int>(height);
    img.pixels.reserve(std::size_t{width} * height);
    for (std::uint32_t y = 0; y < height; ++y) {
        // Rows are bytesPerLine apart, which may be more than width * 4 when they are padded.
        const unsigned char* row = d + start + std::size_t{y} * bytesPerLine;
        for (std::uint32_t x = 0; x < width; ++x) {
            const unsigned char* p = row + 4 * x;
            // With the least significant byte first, 99 66 33 00 becomes 0x00336699, the form the
            // masks apply to.
            const std::uint32_t pixel = byteOrder == 0 ? (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) |
                                                             (std::uint32_t{p[1]} << 8) | p[0]
                                                       : BigEndian32(p);
            img.pixels.push_back({Channel(pixel, masks[0]), Channel(pixel, masks[1]), Channel(pixel, masks[2]), 255});
        }
    }
    return img;
}

VirtualDisplay::Run VirtualDisplay::Xdo(const std::vector<std::string>& args, double timeoutSeconds) const
{
    Run run;
    if (!ok() || xdotool_.empty()) {
        return run;
    }
    // Each call truncates this one file, so calls on the same object must not overlap.
    const std::filesystem::path outPath = folder_ / "xdotool.out";
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
        return run;
    }
    std::vector<std::string> argv{xdotool_.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    const pid_t pid = Spawn(std::move(argv), EnvironmentWith(name_), out);
    ::close(out);
    if (pid <= 0) {
        return run;
    }
    // The double is cast to the clock's own duration because Reap takes a plain time point of that
    // clock.
    run.code = Reap(pid, Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(timeoutSeconds)));
    // Read only after Reap, when the child has ended; a run stopped at the timeout still returns
    // what it had printed.
    std::ifstream in(outPath);
    run.out.assign(std::istreambuf_iterator<char>(in), {});
    return run;
}

}  // namespace e2e
