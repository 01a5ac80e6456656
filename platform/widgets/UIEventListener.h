#pragma once
// Delegates for the pointer events of any object with a UICollider (or one
// the 3D pick hook returns), for code that wants to hear taps without
// writing a component. Get adds the listener when the object has none.
// One slot per event: assigning replaces.

#include "platform/engine/Component.h"
#include "platform/widgets/UIEventReceiver.h"

#include <functional>

namespace Engine {

class UIEventListener : public Component, public UIEventReceiver {
public:
    using VoidDelegate = std::function<void(GameObject*)>;
    using BoolDelegate = std::function<void(GameObject*, bool)>;
    using FloatDelegate = std::function<void(GameObject*, float)>;
    using VectorDelegate = std::function<void(GameObject*, Vector2)>;

    VoidDelegate onClick;
    VoidDelegate onDoubleClick;
    BoolDelegate onHover;
    BoolDelegate onPress;
    BoolDelegate onSelect;
    FloatDelegate onScroll;
    VoidDelegate onDragStart;
    VectorDelegate onDrag;
    VoidDelegate onDragEnd;

    // Free to use: whatever the caller wants to find again in a handler.
    int parameter = 0;

    static UIEventListener* Get(GameObject* object);

    void OnClick() override;
    void OnDoubleClick() override;
    void OnHover(bool isOver) override;
    void OnPress(bool isPressed) override;
    void OnSelect(bool selected) override;
    void OnScroll(float delta) override;
    void OnDragStart() override;
    void OnDrag(Vector2 delta) override;
    void OnDragEnd() override;
    std::string TypeName() const override { return "UIEventListener"; }
};

}  // namespace Engine
