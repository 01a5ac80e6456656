#pragma once
// A section header cell of a recycled list: a title, and the same
// visibility watch as a row cell so that a header leaving the window starts
// recycling too. It never holds a row. Main thread only.

#include "ui/frontend/lists/InfiniteCell.h"

class InfiniteSectionBehavior : public InfiniteCell {
public:
    void Start() override;
    std::string TypeName() const override { return "InfiniteSectionBehavior"; }
};
