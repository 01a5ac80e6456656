/*
 * Forwards press, drag and wheel events to a DragCameraZ and holds no drag state itself. Each
 * handler goes through camera(), which yields null while this component is inactive or disabled,
 * so events that arrive then are dropped.
 */
#include "ui/frontend/map/DragCameraItem.h"

#include "ui/frontend/map/DragCameraZ.h"

#include "platform/engine/GameObject.h"

void DragCameraItem::Awake()
{
    // A camera already set in the scene wins over the parents' one.
    if (!draggableCamera) {
        draggableCamera = GetComponentInParent<DragCameraZ>();
    }
}

DragCameraZ* DragCameraItem::camera() const
{
    return isActiveAndEnabled() ? draggableCamera.get() : nullptr;
}

void DragCameraItem::OnPress(bool isPressed)
{
    if (DragCameraZ* c = camera()) {
        c->Press(isPressed);
    }
}

void DragCameraItem::OnDrag(Engine::Vector2 delta)
{
    if (DragCameraZ* c = camera()) {
        c->Drag(delta);
    }
}

void DragCameraItem::OnDragEnd()
{
    if (DragCameraZ* c = camera()) {
        c->DragEnd();
    }
}

void DragCameraItem::OnScroll(float delta)
{
    if (DragCameraZ* c = camera()) {
        c->Scroll(delta);
    }
}
