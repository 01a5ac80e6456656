#pragma once
// The page dots under a paged scroll panel: made from a template into a
// grid, one per page, and after every drag, glide or snap the dot of the
// page in (or heading for) the middle lights. Main thread only. Nothing
// fails: while inactive or without dots it lights nothing.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
class UICenterOnChild;
class UIGrid;
class UIScrollView;
}  // namespace Engine

class PageControlScript : public Engine::Component {
public:
    Engine::ObjectRef<Engine::UIScrollView> PageScrollView;
    Engine::ObjectRef<Engine::UIGrid> PageControlObjectGrid;
    std::vector<Engine::ObjectRef<Engine::GameObject>> PageControlObjectList;
    int controlIndex = 0;
    std::string PageControlTemplate;  // carries a PageIndicatorScript
    Engine::ObjectRef<Engine::UICenterOnChild> Center;
    bool isHandlingEvents = true;

    // Adds numPages dots (those already there stay) and lights the first.
    void GeneratePageControl(int numPages);
    void UpdateIndex();
    // Lights one dot, the index clamped to the dots there are.
    void ChangeControlIndex(int newIndex);
    void RepositionGrid();

    void Start() override;
    std::string TypeName() const override { return "PageControlScript"; }

private:
    void PageDragFinished() { UpdateIndex(); }
};
