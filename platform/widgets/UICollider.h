#pragma once
// Makes a UI object receive the pointer. Its area is the widget on the same
// object (by default) or a box of its own in local units. Disabling the
// component disables the hits, which is how buttons are switched off and
// scrolled-out list rows stop taking taps. Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"

#include <vector>

namespace Engine {

class UIPanel;

class UICollider : public Component {
public:
    bool fitToWidget = true;
    Vector2 center;              // local units, when not fitted
    Vector2 size{100.0f, 100.0f};

    // The hit area in world space (screen pixels under a root).
    Rect worldRect() const;
    // Order among overlapping colliders: the panel's depth, then the widget's.
    int panelDepth() const;
    int widgetDepth() const;
    UIPanel* panel() const;

    static const std::vector<UICollider*>& list();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "UICollider"; }
};

}  // namespace Engine
