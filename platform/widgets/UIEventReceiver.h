#pragma once
// What a component implements to hear the pointer: the event system calls
// these on every enabled component of the object that was hit (a widget
// with a UICollider, or a 3D object from the pick hook). Drag deltas are
// screen pixels; multiply by the root's pixel size adjustment for UI units.

#include "platform/engine/Vector2.h"

namespace Engine {

class GameObject;

class UIEventReceiver {
public:
    virtual ~UIEventReceiver() = default;
    virtual void OnHover(bool /*isOver*/) {}
    virtual void OnPress(bool /*isPressed*/) {}
    virtual void OnClick() {}
    virtual void OnDoubleClick() {}
    virtual void OnSelect(bool /*selected*/) {}
    virtual void OnDragStart() {}
    virtual void OnDrag(Vector2 /*delta*/) {}
    virtual void OnDragEnd() {}
    virtual void OnScroll(float /*delta*/) {}
};

}  // namespace Engine
