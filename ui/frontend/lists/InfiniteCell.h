#pragma once
// What every cell of a recycled list shares, rows and section headers alike:
// the list that binds it (a populator or a recycled scroll view), the pool
// and list positions, and the watch on its
// label that tells the list when the cell has left the window while the list
// moves, so the list can recycle it. Its collider is on only while it shows.
// Main thread only; a cell without a list or window does nothing.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {
class UICollider;
class UILabel;
class UIPanel;
}  // namespace Engine

class InfiniteListPopulator;
class ReusableScrollView;

class InfiniteCell : public Engine::Component {
public:
    // --- set by the template
    Engine::ObjectRef<Engine::UILabel> label;  // its visibility is the cell's
    // --- set by the owning list when it binds the cell
    Engine::ObjectRef<Engine::UIPanel> panel;
    Engine::ObjectRef<InfiniteListPopulator> listPopulator;        // owner when a populator binds it
    Engine::ObjectRef<ReusableScrollView> reusableScrollView;      // owner when a recycled view binds it
    int itemNumber = 0;     // pool position
    int itemDataIndex = 0;  // list position shown
    // Invariant: the collider is enabled exactly while isVisible is true
    // (after the first visibility change).
    bool isVisible = true;
    Engine::ObjectRef<Engine::UICollider> thisCollider;

    // Whichever of the two owners bound the cell; null for a loose cell.
    InfiniteListPopulator* owner() const;

    void CheckVisibilty();
    bool verifyVisibility() const;

    void Update() override;
    std::string TypeName() const override { return "InfiniteCell"; }
};
