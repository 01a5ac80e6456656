#pragma once
// A virtual X server (Xvfb) of a test's own, on a display number the server
// picks free itself, so launches of the real game can open a real window
// there. It sends real input to that server through xdotool (the XTEST
// extension: the events reach the window as a player's would) and reads the
// screen back from the server's frame buffer file. Calling thread only; the
// server is stopped with the object. Failure: ok() false with the reason.

#include "platform/render/RenderTarget.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace e2e {

class VirtualDisplay {
public:
    // The program's path on PATH, or empty when it is not installed.
    static std::filesystem::path FindProgram(std::string_view name);

    // A screen of width x height at 24 bits; the server's log and frame
    // buffer go in `folder`.
    VirtualDisplay(int width, int height, const std::filesystem::path& folder);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool ok() const { return pid_ > 0 && !name_.empty(); }
    const std::string& error() const { return error_; }
    // The DISPLAY value, e.g. ":3".
    const std::string& name() const { return name_; }

    // The whole screen as it shows now, rows from the top; empty (width 0)
    // when the frame buffer cannot be read.
    Engine::Image Screen() const;

    // xdotool with these arguments on this display, given at most
    // `timeoutSeconds`; its exit code (-1 when it could not run or was
    // stopped) and its standard output.
    struct Run {
        int code = -1;
        std::string out;
    };
    Run Xdo(const std::vector<std::string>& args, double timeoutSeconds = 10) const;

private:
    std::filesystem::path folder_;
    std::filesystem::path xdotool_;
    std::string name_;
    std::string error_;
    pid_t pid_ = -1;
};

}  // namespace e2e
