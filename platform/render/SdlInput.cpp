/*
 * Takes SDL events one at a time and passes them on as engine input calls, listener calls or a
 * quit request. Pump drains the queue into Translate, which sorts by event type and uses MapKey
 * for keys, MousePixels or FingerPixels for positions and FingerSlot for touch numbers. What
 * carries over between events is whether the app counts as paused and which touch numbers the
 * mouse and the fingers hold. The position conversions rely on the sizes last given to
 * SetSurfaceSize.
 */
#include "platform/render/SdlInput.h"

#include "platform/engine/Application.h"
#include "platform/engine/Screen.h"

#include <SDL.h>

namespace Engine {

void SdlInput::SetSurfaceSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight)
{
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
    pixelWidth_ = pixelWidth;
    pixelHeight_ = pixelHeight;
}

Vector2 SdlInput::MousePixels(int x, int y) const
{
    // An unset size falls back: without a pixel size the Screen size is used, and without a window
    // size the scale is 1, which also avoids dividing by zero.
    const float w = static_cast<float>(pixelWidth_ > 0 ? pixelWidth_ : Screen::width);
    const float h = static_cast<float>(pixelHeight_ > 0 ? pixelHeight_ : Screen::height);
    const float sx = windowWidth_ > 0 ? w / static_cast<float>(windowWidth_) : 1.0f;
    const float sy = windowHeight_ > 0 ? h / static_cast<float>(windowHeight_) : 1.0f;
    // SDL counts y down from the top, so it is taken from the height. With an 800x600 window drawn
    // at 1600x1200, a click at (100, 50) gives (200, 1100).
    return {static_cast<float>(x) * sx, h - static_cast<float>(y) * sy};
}

Vector2 SdlInput::FingerPixels(float x, float y) const
{
    const float w = static_cast<float>(pixelWidth_ > 0 ? pixelWidth_ : Screen::width);
    const float h = static_cast<float>(pixelHeight_ > 0 ? pixelHeight_ : Screen::height);
    // SDL gives finger positions as fractions of the window, so no window size is needed. On
    // 1600x1200 pixels, (0.25, 0.25) gives (400, 900).
    return {x * w, (1.0f - y) * h};
}

// Returns the touch number of a finger, or -1 when it is unknown and `allocate` is false. With 0
// and 1 in use, lifting the first finger lets the next one take 0.
int SdlInput::FingerSlot(std::int64_t fingerId, bool allocate)
{
    if (auto it = fingers_.find(fingerId); it != fingers_.end()) {
        return it->second;
    }
    if (!allocate) {
        return -1;
    }
    const auto taken = [&](int slot) {
        // While the left button acts as a touch it holds number 0 without an entry in fingers_, so
        // it has to be checked here.
        if (mouseTouch_ && slot == 0) {
            return true;
        }
        for (const auto& [id, s] : fingers_) {
            if (s == slot) {
                return true;
            }
        }
        return false;
    };
    int slot = 0;
    while (taken(slot)) {
        ++slot;
    }
    fingers_[fingerId] = slot;
    return slot;
}

KeyCode SdlInput::MapKey(int sdlKeycode, int sdlScancode)
{
    // Android's back button arrives as its own scancode; the game treats it as Escape.
    if (sdlScancode == SDL_SCANCODE_AC_BACK) {
        return KeyCode::Escape;
    }
    // The offset from SDLK_a is added to KeyCode::A, so the KeyCode letters must stay consecutive
    // and in order; the digits and F keys below need the same.
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sdlKeycode - SDLK_a));
    }
    if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sdlKeycode - SDLK_0));
    }
    if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sdlKeycode - SDLK_F1));
    }
    switch (sdlKeycode) {
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    default: return KeyCode::None;
    }
}

void SdlInput::Translate(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        Application::Quit();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        // Minimising and going to the background share paused_, so when both arrive the listener
        // hears of the pause once. The flag is set even when no listener is there.
        if (!paused_ && listener_.onPause) {
            listener_.onPause(true);
        }
        paused_ = true;
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        if (paused_ && listener_.onPause) {
            listener_.onPause(false);
        }
        paused_ = false;
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        // Not hidden/shown: SDL hides and shows the window while it looks
        // for a renderer, which is no pause.
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!paused_ && listener_.onPause) {
                listener_.onPause(true);
            }
            paused_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
            if (paused_ && listener_.onPause) {
                listener_.onPause(false);
            }
            paused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (listener_.onFocus) {
                listener_.onFocus(true);
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (listener_.onFocus) {
                listener_.onFocus(false);
            }
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (listener_.onResize) {
                listener_.onResize();
            }
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat is skipped, so holding a key down does not feed further presses.
        if (e.key.repeat == 0) {
            const KeyCode k = MapKey(e.key.keysym.sym, e.key.keysym.scancode);
            if (k != KeyCode::None) {
                Input::FeedKey(k, e.type == SDL_KEYDOWN);
            }
        }
        break;
    case SDL_TEXTINPUT:
        Input::FeedText(e.text.text);
        break;
    case SDL_MOUSEMOTION: {
        const Vector2 p = MousePixels(e.motion.x, e.motion.y);
        Input::FeedMousePosition(p);
        // Touch 0 follows the mouse only while the left button is held; motion made up from a real
        // touch is left to the finger events.
        if (mouseTouch_ && e.motion.which != SDL_TOUCH_MOUSEID) {
            Input::FeedTouch(0, TouchPhase::Moved, p);
        }
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        const int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                           : e.button.button == SDL_BUTTON_RIGHT ? 1
                           : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                 : -1;
        const Vector2 p = MousePixels(e.button.x, e.button.y);
        Input::FeedMousePosition(p);
        if (button >= 0) {
            Input::FeedMouseButton(button, down);
        }
        // A mouse made up from a real touch already has its finger.
        if (button == 0 && e.button.which != SDL_TOUCH_MOUSEID && down != mouseTouch_) {
            mouseTouch_ = down;
            Input::FeedTouch(0, down ? TouchPhase::Began : TouchPhase::Ended, p);
        }
        break;
    }
    case SDL_MOUSEWHEEL: {
        const float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        Input::FeedScroll({static_cast<float>(e.wheel.x) * dir, static_cast<float>(e.wheel.y) * dir});
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Touches SDL makes up from the mouse would double the mouse's own.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) {
            break;
        }
        // Only a press may allocate; motion or release of a finger with no recorded press gets -1
        // and is ignored.
        const int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (slot < 0) {
            break;
        }
        const Vector2 p = FingerPixels(e.tfinger.x, e.tfinger.y);
        const TouchPhase phase = e.type == SDL_FINGERDOWN   ? TouchPhase::Began
                                 : e.type == SDL_FINGERUP   ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
        Input::FeedTouch(slot, phase, p);
        // The number is freed only after Ended has been fed with it; from then on a new finger may
        // take it.
        if (e.type == SDL_FINGERUP) {
            fingers_.erase(e.tfinger.fingerId);
        }
        break;
    }
    default:
        break;
    }
}

void SdlInput::Pump()
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        Translate(e);
    }
}

}  // namespace Engine
