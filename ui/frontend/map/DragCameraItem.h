#pragma once
// Put on a widget over the flat map (with a collider) so that pressing,
// dragging and scrolling it drives the map's DragCameraZ. Main thread.
// Failure: without a camera (set, or found among the parents) nothing happens.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UIEventReceiver.h"

#include <string>

class DragCameraZ;

class DragCameraItem : public Engine::Component, public Engine::UIEventReceiver {
public:
    Engine::ObjectRef<DragCameraZ> draggableCamera;

    void Awake() override;
    void OnPress(bool isPressed) override;
    void OnDrag(Engine::Vector2 delta) override;
    void OnDragEnd() override;
    void OnScroll(float delta) override;
    std::string TypeName() const override { return "DragCameraItem"; }

private:
    DragCameraZ* camera() const;
};
