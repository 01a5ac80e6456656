#pragma once
// Widens the side margins of the widget on its own object on tablets; on
// other devices (Android among them) it changes nothing. Main thread.
// Failure: none; without a widget nothing happens.

#include "platform/engine/Component.h"

class WidgetAnchorAdjust : public Engine::Component {
public:
    static constexpr int kDefaultAdjustHorizontal = 70;
    int adjustHorizontal = kDefaultAdjustHorizontal;

    // Applies the margins whatever the device; Awake calls it on tablets.
    void Adjust();

    void Awake() override;
    std::string TypeName() const override { return "WidgetAnchorAdjust"; }
};
