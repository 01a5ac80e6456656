/*
 * Runs the first layout from Start unless one has already happened, and later ones when Update
 * finds repositionNow set.
 */
#include "platform/widgets/UILayout.h"

#include "platform/engine/GameObject.h"

#include <algorithm>

namespace Engine {

void UILayout::Start()
{
    if (!initDone_) {
        initDone_ = true;
        Reposition();
    }
}

void UILayout::Update()
{
    if (repositionNow) {
        // Cleared first, so a request made during Reposition, for instance by onReposition, is
        // kept for the next Update.
        repositionNow = false;
        Reposition();
    }
}

std::vector<Transform*> UILayout::LaidOutChildren() const
{
    std::vector<Transform*> list;
    for (Transform* t : transform().children()) {
        if (!hideInactive || t->gameObject()->activeSelf()) {
            list.push_back(t);
        }
    }
    return list;
}

void UILayout::SortByName(std::vector<Transform*>& list)
{
    std::stable_sort(list.begin(), list.end(),
                     [](Transform* a, Transform* b) { return a->gameObject()->name() < b->gameObject()->name(); });
}

}  // namespace Engine
