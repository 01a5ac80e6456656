#pragma once
// Put on items inside a scroll view (with a UICollider) so that pressing and
// dragging an item drags the whole view; the item still gets its own click
// when the pointer did not move.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UIEventReceiver.h"

namespace Engine {

class UIScrollView;

class UIDragScrollView : public Component, public UIEventReceiver {
public:
    // Found among the parents when not set.
    ObjectRef<UIScrollView> scrollView;

    void Start() override;
    void OnPress(bool isPressed) override;
    void OnDrag(Vector2 delta) override;
    void OnScroll(float delta) override;
    std::string TypeName() const override { return "UIDragScrollView"; }

private:
    UIScrollView* view();
};

}  // namespace Engine
