#pragma once
// Turns SDL's events into the engine's: keys, mouse, wheel, typed text and
// touches into Input; window size into Screen; closing into
// Application::Quit; minimising and focus into the listener's pause and
// focus calls. The left mouse button doubles as finger 0 so that swipes can
// be played with a mouse; real fingers get the lowest free ids. Positions are
// converted to pixels with the origin at the bottom-left. Main thread only.

#include "platform/engine/Input.h"

#include <cstdint>
#include <functional>
#include <map>

union SDL_Event;

namespace Engine {

struct LifecycleListener {
    std::function<void(bool paused)> onPause;
    std::function<void(bool focused)> onFocus;
    std::function<void()> onResize;
};

class SdlInput {
public:
    // Window size in SDL's units and in drawn pixels (they differ on
    // high-density screens).
    void SetSurfaceSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    void SetListener(LifecycleListener listener) { listener_ = std::move(listener); }

    void Translate(const SDL_Event& event);
    // Translates everything SDL has queued.
    void Pump();

    static KeyCode MapKey(int sdlKeycode, int sdlScancode);

private:
    Vector2 MousePixels(int x, int y) const;
    Vector2 FingerPixels(float x, float y) const;
    int FingerSlot(std::int64_t fingerId, bool allocate);

    LifecycleListener listener_;
    int windowWidth_ = 0;
    int windowHeight_ = 0;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    bool mouseTouch_ = false;  // the left button is down and standing in for finger 0
    bool paused_ = false;
    std::map<std::int64_t, int> fingers_;
};

}  // namespace Engine
