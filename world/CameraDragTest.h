#pragma once
// The trial form of the level map's camera drag: a camera rig placed along
// one axis from a scroll panel's vertical bar, half the travel before the
// first drag and all of it from then on. Checked every physics step. The
// last one started is the instance. Main thread only. Nothing fails: without
// a rig, a body or a bar the missing step is skipped.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"

#include <string>

namespace Engine {
class GameObject;
class UIScrollView;
}  // namespace Engine

class CameraDragTest : public Engine::Component {
public:
    Engine::ObjectRef<Engine::GameObject> target;
    Engine::Vector3 startPos;
    Engine::Vector3 endPos;
    Engine::Vector3 actualStartPos;
    Engine::Vector3 actualEndPos;
    float moveDrag = 3.3f;
    bool isDragging = false;
    bool isMoving = false;
    bool isMomentumMove = false;
    bool _IsScrolling = false;
    bool isAutoScrolling = false;
    bool shouldAnimAutoScroll = true;
    Engine::Vector3 autoScrollPosition;
    Engine::Vector3 clickOrigin;
    Engine::ObjectRef<Engine::UIScrollView> scrollView;
    float multiplyFactor = 0.0f;
    float dragFactor = 0.5f;

    static inline CameraDragTest* instance = nullptr;

    bool IsScrolling() const { return _IsScrolling || isDragging || isMoving; }
    // Recorded only: the camera still follows the bar.
    void ScrollToLevel(Engine::Vector3 levelPosition, bool anim);
    void StopScrolling();

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "CameraDragTest"; }
};
