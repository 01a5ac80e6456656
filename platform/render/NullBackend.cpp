/*
 * Runs frames without a window, drawing only those picked for a screenshot. On such a frame
 * BeginFrame makes or resizes the target and publishes it through Graphics, and EndFrame saves the
 * picture and withdraws the target again. On other frames Graphics holds null, which makes
 * RenderSystem skip its drawing.
 */
#include "platform/render/NullBackend.h"

#include "platform/engine/Screen.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Renderer3D.h"

namespace Engine {

NullBackend::NullBackend(BackendOptions options) : Backend(std::move(options))
{
    // Without a size on the command line the screen keeps its phone default.
    if (options_.width > 0) {
        Screen::width = options_.width;
    }
    if (options_.height > 0) {
        Screen::height = options_.height;
    }
}

NullBackend::~NullBackend()
{
    // Another back end may have published its own target since; only this one's is withdrawn.
    if (Graphics::target() == target_.get()) {
        Graphics::SetFrame(nullptr, nullptr);
    }
}

void NullBackend::BeginFrame()
{
    drawing_ = IsScreenshotFrame();
    if (!drawing_) {
        Graphics::SetFrame(nullptr, nullptr);
        return;
    }
    if (!target_ || target_->width() != Screen::width || target_->height() != Screen::height) {
        // Renderer2D keeps a reference to the target, so it goes first.
        renderer2D_.reset();
        target_ = RenderTarget::CreateOffscreen(Screen::width, Screen::height);
        if (target_) {
            renderer2D_ = std::make_unique<Renderer2D>(*target_);
        }
    }
    if (!target_) {
        drawing_ = false;
        Graphics::SetFrame(nullptr, nullptr);
        return;
    }
    target_->BeginFrame(Color::black());
    Graphics::SetFrame(target_.get(), renderer2D_.get());
}

void NullBackend::EndFrame()
{
    if (drawing_) {
        target_->Present();
        MaybeScreenshot(target_.get());
        renderer2D_->ResetClip();
    }
    drawing_ = false;
    Graphics::SetFrame(nullptr, nullptr);
    // Meshes submitted by hand on an undrawn frame would otherwise pile up.
    Graphics::renderer3D().Clear();
    ++frames_;
}

}  // namespace Engine
