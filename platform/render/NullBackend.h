#pragma once
// The back end without a machine: no window and no events (tests feed
// Input themselves), and nothing drawn except the one frame a screenshot is
// asked for, which goes to an off-screen software target of the screen's
// size. Main thread only.

#include "platform/render/Backend.h"

#include <memory>

namespace Engine {

class NullBackend final : public Backend {
public:
    explicit NullBackend(BackendOptions options);
    ~NullBackend() override;

    bool headless() const override { return true; }
    void PollEvents() override {}
    void BeginFrame() override;
    void EndFrame() override;

private:
    std::unique_ptr<RenderTarget> target_;
    std::unique_ptr<Renderer2D> renderer2D_;
    bool drawing_ = false;
};

}  // namespace Engine
