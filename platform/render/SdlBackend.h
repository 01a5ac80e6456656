#pragma once
// The windowed back end: one resizable SDL window (portrait by default, or
// full screen), a vsync renderer, SDL's events turned into the engine's,
// and frames paced to the target rate when vsync does not hold them back.
// A failed start leaves ok() false and the caller falls back to headless.
// Main thread only.

#include "platform/render/Backend.h"

#include <cstdint>
#include <memory>

struct SDL_Window;

namespace Engine {

class SdlBackend final : public Backend {
public:
    explicit SdlBackend(BackendOptions options);
    ~SdlBackend() override;

    bool ok() const { return target_ != nullptr; }
    bool headless() const override { return false; }
    void PollEvents() override;
    void BeginFrame() override;
    void EndFrame() override;

    SDL_Window* window() const { return window_; }
    SdlInput& input() { return input_; }

private:
    void OnListenerChanged() override;
    void UpdateSize();
    void Pace();

    SDL_Window* window_ = nullptr;
    std::unique_ptr<RenderTarget> target_;
    std::unique_ptr<Renderer2D> renderer2D_;
    SdlInput input_;
    bool videoStarted_ = false;
    bool minimised_ = false;
    bool drawing_ = false;
    std::uint64_t lastFrameEnd_ = 0;
};

}  // namespace Engine
