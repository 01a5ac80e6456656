#pragma once
// A row cell of a recycled list: it shows one list position (the visibility
// watch is every cell's, InfiniteCell). Taps, presses and drags on it go to
// the list as data positions. The list that owns it binds it; a cell without
// a list or window does nothing. Main thread only.

#include "ui/frontend/lists/InfiniteCell.h"

#include "platform/engine/Color.h"
#include "platform/widgets/UIEventReceiver.h"

namespace Engine {
class UISprite;
}  // namespace Engine

class InfiniteItemBehavior : public InfiniteCell, public Engine::UIEventReceiver {
public:
    // --- set by the template
    Engine::ObjectRef<Engine::UISprite> backgroundSprite;
    Engine::Color spriteColor = Engine::Color::clear();
    Engine::Color spritePressedColor = Engine::Color::clear();
    bool isUsed = false;  // bound since the last pool refresh

    // Shows the cell again, its collider on.
    void ResetVisibility();

    void Start() override;
    void OnClick() override;
    void OnPress(bool isDown) override;
    void OnDrag(Engine::Vector2 delta) override;
    std::string TypeName() const override { return "InfiniteItemBehavior"; }

protected:
    // The base's first-frame step, for styles that keep it.
    void FindCollider();
};
