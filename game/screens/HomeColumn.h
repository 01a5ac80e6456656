#pragma once
// A side column of the home's text buttons. The ones showing stand one under
// the other from the column's top, in their order, so a button that comes and
// goes (the free video, an offer, the ranks of endless mode) never lands on
// another; when more show than fit above the corner art at full height, all
// of them shrink alike. A two-line button (an offer's name over its
// countdown) keeps one line in each half. Main thread. Failure: none; a
// destroyed button is skipped.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <vector>

namespace Engine {
class UIWidget;
}

class HomeColumn : public Engine::Component {
public:
    struct Entry {
        Engine::ObjectRef<Engine::UIWidget> button;
        Engine::ObjectRef<Engine::UIWidget> upper;  // optional: the first line
        Engine::ObjectRef<Engine::UIWidget> lower;  // optional: the second line
    };

    // Where the column stands: the screen's side (0 left, 1 right) with the
    // buttons' inner and outer edges as offsets from it, its top from the
    // screen's top and the lowest its buttons may reach from the bottom.
    float side = 0.0f;
    int leftOffset = 0, rightOffset = 0;
    int top = 0, bottom = 0;
    int buttonHeight = 56;
    int gap = 8;
    std::vector<Entry> entries;

    // Lays the showing buttons out now; LateUpdate does so when the set changes.
    void Layout();
    // The height each showing button gets for that many in the column.
    int HeightFor(int shown) const;

    void LateUpdate() override;
    std::string TypeName() const override { return "HomeColumn"; }

private:
    std::vector<bool> laidOut_;
};
