/*
 * Enlarges the middle child of a scroll view. Start hooks DragFinished to the view's movement
 * events and to the end of a snap; each call asks MiddleChild for an index and scales that entry
 * of ScrollViewChildObjects.
 */
#include "ui/frontend/pagers/Carousel.h"

#include "ui/frontend/pagers/MiddleChild.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UICenterOnChild.h"
#include "platform/widgets/UIScrollView.h"

#include <algorithm>

void Carousel::Start()
{
    if (Engine::UICenterOnChild* centre = CenterOn.get()) {
        centre->onFinished = [this] { DragFinished(); };
    }
    if (Engine::UIScrollView* view = scrollview.get()) {
        for (Engine::EventList* list : {&view->onMomentumMove, &view->onDragFinished, &view->onStoppedMoving}) {
            Engine::EventDelegate::Add(*list, [this] { DragFinished(); });
        }
        Engine::EventDelegate::Add(view->onDragStarted, [this] { DragStarted(); });
    }
}

int Carousel::GetCenteredChildIndex() const
{
    const Engine::UIScrollView* view = scrollview.get();
    return view ? MiddleChild::Index(*view) : 0;
}

void Carousel::DragFinished()
{
    if (ScrollViewChildObjects.empty() || !ShouldScaleCenteredChild) {
        return;
    }
    // The index counts the view's content, not this list, so it is clamped: with 3 entries, index
    // 5 becomes 2.
    const int index =
        std::clamp(GetCenteredChildIndex(), 0, static_cast<int>(ScrollViewChildObjects.size()) - 1);
    // The scale is set, not multiplied, so repeated events leave the child at 1.2.
    if (Engine::GameObject* child = ScrollViewChildObjects[static_cast<std::size_t>(index)].get()) {
        child->transform().SetLocalScale(Engine::Vector3::one() * kCentredScale);
    }
}
