/*
 * Ties a store screen's scroll panel, grid and snapping together, so that one handler hears which
 * button is centred. Place puts every button at the grid's origin and leaves spreading them out to
 * Relayout, which therefore has to follow it. The panel, grid and paging references are tested
 * before use, so a carousel lacking one still does the rest.
 */
#include "economy/store/StoreCarousel.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UICenterOnChild.h"
#include "platform/widgets/UIDragScrollView.h"
#include "platform/widgets/UIEventListener.h"
#include "platform/widgets/UIGrid.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIScrollView.h"

void StoreCarousel::BindNotices(const std::function<void(Engine::GameObject*)>& centred) const
{
    // The closure copies this reference instead of capturing this, since the carousel may be a
    // short-lived view that is gone when a notice comes.
    const Engine::ObjectRef<Engine::UICenterOnChild> centre = CenterOn;
    const auto settled = [centre, centred] {
        if (centre) {
            centred(centre->centeredObject());
        }
    };
    if (scrollView) {
        Engine::EventDelegate::Add(scrollView->onDragFinished, settled);
        Engine::EventDelegate::Add(scrollView->onStoppedMoving, settled);
        Engine::EventDelegate::Add(scrollView->onMomentumMove, settled);
    }
    if (CenterOn) {
        CenterOn->onFinished = settled;
        CenterOn->onCenter = centred;
    }
}

void StoreCarousel::Place(Engine::GameObject& button, std::function<void()> tapped) const
{
    if (grid) {
        button.transform().SetParent(&grid->transform(), false);
    }
    button.transform().SetLocalPosition({});
    button.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    if (auto* drag = button.GetComponent<Engine::UIDragScrollView>()) {
        drag->scrollView = scrollView;
    }
    Engine::UIEventListener::Get(&button)->onClick = [tapped = std::move(tapped)](Engine::GameObject*) { tapped(); };
}

void StoreCarousel::Relayout() const
{
    if (!grid) {
        return;
    }
    grid->Reposition();
    const Engine::UIPanel* panel = scrollView ? scrollView->panel() : nullptr;
    // A clip region's y is its centre, not an edge, so it serves directly as the grid's height.
    grid->transform().SetLocalPosition({0.0f, panel ? panel->baseClipRegion.y : 0.0f, 0.0f});
}

void StoreCarousel::Centre(Engine::Transform& button) const
{
    if (CenterOn) {
        CenterOn->CenterOn(&button);
    }
}

void StoreCarousel::SetVisible(bool value) const
{
    if (scrollView) {
        scrollView->gameObject()->SetActive(value);
    }
}
