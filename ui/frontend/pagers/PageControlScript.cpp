/*
 * Creates the page dots and keeps one of them lit. GeneratePageControl fills
 * PageControlObjectList, and the scroll events bound in Start lead through UpdateIndex to
 * ChangeControlIndex, which moves the glow. MiddleChild supplies the page, so the dots must stand
 * in the same order as the view's pages.
 */
#include "ui/frontend/pagers/PageControlScript.h"

#include "ui/frontend/pagers/MiddleChild.h"
#include "ui/frontend/pagers/PageIndicatorScript.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UICenterOnChild.h"
#include "platform/widgets/UIGrid.h"
#include "platform/widgets/UIScrollView.h"

#include <algorithm>

void PageControlScript::Start()
{
    // With the flag off nothing is bound, and the dots change only when other code calls
    // UpdateIndex or ChangeControlIndex.
    if (!isHandlingEvents) {
        return;
    }
    if (Engine::UIScrollView* view = PageScrollView.get()) {
        for (Engine::EventList* list : {&view->onDragFinished, &view->onMomentumMove, &view->onStoppedMoving}) {
            Engine::EventDelegate::Add(*list, [this] { PageDragFinished(); });
        }
    }
    if (Engine::UICenterOnChild* centre = Center.get()) {
        centre->onFinished = [this] { PageDragFinished(); };
    }
}

void PageControlScript::GeneratePageControl(int numPages)
{
    Engine::UIGrid* grid = PageControlObjectGrid.get();
    for (int i = 0; i < numPages; ++i) {
        Engine::GameObject* dot = Engine::Templates::Has(PageControlTemplate)
                                      ? Engine::Instantiate(PageControlTemplate)
                                      : nullptr;
        // An unknown template ends the loop at once; dots already made stay in the list.
        if (!dot) {
            break;
        }
        if (grid) {
            dot->transform().SetParent(&grid->transform(), false);
        }
        dot->transform().SetLocalScale(Engine::Vector3::one());
        dot->SetName("circle" + std::to_string(i));
        PageControlObjectList.emplace_back(dot);
        RepositionGrid();
    }
    RepositionGrid();
    // Lights the first dot whatever page the view is on; the next scroll event corrects it.
    ChangeControlIndex(0);
}

void PageControlScript::UpdateIndex()
{
    const Engine::UIScrollView* view = PageScrollView.get();
    // Leaves controlIndex and the glows as they were, rather than falling back to the first dot.
    if (!gameObject()->activeInHierarchy() || PageControlObjectList.empty() || !view) {
        return;
    }
    ChangeControlIndex(MiddleChild::Index(*view));
}

void PageControlScript::ChangeControlIndex(int newIndex)
{
    if (PageControlObjectList.empty()) {
        return;
    }
    // With 4 dots, 7 becomes 3 and -1 becomes 0, so the lookup below stays in range.
    controlIndex = std::clamp(newIndex, 0, static_cast<int>(PageControlObjectList.size()) - 1);
    // Every dot goes dark first, so the previously lit one need not be remembered.
    for (auto& ref : PageControlObjectList) {
        if (Engine::GameObject* dot = ref.get()) {
            if (auto* indicator = dot->GetComponent<PageIndicatorScript>()) {
                indicator->HideGlow();
            }
        }
    }
    if (Engine::GameObject* lit = PageControlObjectList[static_cast<std::size_t>(controlIndex)].get()) {
        if (auto* indicator = lit->GetComponent<PageIndicatorScript>()) {
            indicator->ShowGlow();
        }
    }
}

void PageControlScript::RepositionGrid()
{
    if (Engine::UIGrid* grid = PageControlObjectGrid.get()) {
        grid->Reposition();
    }
}
