/*
 * Arranges the children in a grid whose columns and rows fit their largest member. Reposition
 * measures every child first, then sizes the columns and rows, turns the sizes into running
 * offsets, and only then moves the children. It finishes by updating an enclosing scroll view and
 * running onReposition, which also runs when there are no children.
 */
#include "platform/widgets/UITable.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UIWidget.h"

#include <algorithm>

namespace Engine {

std::vector<Transform*> UITable::GetChildList() const
{
    std::vector<Transform*> list = LaidOutChildren();
    if (sorting == Sorting::Alphabetic) {
        SortByName(list);
    } else if (sorting == Sorting::Custom && onCustomSort) {
        // The stable sort leaves children that compare equal in their existing order. Custom
        // without a comparator keeps the order of LaidOutChildren.
        std::stable_sort(list.begin(), list.end(), onCustomSort);
    }
    return list;
}

void UITable::Reposition()
{
    initDone_ = true;
    const auto list = GetChildList();
    if (list.empty()) {
        // The callback runs from a copy, so it may replace onReposition while it runs.
        if (auto callback = onReposition) {
            callback();
        }
        return;
    }
    const int cols = columns > 0 ? columns : static_cast<int>(list.size());
    // Rounds up so a part-filled last row counts: 7 children in 3 columns give (7 + 2) / 3 = 3
    // rows. The list isn't empty here, so cols is at least 1.
    const int rows = (static_cast<int>(list.size()) + cols - 1) / cols;
    // Each child's bounds relative to its own origin, in the table's space.
    std::vector<Rect> b;
    b.reserve(list.size());
    for (Transform* t : list) {
        Rect r = UICalculateRelativeWidgetBounds(transform(), *t);
        const Vector3 p = t->localPosition();
        r.x -= p.x;
        r.y -= p.y;
        b.push_back(r);
    }
    std::vector<float> colW(static_cast<std::size_t>(cols), 0.0f);
    std::vector<float> rowH(static_cast<std::size_t>(rows), 0.0f);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::size_t c = i % static_cast<std::size_t>(cols);
        const std::size_t r = i / static_cast<std::size_t>(cols);
        colW[c] = std::max(colW[c], b[i].width);
        rowH[r] = std::max(rowH[r], b[i].height);
    }
    std::vector<float> colX(static_cast<std::size_t>(cols), 0.0f);
    for (std::size_t c = 1; c < colX.size(); ++c) {
        // Padding counts on both sides of a cell. With a first column 100 wide and padding.x 5,
        // the second starts at 110 and its content at 115.
        colX[c] = colX[c - 1] + colW[c - 1] + padding.x * 2.0f;
    }
    std::vector<float> rowY(static_cast<std::size_t>(rows), 0.0f);
    for (std::size_t r = 1; r < rowY.size(); ++r) {
        rowY[r] = rowY[r - 1] + rowH[r - 1] + padding.y * 2.0f;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::size_t c = i % static_cast<std::size_t>(cols);
        const std::size_t r = i / static_cast<std::size_t>(cols);
        Vector3 p = list[i]->localPosition();
        // Subtracting xMin lines up the child's left edge with the cell, wherever its origin lies
        // within its bounds.
        p.x = colX[c] + padding.x - b[i].xMin();
        if (direction == Direction::Down) {
            p.y = -(rowY[r] + padding.y) - b[i].yMax();
        } else {
            p.y = rowY[r] + padding.y - b[i].yMin();
        }
        list[i]->SetLocalPosition(p);
    }
    if (auto* sv = GetComponentInParent<UIScrollView>()) {
        // The scroll view measures its bounds once a frame, so the old ones must be dropped before
        // the content is restricted.
        sv->InvalidateBounds();
        if (keepWithinPanel) {
            sv->RestrictWithinBounds(true);
        }
    }
    if (auto callback = onReposition) {
        callback();
    }
}

}  // namespace Engine
