/*
 * Opens the window and its drawing target, then runs each frame from event polling to presentation
 * and pacing. BeginFrame decides whether this frame draws and publishes the target and 2D renderer
 * through Graphics; EndFrame presents, withdraws them and waits out the frame's time. Window
 * events pass through wrapper callbacks that update the minimised flag and screen size before the
 * engine's listener hears of them.
 */
#include "platform/render/SdlBackend.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Screen.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Renderer3D.h"

#include <SDL.h>

#include <algorithm>

namespace Engine {

SdlBackend::SdlBackend(BackendOptions options) : Backend(std::move(options))
{
    // Set before any texture exists, since SDL reads this hint when a texture is created.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogWarning(std::string("[SdlBackend] video start failed: ") + SDL_GetError());
        return;
    }
    videoStarted_ = true;
    const int w = options_.width > 0 ? options_.width : BackendOptions::kWindowWidth;
    const int h = options_.height > 0 ? options_.height : BackendOptions::kWindowHeight;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow("Kodran Run", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        Debug::LogWarning(std::string("[SdlBackend] cannot open a window: ") + SDL_GetError());
        return;
    }
    target_ = RenderTarget::CreateForWindow(window_, options_.vsync);
    if (!target_) {
        return;
    }
    renderer2D_ = std::make_unique<Renderer2D>(*target_);
    UpdateSize();
    // Installs the window's own callbacks even if no engine listener has been set.
    OnListenerChanged();
    lastFrameEnd_ = SDL_GetPerformanceCounter();
}

SdlBackend::~SdlBackend()
{
    // Graphics must not keep pointers to objects about to be destroyed. The 2D renderer then goes
    // before the target it was built on, and the target before its window.
    if (Graphics::target() == target_.get()) {
        Graphics::SetFrame(nullptr, nullptr);
    }
    renderer2D_.reset();
    target_.reset();
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

void SdlBackend::UpdateSize()
{
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const int pw = target_->width();
    const int ph = target_->height();
    input_.SetSurfaceSize(ww, wh, pw, ph);
    // A zero-sized target leaves the last usable screen size in place.
    if (pw > 0 && ph > 0) {
        Screen::width = pw;
        Screen::height = ph;
    }
    float ddpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) {
        // Drawn pixels per inch, so high-density windows count their real pixels.
        Screen::dpi = ww > 0 ? ddpi * static_cast<float>(pw) / static_cast<float>(ww) : ddpi;
    }
}

void SdlBackend::OnListenerChanged()
{
    // The window needs to know about minimising and resizing itself; the
    // engine's listener hears about them too.
    LifecycleListener mine;
    mine.onPause = [this](bool paused) {
        minimised_ = paused;
        // The listener is looked up when the event arrives, not when the callback is made.
        if (listener_.onPause) {
            listener_.onPause(paused);
        }
    };
    mine.onFocus = [this](bool focused) {
        if (listener_.onFocus) {
            listener_.onFocus(focused);
        }
    };
    mine.onResize = [this]() {
        UpdateSize();
        if (listener_.onResize) {
            listener_.onResize();
        }
    };
    input_.SetListener(std::move(mine));
}

void SdlBackend::PollEvents() { input_.Pump(); }

void SdlBackend::BeginFrame()
{
    // A minimised window still steps the game but draws nothing, unless the
    // screenshot is due.
    drawing_ = target_ && (!minimised_ || IsScreenshotFrame());
    if (!drawing_) {
        Graphics::SetFrame(nullptr, nullptr);
        return;
    }
    target_->BeginFrame(Color::black());
    Graphics::SetFrame(target_.get(), renderer2D_.get());
}

void SdlBackend::EndFrame()
{
    if (drawing_) {
        // Captured before presenting, because the back buffer's contents are not dependable
        // afterwards.
        MaybeScreenshot(target_.get());
        renderer2D_->ResetClip();
        target_->Present();
    }
    drawing_ = false;
    Graphics::SetFrame(nullptr, nullptr);
    // Cleared on undrawn frames too, so meshes submitted while minimised do not pile up.
    Graphics::renderer3D().Clear();
    ++frames_;
    Pace();
}

void SdlBackend::Pace()
{
    const std::uint64_t freq = SDL_GetPerformanceFrequency();
    // Keeps the division below away from zero and negative rates.
    const int rate = std::clamp(options_.targetFrameRate, 1, 1000);
    const std::uint64_t frameTicks = freq / static_cast<std::uint64_t>(rate);
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const std::uint64_t elapsed = now - lastFrameEnd_;
    if (elapsed < frameTicks) {
        // Vsync normally holds us back already; this covers drivers that
        // ignore it and minimised windows, which present immediately.
        const std::uint64_t waitMs = (frameTicks - elapsed) * 1000 / freq;
        if (waitMs > 0) {
            SDL_Delay(static_cast<Uint32>(waitMs));
        }
    }
    // Read again after the delay, so the next frame is measured from the end of this wait.
    lastFrameEnd_ = SDL_GetPerformanceCounter();
}

}  // namespace Engine
