#pragma once
// A panel draws the widgets below it (up to the next panel) in order of
// depth, after every panel of lower depth, and may clip them to a region of
// its own space. Alpha multiplies into every widget it draws. The clip
// region is the base region moved by the clip offset, which is how a scroll
// view moves content without moving the window. Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

#include <array>
#include <functional>
#include <vector>

namespace Engine {

class UIWidget;

// Centre x, centre y, width, height.
struct ClipRegion {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    Rect rect() const { return {x - width * 0.5f, y - height * 0.5f, width, height}; }
};

class UIPanel : public Component {
public:
    enum class Clipping { None, Clip };

    int depth = 0;
    float alpha = 1.0f;
    Clipping clipping = Clipping::None;
    ClipRegion baseClipRegion;

    Vector2 clipOffset() const { return clipOffset_; }
    void SetClipOffset(Vector2 offset);
    // The base region moved by the offset, in the panel's own space.
    ClipRegion finalClipRegion() const;
    bool hasClipping() const { return clipping != Clipping::None; }
    // The clip region's corners in world space (the screen without clipping):
    // bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> worldCorners() const;
    // Clip rectangle in screen pixels, cut by every enclosing clipping panel;
    // nullopt-like: `clipped` false when nothing clips.
    bool GetScreenClip(Rect& out) const;
    // True when some part of the widget lies inside the clip region(s).
    bool IsVisible(const UIWidget* widget) const;
    bool IsVisible(Vector3 worldPoint) const;

    float finalAlpha() const;
    UIPanel* parentPanel() const;
    // Called after the clip offset moved (one slot).
    std::function<void(UIPanel*)> onClipMove;

    // Every live panel, in creation order.
    static const std::vector<UIPanel*>& list();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "UIPanel"; }

private:
    Vector2 clipOffset_;
};

}  // namespace Engine
