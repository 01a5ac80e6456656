#pragma once
// Sits inside a cutscene and reports the cutscene's end when its own
// timeline switches it off. It reports once per time it is switched on, and
// not at all when the cutscene is skipped or unloaded (the controller
// disarms it first), so a run is never started twice. Main thread.

#include "run/cutscene/TimeLineType.h"

#include "platform/engine/Component.h"

#include <string>

class TimeEndChecker : public Engine::Component {
public:
    TimeLineType timeLineType = TimeLineType::Start;

    // The next switch-off is not an end (skip, unload).
    void Disarm() { armed_ = false; }
    bool armed() const { return armed_; }

    void OnEnable() override { armed_ = true; }
    void OnDisable() override;
    std::string TypeName() const override { return "TimeEndChecker"; }

private:
    bool armed_ = false;
};
