#pragma once
// Lays its children out in cells of cellWidth x cellHeight, in rows
// (Horizontal) or columns (Vertical), maxPerLine to a line (0: one line),
// from the top-left unless the pivot says otherwise. Reposition runs on the
// first frame and whenever asked (repositionNow, or a call). Inactive
// children are skipped when hideInactive is set. Main thread only.

#include "platform/widgets/UILayout.h"
#include "platform/widgets/UIMath.h"

#include <functional>
#include <vector>

namespace Engine {

class UIGrid : public UILayout {
public:
    enum class Arrangement { Horizontal, Vertical };
    enum class Sorting { None, Alphabetic, Horizontal, Vertical, Custom };

    Arrangement arrangement = Arrangement::Horizontal;
    Sorting sorting = Sorting::None;
    Pivot pivot = Pivot::TopLeft;
    int maxPerLine = 0;
    float cellWidth = 200.0f;
    float cellHeight = 200.0f;
    bool animateSmoothly = false;

    std::vector<Transform*> GetChildList() const;
    Transform* GetChild(int index) const;
    int GetIndex(const Transform* child) const;
    void AddChild(Transform* child, bool sort = true);
    bool RemoveChild(Transform* child);
    void Reposition() override;

    std::string TypeName() const override { return "UIGrid"; }
};

}  // namespace Engine
