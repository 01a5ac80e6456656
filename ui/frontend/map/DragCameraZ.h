#pragma once
// A camera rig over the flat level map, dragged along its local z by the
// toolkit's press, drag and wheel events (on its own collider, or on any
// DragCameraItem below it): each drag event aims one unit of z ahead or
// back by the drag's vertical sign, a release leaves momentum that decays,
// and a rig past its z limits springs back (or snaps, without momentum).
// Main thread; runs on real time. Failure: without `rootForBounds` it logs
// and disables itself; without a target every step does nothing.
//
// Invariant: isScrolling holds while a press, the momentum, a spring or the
// level tween may still move the rig; it clears once the rig rests inside
// its limits.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/widgets/UIEventReceiver.h"

#include <string>

namespace Engine {
class GameObject;
class Transform;
class UIRoot;
}  // namespace Engine

class DragCameraZ : public Engine::Component, public Engine::UIEventReceiver {
public:
    enum class DragEffect { None = 0, Momentum = 1, MomentumAndSpring = 2 };

    static inline DragCameraZ* instance = nullptr;

    // A drag event aims this far along z, whatever its length.
    static constexpr float kStepPerDrag = 1.0f;
    // How far past each limit the rig may be pulled before the spring takes it back.
    static constexpr float kSlackBelow = 0.1f;
    static constexpr float kSlackAbove = 1.0f;
    // The camera stands this far before a level's node so it looks down on it.
    static constexpr float kLevelLead = 1.5f;

    Engine::ObjectRef<Engine::GameObject> target;  // the rig
    Engine::ObjectRef<Engine::GameObject> rootForBounds;
    Engine::Vector2 scale{1.0f, 1.0f};
    float scrollWheelFactor = 0.0f;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool smoothDragStart = true;
    float momentumAmount = 35.0f;
    // Only the z of each counts as a limit; the rest is where the rig's x and y rest.
    Engine::Vector3 minBound;
    Engine::Vector3 maxBound;
    float springAmt = 13.0f;
    float elasticSpringBackTime = 0.5f;
    bool isScrolling = false;
    bool isDragging = false;

    Engine::Vector3 currentMomentum() const { return mMomentum; }
    void SetCurrentMomentum(Engine::Vector3 m) { mMomentum = m; }

    void Press(bool isPressed);
    void Drag(Engine::Vector2 delta);
    void DragEnd();
    void Scroll(float delta);
    // True when the rig was outside its z limits (and is now on its way back).
    bool ConstrainToBounds(bool immediate);
    void UpdateBounds(float minZ, float maxZ);
    void StopScroll();
    void ScrollToLevel(Engine::Vector3 levelPosition, bool anim);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnPress(bool isPressed) override { Press(isPressed); }
    void OnDrag(Engine::Vector2 delta) override { Drag(delta); }
    void OnScroll(float delta) override { Scroll(delta); }
    std::string TypeName() const override { return "DragCameraZ"; }

    // Working state, kept between events and frames.
    Engine::Transform* mTrans = nullptr;
    Engine::ObjectRef<Engine::UIRoot> mRoot;
    bool mPressed = false;
    bool mDragStarted = false;
    Engine::Vector3 mMomentum;
    float mScroll = 0.0f;
    Engine::Vector3 localPos, velocity, dragPos, liftPos;
    Engine::Vector2 startDelta;

private:
    void TweenFinished();
    void DisableSpring();
    void SpringToEdge();
    // One step of dt real seconds (Update runs it every frame).
    void Advance(float dt);
    float LimitedZ(float z) const;
};
