#pragma once
// The top of a UI hierarchy: a virtual screen 720 units high whose width
// follows the window's aspect ratio, centred on the window. The root's
// transform maps UI units to window pixels, so world positions below it are
// pixels (bottom-left origin, y up), the same as touches. It draws its
// widgets as a render overlay and keeps the safe area (insets in pixels).
// Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

#include <vector>

namespace Engine {

class Renderer2D;

class UIRoot : public Component {
public:
    static constexpr int kManualHeight = 720;

    int manualHeight = kManualHeight;
    // Order of the root's overlay among other 2D overlays.
    int overlayOrder = 100;

    // The first live root, or null.
    static UIRoot* instance();
    static const std::vector<UIRoot*>& list();

    // UI units per screen pixel for a screen of that many pixels high.
    float GetPixelSizeAdjustment(int screenHeight) const;
    float pixelSizeAdjustment() const { return GetPixelSizeAdjustment(screenHeightPixels()); }
    int activeHeight() const { return manualHeight; }
    // The virtual screen's size in UI units.
    Vector2 virtualSize() const;

    // Safe area insets in pixels (notches, rounded corners).
    static void SetSafeInsets(float left, float right, float bottom, float top);
    // The window, or the part of it inside the insets, in pixels.
    static Rect screenRect();
    static Rect safeArea();

    // Screen pixels to the root's own space (UI units, origin at the centre).
    Vector3 ScreenToUI(Vector2 pixels) const;
    Vector2 UIToScreen(Vector3 local) const;

    // Places the root for the current window size; runs every frame.
    void UpdateScale();
    // Draws every visible widget below the root.
    void DrawWidgets(Renderer2D& renderer);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    std::string TypeName() const override { return "UIRoot"; }

private:
    static int screenHeightPixels();
    int overlay_ = 0;
};

}  // namespace Engine
