#pragma once
// The seam between the engine's loop and the machine: the SDL back end (a
// window, vsync, events, drawing) and the null back end (no window, no
// events, drawing only for a requested screenshot). Create picks the SDL one
// unless asked for headless or no display can be opened, and falls back to
// null with a warning rather than failing. A frame is PollEvents,
// BeginFrame, the engine's step and drawing, EndFrame. Main thread only.

#include "platform/render/SdlInput.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

class RenderTarget;
class Renderer2D;

struct BackendOptions {
    static constexpr int kWindowWidth = 450;   // portrait 9:16
    static constexpr int kWindowHeight = 800;

    int width = 0;  // 0: the back end's own default
    int height = 0;
    bool fullscreen = false;
    bool headless = false;
    bool vsync = true;
    std::filesystem::path screenshot;  // written at the end of frame `frames` (or frame 1)
    int frames = 0;                    // stop after this many frames; 0 runs until quit
    std::filesystem::path fontFolder;  // empty: the system's font folder
    int targetFrameRate = 60;

    int screenshotFrame() const { return frames > 0 ? frames : 1; }
};

class Backend {
public:
    virtual ~Backend() = default;
    static std::unique_ptr<Backend> Create(const BackendOptions& options);

    virtual bool headless() const = 0;
    virtual void PollEvents() = 0;
    // Starts frame frameCount() + 1; sets Graphics' target when it is drawn.
    virtual void BeginFrame() = 0;
    // Presents, writes the screenshot when this was its frame, waits for the
    // next frame's time, and counts the frame.
    virtual void EndFrame() = 0;

    void SetListener(LifecycleListener listener) { listener_ = std::move(listener); OnListenerChanged(); }
    const BackendOptions& options() const { return options_; }
    int frameCount() const { return frames_; }
    // True once --frames frames have run.
    bool finished() const { return options_.frames > 0 && frames_ >= options_.frames; }
    bool screenshotWritten() const { return screenshotWritten_; }

protected:
    explicit Backend(BackendOptions options) : options_(std::move(options)) {}
    virtual void OnListenerChanged() {}
    bool IsScreenshotFrame() const;
    // Saves the target when this is the screenshot frame.
    void MaybeScreenshot(RenderTarget* target);

    BackendOptions options_;
    LifecycleListener listener_;
    int frames_ = 0;
    bool screenshotWritten_ = false;
};

}  // namespace Engine
