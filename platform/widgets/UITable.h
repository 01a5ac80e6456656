#pragma once
// Lays its children out by their own widget bounds: `columns` to a row (0:
// every child in one row), rows downwards (or upwards),
// each cell as wide as the widest child of its column and as tall as the
// tallest of its row, with padding around every child. Reposition runs on
// the first frame and whenever asked. Main thread only.

#include "platform/widgets/UILayout.h"
#include "platform/engine/Vector2.h"
#include "platform/widgets/UIMath.h"

#include <functional>
#include <vector>

namespace Engine {

class UITable : public UILayout {
public:
    enum class Direction { Down, Up };
    enum class Sorting { None, Alphabetic, Custom };

    int columns = 0;
    Direction direction = Direction::Down;
    Sorting sorting = Sorting::None;
    Vector2 padding;

    std::vector<Transform*> GetChildList() const;
    void Reposition() override;

    std::string TypeName() const override { return "UITable"; }
};

}  // namespace Engine
