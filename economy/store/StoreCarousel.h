#pragma once
// The carousel of a character store screen (outfits, boards): buttons under
// a grid in a clipped scroll panel whose paging snaps the nearest one to the
// centre. It ties the panel's and the paging's notices to one handler that
// gets the centred button, places the buttons a screen makes, and keeps the
// grid centred in the clip. A view over the screen's own references, made
// where it is used. Main thread. Failure: none; a missing part is skipped.

#include "platform/engine/Object.h"

#include <functional>

namespace Engine {
class GameObject;
class Transform;
class UICenterOnChild;
class UIGrid;
class UIScrollView;
}  // namespace Engine

struct StoreCarousel {
    Engine::ObjectRef<Engine::UIGrid> grid;
    Engine::ObjectRef<Engine::UIScrollView> scrollView;
    Engine::ObjectRef<Engine::UICenterOnChild> CenterOn;

    // `centred` gets the centred button's object (maybe null) after a drag,
    // a stop, every momentum step and each snap.
    void BindNotices(const std::function<void(Engine::GameObject*)>& centred) const;
    // Puts a new button under the grid at its origin with scale 1, its drag
    // on the scroll panel and its tap on `tapped`.
    void Place(Engine::GameObject& button, std::function<void()> tapped) const;
    // Lays the buttons out again, the grid at the clip's vertical centre.
    void Relayout() const;
    void Centre(Engine::Transform& button) const;
    // Shown or hidden while a video plays over the screen.
    void SetVisible(bool value) const;
};
