#pragma once
// Drag-scrolled content inside a clipping panel on the same object. Dragging
// moves the object and moves the panel's clip offset back, so the window
// stays and the content slides. On release the content keeps its momentum
// (a velocity in units per 1/60 s, decaying in real time) and, with
// MomentumAndSpring, springs back inside the window when it overshot.
// Notifications: drag started, drag finished, each momentum step, and
// stopped moving (once per stop). Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector3.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIEventReceiver.h"
#include "platform/widgets/UIMath.h"

#include <vector>

namespace Engine {

class UIPanel;
class UIProgressBar;
class UICenterOnChild;

class UIScrollView : public Component, public UIEventReceiver {
public:
    enum class Movement { Horizontal, Vertical, Unrestricted };
    enum class DragEffect { None, Momentum, MomentumAndSpring };

    Movement movement = Movement::Horizontal;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;
    bool disableDragIfFits = false;
    bool smoothDragStart = true;
    bool rubberBand = true;  // an overshooting drag moves at half speed
    float scrollWheelFactor = 0.25f;
    float momentumAmount = 35.0f;
    // Where ResetPosition puts the content.
    Pivot contentPivot = Pivot::TopLeft;
    ObjectRef<UIProgressBar> horizontalScrollBar;
    ObjectRef<UIProgressBar> verticalScrollBar;

    EventList onDragStarted;
    EventList onDragFinished;
    EventList onMomentumMove;
    EventList onStoppedMoving;

    static const std::vector<UIScrollView*>& list();

    UIPanel* panel() const;
    UICenterOnChild* centerOnChild = nullptr;  // set by the centring component

    Vector3 currentMomentum() const { return momentum_; }
    void SetCurrentMomentum(Vector3 m) { momentum_ = m; }
    bool isDragging() const { return pressed_ && dragStarted_; }
    bool isPressed() const { return pressed_; }
    bool isMoving() const { return moving_; }

    // Content bounds in the panel's space (all widgets below the object),
    // measured once a frame; InvalidateBounds after changing rows mid-frame.
    Rect bounds() const;
    void InvalidateBounds();
    bool canMoveHorizontally() const;
    bool canMoveVertically() const;
    bool shouldMove() const;

    // Content back inside the window: instantly, or by a spring.
    bool RestrictWithinBounds(bool instant);
    bool RestrictWithinBounds(bool instant, bool horizontal, bool vertical);
    // How far the content must move to sit inside the window, along the
    // axes it scrolls.
    Vector2 ConstrainOffset() const;
    void DisableSpring();
    void UpdateScrollbars(bool recalculateBounds = true);
    // 0..1 along each axis: (0, 0) shows the top-left of the content.
    void SetDragAmount(float x, float y, bool updateScrollbars);
    void ResetPosition();
    // Places the content from the scroll bars' values.
    void UpdatePosition();
    void MoveRelative(Vector3 relative);
    void MoveAbsolute(Vector3 worldOffset);

    // Driven by the event system (directly or through UIDragScrollView).
    void Press(bool pressed);
    void Drag(Vector2 screenDelta);
    void Scroll(float delta);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void OnPress(bool isPressed) override { Press(isPressed); }
    void OnDrag(Vector2 delta) override { Drag(delta); }
    void OnScroll(float delta) override { Scroll(delta); }
    std::string TypeName() const override { return "UIScrollView"; }

    // One momentum step of dt real seconds (LateUpdate runs it each frame).
    void Advance(float dt);

private:
    void OnScrollBar();
    void HookBars();
    Vector3 ToParent(Vector2 screenDelta) const;

    mutable Rect bounds_;
    mutable int boundsFrame_ = -1;
    Vector3 momentum_;
    float scroll_ = 0.0f;
    bool pressed_ = false;
    bool dragStarted_ = false;
    bool skipFirstDrag_ = false;
    bool moving_ = false;
    bool ignoreBars_ = false;
    int dragId_ = -100;
    int hBarHandler_ = 0;
    int vBarHandler_ = 0;
    ObjectRef<UIProgressBar> hookedH_;
    ObjectRef<UIProgressBar> hookedV_;
};

}  // namespace Engine
