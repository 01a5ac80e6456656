/*
 * Places child transforms in cells counted from the grid's own origin. GetChildList filters and
 * sorts the children, and Reposition gives each its cell in that order, shifts the block for the
 * pivot, then moves the children or starts springs towards the targets. GetChild and GetIndex
 * build the same list, so their indices match the layout order. Each call sorts afresh and nothing
 * is cached.
 */
#include "platform/widgets/UIGrid.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/SpringPosition.h"
#include "platform/widgets/UIScrollView.h"

#include <algorithm>

namespace Engine {

std::vector<Transform*> UIGrid::GetChildList() const
{
    std::vector<Transform*> list = LaidOutChildren();
    switch (sorting) {
    case Sorting::Alphabetic:
        SortByName(list);
        break;
    case Sorting::Horizontal:
        std::stable_sort(list.begin(), list.end(),
                         [](Transform* a, Transform* b) { return a->localPosition().x < b->localPosition().x; });
        break;
    case Sorting::Vertical:
        // The comparison is reversed because y grows upwards: the highest child comes first.
        std::stable_sort(list.begin(), list.end(),
                         [](Transform* a, Transform* b) { return a->localPosition().y > b->localPosition().y; });
        break;
    case Sorting::Custom:
        if (onCustomSort) {
            std::stable_sort(list.begin(), list.end(), onCustomSort);
        }
        break;
    case Sorting::None: break;
    }
    return list;
}

Transform* UIGrid::GetChild(int index) const
{
    const auto list = GetChildList();
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : nullptr;
}

int UIGrid::GetIndex(const Transform* child) const
{
    const auto list = GetChildList();
    auto it = std::find(list.begin(), list.end(), child);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void UIGrid::AddChild(Transform* child, bool sort)
{
    if (!child) {
        return;
    }
    child->SetParent(&transform(), false);
    if (sort) {
        Reposition();
    }
}

bool UIGrid::RemoveChild(Transform* child)
{
    if (!child || child->parent() != &transform()) {
        return false;
    }
    child->SetParent(nullptr, true);
    Reposition();
    return true;
}

void UIGrid::Reposition()
{
    // Marks the first layout as done, so a call made before Start keeps Start from laying out
    // again.
    initDone_ = true;
    const auto list = GetChildList();
    int x = 0;
    int y = 0;
    int maxX = 0;
    int maxY = 0;
    std::vector<Vector3> targets;
    targets.reserve(list.size());
    for (Transform* t : list) {
        const float z = t->localPosition().z;
        // x counts along a line and y counts lines, whichever way lines run. With maxPerLine 3 and
        // 200 x 200 cells, the sixth child has x = 2, y = 1: (400, -200) in rows, (200, -400) in
        // columns.
        const Vector3 pos = arrangement == Arrangement::Horizontal
                                ? Vector3{cellWidth * static_cast<float>(x), -cellHeight * static_cast<float>(y), z}
                                : Vector3{cellWidth * static_cast<float>(y), -cellHeight * static_cast<float>(x), z};
        targets.push_back(pos);
        // Taken before x advances, so these are the highest indices used, not counts.
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        if (++x >= maxPerLine && maxPerLine > 0) {
            x = 0;
            ++y;
        }
    }
    if (pivot != Pivot::TopLeft) {
        // Shift the whole block so the pivot's point of it sits at the origin.
        const Vector2 po = UIMath::GetPivotOffset(pivot);
        float fx = 0.0f;
        float fy = 0.0f;
        if (arrangement == Arrangement::Horizontal) {
            // Measured between cell origins: three columns of 200 with a centre pivot give fx = 2
            // * 200 * 0.5 = 200, so 0, 200, 400 become -200, 0, 200.
            fx = static_cast<float>(maxX) * cellWidth * po.x;
            fy = -static_cast<float>(maxY) * cellHeight * (1.0f - po.y);
        } else {
            fx = static_cast<float>(maxY) * cellWidth * po.x;
            fy = -static_cast<float>(maxX) * cellHeight * (1.0f - po.y);
        }
        for (Vector3& p : targets) {
            p.x -= fx;
            p.y -= fy;
        }
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (animateSmoothly) {
            SpringPosition::Begin(list[i]->gameObject(), targets[i], 15.0f);
        } else {
            list[i]->SetLocalPosition(targets[i]);
        }
    }
    if (auto* sv = GetComponentInParent<UIScrollView>()) {
        sv->InvalidateBounds();
        if (keepWithinPanel) {
            sv->RestrictWithinBounds(true);
        }
    }
    // Runs a copy, so the callback may replace or clear onReposition while it executes.
    if (auto callback = onReposition) {
        callback();
    }
}

}  // namespace Engine
