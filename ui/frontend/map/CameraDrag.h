#pragma once
// The level map's camera rig on its path (world z): one finger or the mouse
// drags it, a release after a moving press flings it, the wheel steps it, and
// the map asks it to scroll to a level's node at once or smoothly. Input is
// read each frame, motion applied each physics step, and every step clamps
// the rig to the limits fixed on its first frame. Main thread only; without a
// target or a body the steps do nothing.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"

namespace Engine {
class Camera;
class GameObject;
class Rigidbody;
}  // namespace Engine

class CameraDrag : public Engine::Component {
public:
    static inline CameraDrag* instance = nullptr;

    // Scene references.
    Engine::ObjectRef<Engine::GameObject> target;  // the rig; carries the body
    Engine::ObjectRef<Engine::Rigidbody> rigidbody;
    Engine::ObjectRef<Engine::Camera> mapCamera;

    // The ends of the travel in the parent's space (world space without a
    // parent); turned into the world-space limits once, on the first frame.
    Engine::Vector3 startPos, endPos;
    Engine::Vector3 actualStartPos, actualEndPos;

    float moveDrag = 3.3f;
    float moveSpeed = 500.0f;
    float dragFactor = 0.1f;
    float elasticSpringBackTime = 0.5f;
    // World units per notch of the mouse wheel; wheel up goes along the path.
    float wheelStep = 0.5f;
    // The rig moves this far per screen pixel of drag.
    static constexpr float kUnitsPerPixel = 0.003f;
    // A press must move more than this share of the viewport to count as a drag.
    static constexpr float kDragThreshold = 0.009f;

    bool shouldUpdate = true;
    bool isAutoScrolling = false;
    bool shouldAnimAutoScroll = true;
    Engine::Vector3 autoScrollPosition;

    // Handed from the frame step to the physics step. A clickOrigin of zero
    // means no press is armed; timeInterval above zero means a moving press
    // has ended and its fling waits for the next physics step.
    Engine::Vector3 clickOrigin, dragOrigin, basePos, lastMousePos, currentInputPos, direction;
    float touchTimeStart = 0.0f, touchTimeFinish = 0.0f, timeInterval = 0.0f;
    bool isMoving = false, isDragging = false, _IsScrolling = false;

    bool IsScrolling() const { return _IsScrolling || isDragging || isMoving; }
    void ScrollToLevel(Engine::Vector3 levelPosition, bool anim);
    void StopScrolling();
    void SpringToEdge();
    // Turns startPos and endPos into the world-space limits, as the first
    // frame does; the map calls it once it has written the end of its path.
    void UpdateLimits();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
    std::string TypeName() const override { return "CameraDrag"; }

private:
    bool Blocked() const;
    void Press(Engine::Vector3 at);
    void MoveTo(Engine::Vector3 at);
    void StayStill();
    void Release(Engine::Vector3 at);
    void Wheel(float notches);
    void AutoScrollStep(Engine::Rigidbody& body, Engine::GameObject& rig);
    void DragStep(Engine::Rigidbody& body, Engine::GameObject& rig);
    void ClampToLimits(Engine::Rigidbody& body, Engine::GameObject& rig);

    // A finger or the button is down. While it is and the press has not yet
    // moved far enough to drag, the physics step leaves the press armed, so a
    // slow start still becomes a drag.
    bool pressHeld_ = false;
};
