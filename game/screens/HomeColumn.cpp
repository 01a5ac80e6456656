/*
 * Stacks the showing buttons downwards and remembers which ones it placed, so a frame in which
 * nothing appeared or vanished moves no anchors.
 */
#include "game/screens/HomeColumn.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UIWidget.h"

#include <algorithm>

namespace {

// Reads the button's own flag, so hiding the whole panel does not count as a change.
bool Showing(const HomeColumn::Entry& e)
{
    const Engine::UIWidget* w = e.button.get();
    return w && w->gameObject()->activeSelf();
}

}  // namespace

int HomeColumn::HeightFor(int shown) const
{
    if (shown <= 0) {
        return buttonHeight;
    }
    // `top` is negative, measured down from the screen's top. With room 300 and gap 8, four
    // buttons could take 69 and stay at 56; five shrink to 53. The floor of 1 keeps a height
    // positive when room runs out.
    const int room = Engine::UIRoot::kManualHeight + top - bottom;
    const int fitted = (room - gap * (shown - 1)) / shown;
    return std::max(1, std::min(buttonHeight, fitted));
}

void HomeColumn::Layout()
{
    const int shown = static_cast<int>(std::count_if(entries.begin(), entries.end(), Showing));
    const int height = HeightFor(shown);
    int y = top;
    laidOut_.assign(entries.size(), false);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        if (!Showing(e)) {
            continue;
        }
        laidOut_[i] = true;
        Engine::UIWidget* w = e.button.get();
        w->leftAnchor.SetToScreen(side, leftOffset, true);
        w->rightAnchor.SetToScreen(side, rightOffset, true);
        w->topAnchor.SetToScreen(1.0f, y, true);
        w->bottomAnchor.SetToScreen(1.0f, y - height, true);
        // At height 56 the upper line spans 28 to 54 and the lower 2 to 28.
        if (Engine::UIWidget* upper = e.upper.get()) {
            upper->SetAnchor(w->gameObject(), 4, height / 2, -4, -2);
        }
        if (Engine::UIWidget* lower = e.lower.get()) {
            lower->SetAnchor(w->gameObject(), 4, 2, -4, -height / 2);
        }
        y -= height + gap;
    }
}

void HomeColumn::LateUpdate()
{
    // A size mismatch forces a layout and also keeps the loop from indexing past laidOut_.
    bool changed = laidOut_.size() != entries.size();
    for (std::size_t i = 0; !changed && i < entries.size(); ++i) {
        changed = laidOut_[i] != Showing(entries[i]);
    }
    if (changed) {
        Layout();
    }
}
