/*
 * Chooses between a windowed and a headless back end at start-up, and saves the one requested
 * screenshot. The frame counter and the written flag together decide when that picture is due.
 */
#include "platform/render/Backend.h"

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/render/Fonts.h"
#include "platform/render/NullBackend.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SdlBackend.h"

#include <cstdlib>
#include <string_view>

namespace Engine {
namespace {

bool HasDisplay()
{
#if defined(__ANDROID__)
    return true;
#else
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        // A variable that is set but empty counts as no display.
        const char* v = std::getenv(name);
        if (v && *v) {
            return true;
        }
    }
    return false;
#endif
}

}  // namespace

bool Backend::IsScreenshotFrame() const
{
    // frames_ counts completed frames, so this must be asked before the current one is counted.
    // With frames = 10 it holds while frames_ is 9.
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
    // Taken from the back end actually built, since a failed window can make the run headless
    // without options.headless being set.
    Application::SetHeadless(backend->headless());
    return backend;
}

}  // namespace Engine
