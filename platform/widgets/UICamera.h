#pragma once
// The toolkit's event system. Once a frame, before components update, it
// reads Engine::Input (mouse button 0 and touches) and tells the object under
// each pointer: press and release, click (only when the pointer did not move
// past the click threshold), drag start, drag and drag end (to the pressed
// object, wherever the pointer is), scroll and hover. The top-most UI
// collider wins (panel depth, then widget depth); where no widget is hit the
// 3D pick hook may name an object. A press selects its object. Main thread.

#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

#include <functional>

namespace Engine {

class GameObject;
class UIEventReceiver;

class UICamera {
public:
    // One pointer's state while it is down (or hovering, for the mouse).
    struct MouseOrTouch {
        int id = -1;  // -1 is the mouse
        Vector2 pos;
        Vector2 lastPos;
        Vector2 delta;
        Vector2 totalDelta;
        ObjectRef<GameObject> pressed;
        ObjectRef<GameObject> current;
        bool dragStarted = false;
        bool clickable = true;
        bool isTouch = false;
        float pressTime = 0.0f;
    };

    // Pixels a pointer moves before a drag starts, and before a click is off.
    static inline float mouseDragThreshold = 4.0f;
    static inline float mouseClickThreshold = 10.0f;
    static inline float touchDragThreshold = 20.0f;
    static inline float touchClickThreshold = 30.0f;
    static inline bool inputEnabled = true;

    // The game's seam for 3D objects under a screen point (colliders seen by
    // the main camera); nothing is picked while it is empty.
    static inline std::function<GameObject*(Vector2 screenPoint)> pick3D;

    static GameObject* selectedObject();
    static void SetSelectedObject(GameObject* object);
    static GameObject* hoveredObject();
    // The pointer whose event is being delivered, or null outside delivery.
    static MouseOrTouch* currentTouch();
    static int currentTouchID();
    static Vector2 lastTouchPosition();
    static bool isDragging();
    // True while some pointer holds this object pressed.
    static bool IsPressed(const GameObject* object);
    // True when the last hit test found a widget (not a 3D object).
    static bool isOverUI();

    // The object under a screen point: top-most widget, else the 3D hook's.
    static GameObject* Raycast(Vector2 screenPoint);
    static GameObject* RaycastUI(Vector2 screenPoint);

    // Viewport (0..1) to world space under the UI root (pixels).
    static Vector3 ViewportToWorldPoint(Vector3 viewport);
    static Vector3 WorldToViewportPoint(Vector3 world);

    // Calls fn on every enabled receiver on the object.
    static void Notify(GameObject* object, const std::function<void(UIEventReceiver&)>& fn);

    // Adds the event system to the world (once); UIRoot does it.
    static void Install();
    // One pass over the input; the installed system calls it each frame.
    static void ProcessInput();
    // Forgets pointers and selection (world resets).
    static void Reset();
};

}  // namespace Engine
