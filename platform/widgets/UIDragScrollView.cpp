/*
 * Passes press, drag and scroll events from an object on to its scroll view, which is looked up
 * among the parents and then remembered.
 */
#include "platform/widgets/UIDragScrollView.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UIScrollView.h"

namespace Engine {

UIScrollView* UIDragScrollView::view()
{
    // An empty result is not final: the next event searches again.
    if (!scrollView) {
        scrollView = GetComponentInParent<UIScrollView>();
    }
    return scrollView.get();
}

void UIDragScrollView::Start() { view(); }

void UIDragScrollView::OnPress(bool isPressed)
{
    // A view on this same object gets nothing forwarded from here.
    if (UIScrollView* v = view(); v && v->gameObject() != gameObject()) {
        v->Press(isPressed);
    }
}

void UIDragScrollView::OnDrag(Vector2 delta)
{
    if (UIScrollView* v = view(); v && v->gameObject() != gameObject()) {
        v->Drag(delta);
    }
}

void UIDragScrollView::OnScroll(float delta)
{
    if (UIScrollView* v = view(); v && v->gameObject() != gameObject()) {
        v->Scroll(delta);
    }
}

}  // namespace Engine
