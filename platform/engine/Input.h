#pragma once
// Keys, mouse and touches as the game reads them each frame.
//
// The back end (or a test) feeds events at any time; they take effect at the
// start of the next frame (BeginFrame), so "down this frame" and "up this
// frame" are true for exactly one frame. Positions are pixels with the origin
// at the bottom-left and y growing upwards, as the game's swipe rules expect.
// Main thread only.

#include "platform/engine/Vector2.h"

#include <string>
#include <vector>

namespace Engine {

enum class KeyCode {
    None,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, LeftShift, RightShift, LeftControl, RightControl,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

class Input {
public:
    // Reading, during a frame.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static Vector2 mouseScrollDelta();
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    // Text typed this frame (UTF-8), for text inputs.
    static const std::string& inputString();

    // Feeding, from the back end or a test.
    static void FeedKey(KeyCode key, bool pressed);
    static void FeedMouseButton(int button, bool pressed);
    static void FeedMousePosition(Vector2 position);
    static void FeedScroll(Vector2 delta);
    static void FeedTouch(int fingerId, TouchPhase phase, Vector2 position);
    static void FeedText(const std::string& utf8);

    // Called by the engine at the start and end of every frame.
    static void BeginFrame();
    static void EndFrame();
    // Forgets every state and queued event (tests, scene resets).
    static void Reset();
};

}  // namespace Engine
