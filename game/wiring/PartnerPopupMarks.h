#pragma once
// Marks the partner app's popups as shown once the save is read, as the
// splash does on every launch: a launch that skips the splash must not have
// its run's end wait for them. Main thread. Failure: none.

#include "platform/engine/Component.h"

#include <string>

class PartnerPopupMarks : public Engine::Component {
public:
    void Start() override;
    std::string TypeName() const override { return "PartnerPopupMarks"; }
};
