#include "platform/render/Backend.h"

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/render/Fonts.h"
#include "platform/render/NullBackend.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SdlBackend.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace Engine {
namespace {

bool ParseInt(std::string_view text, int lo, int hi, int& out)
{
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) {
        return false;
    }
    out = v;
    return true;
}

bool HasDisplay()
{
#if defined(__ANDROID__)
    return true;
#else
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* v = std::getenv(name);
        if (v && *v) {
            return true;
        }
    }
    return false;
#endif
}

}  // namespace

BackendOptions BackendOptions::FromArgs(int argc, const char* const* argv)
{
    BackendOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--no-vsync") {
            o.vsync = false;
        } else if (hasValue && (arg == "--width" || arg == "--height" || arg == "--frames")) {
            const std::string_view value = argv[++i];
            int v = 0;
            const bool size = arg != "--frames";
            if (!ParseInt(value, size ? 64 : 0, size ? 8192 : 100'000'000, v)) {
                Debug::LogWarning("[Backend] ignoring " + std::string(arg) + " " + std::string(value));
                continue;
            }
            (arg == "--width" ? o.width : arg == "--height" ? o.height : o.frames) = v;
        } else if (hasValue && arg == "--screenshot") {
            o.screenshot = argv[++i];
        } else if (hasValue && arg == "--font-dir") {
            o.fontFolder = argv[++i];
        }
    }
    return o;
}

bool Backend::IsScreenshotFrame() const
{
    return !options_.screenshot.empty() && !screenshotWritten_ && frames_ + 1 == options_.screenshotFrame();
}

void Backend::MaybeScreenshot(RenderTarget* target)
{
    if (!target || !IsScreenshotFrame()) {
        return;
    }
    screenshotWritten_ = target->ReadPixels().SavePNG(options_.screenshot);
    if (screenshotWritten_) {
        Debug::Log("[Backend] screenshot of frame " + std::to_string(frames_ + 1) + " in " + options_.screenshot.string());
    }
}

std::unique_ptr<Backend> Backend::Create(const BackendOptions& options)
{
    if (!options.fontFolder.empty()) {
        Fonts::SetFolder(options.fontFolder);
    }
    std::unique_ptr<Backend> backend;
    if (!options.headless && HasDisplay()) {
        auto sdl = std::make_unique<SdlBackend>(options);
        if (sdl->ok()) {
            backend = std::move(sdl);
        } else {
            Debug::LogWarning("[Backend] no window could be opened; running headless");
        }
    }
    if (!backend) {
        backend = std::make_unique<NullBackend>(options);
    }
    Application::SetHeadless(backend->headless());
    return backend;
}

}  // namespace Engine
