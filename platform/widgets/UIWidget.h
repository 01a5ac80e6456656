#pragma once
// The base of everything the toolkit draws: a rectangle of width x height UI
// units around the object's position, placed by its pivot, with a depth
// within its panel, a colour and an alpha that multiplies down the
// hierarchy. Edges may be anchored to another object's rectangle or to the
// screen with absolute offsets; anchored edges are recomputed every frame
// (or on demand by UpdateAnchors). Main thread only; nothing here fails: a
// lost anchor target leaves the edge where it was.

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector3.h"
#include "platform/widgets/UIMath.h"

#include <array>
#include <functional>

namespace Engine {

class GameObject;
class Renderer2D;
class UIPanel;

// One anchored edge. Relative 0 is the target's left (or bottom) edge, 1 its
// right (or top) edge, 0.5 its centre; absolute adds UI units.
struct UIAnchorPoint {
    ObjectRef<GameObject> target;
    bool screen = false;    // the screen instead of a target object
    bool safeArea = false;  // with screen: the root's safe area
    float relative = 0.0f;
    int absolute = 0;

    bool isSet() const { return screen || static_cast<bool>(target); }
    void Set(GameObject* t, float rel, int abs);
    void SetToScreen(float rel, int abs, bool toSafeArea = false);
    void Clear();
};

class UIWidget : public Component {
public:
    enum class AnchorUpdate { OnEnable, OnUpdate };

    // Pivot, size and placement.
    Pivot pivot() const { return pivot_; }
    void SetPivot(Pivot p);
    Vector2 pivotOffset() const { return UIMath::GetPivotOffset(pivot_); }
    int width() const { return width_; }
    int height() const { return height_; }
    void SetWidth(int w) { SetDimensions(w, height_); }
    void SetHeight(int h) { SetDimensions(width_, h); }
    void SetDimensions(int w, int h);
    // The smallest size the widget accepts (sliced sprites need their borders).
    virtual int minWidth() const { return 2; }
    virtual int minHeight() const { return 2; }
    // Called after the size changed (one slot: layout helpers replace it).
    std::function<void()> onChange;

    int depth() const { return depth_; }
    void SetDepth(int d) { depth_ = d; }

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    // Alpha times every enclosing widget's and panel's alpha.
    float finalAlpha() const;
    // The colour it is drawn with.
    Color drawColor() const;

    // Corners in the object's local space and in world space (screen pixels
    // under a UI root): bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> localCorners() const;
    std::array<Vector3, 4> worldCorners() const;
    Rect localRect() const;
    Rect worldRect() const;  // axis-aligned bounds of the world corners
    Vector2 localSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

    // Snaps the position to whole units; sprites and textures also take the
    // size of their picture.
    virtual void MakePixelPerfect();
    // Something the picture depends on changed outside the setters.
    virtual void MarkAsChanged() { changed_ = true; }
    bool changed() const { return changed_; }

    // Anchors.
    UIAnchorPoint leftAnchor;
    UIAnchorPoint rightAnchor;
    UIAnchorPoint bottomAnchor;
    UIAnchorPoint topAnchor;
    AnchorUpdate updateAnchors = AnchorUpdate::OnUpdate;
    // All four edges to a target's edges with offsets (left/bottom at 0, right/top at 1).
    void SetAnchor(GameObject* target, int left, int bottom, int right, int top);
    void SetAnchorToScreen(int left, int bottom, int right, int top, bool toSafeArea = false);
    void ResetAnchors();
    bool isAnchored() const;
    void UpdateAnchors();

    // The panel that draws and clips it (the nearest one above), or null.
    UIPanel* panel() const;

    // Drawing, in screen pixels; the panel has set the clip.
    virtual void Draw(Renderer2D& /*renderer*/) {}
    virtual bool drawsSomething() const { return false; }

    void OnEnable() override;
    void Update() override;
    std::string TypeName() const override { return "UIWidget"; }

protected:
    virtual void OnDimensionsChanged() {}

private:
    Pivot pivot_ = Pivot::Center;
    int width_ = 100;
    int height_ = 100;
    int depth_ = 0;
    Color color_ = Color::white();
    bool changed_ = true;
};

// A target's rectangle in world space for anchoring (widget bounds, a
// panel's clip region, or the object's position as a point).
bool UIGetWorldRect(GameObject* target, Rect& out);

}  // namespace Engine

namespace Engine {
// Bounds of every active widget below (and on) `content`, in the space of
// `relativeTo`. Without widgets: an empty rectangle at content's position.
Rect UICalculateRelativeWidgetBounds(const Transform& relativeTo, const Transform& content,
                                     bool considerInactive = false);
}  // namespace Engine
