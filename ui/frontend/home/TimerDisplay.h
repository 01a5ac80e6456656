#pragma once
// A countdown label: "{0:00}:{1:00}:{2:00}" of the hours (all of them, days
// included), minutes and seconds left until `endTime`, then the completion
// text. The done callback fires once per end; a later end re-arms it. It
// stands still during play unless it counts the local interstitial.
// Main thread; without a label it only keeps time.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UILabel.h"

#include <cstdint>
#include <functional>
#include <string>

class TimerDisplay : public Engine::Component {
public:
    Engine::ObjectRef<Engine::UILabel> displayLabel;
    std::int64_t endTime = 0;  // UTC seconds; 0: no countdown
    std::int64_t timeLeft = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    std::string time;
    std::string dispOnTimeComplete;
    bool isInterstitial = false;
    bool didEndTime = false;
    std::function<void()> OnTimeDone;

    void UpdateTime(std::int64_t end);

    // The text of a time left of `left` seconds (positive).
    static std::string Format(std::int64_t left);

    void Update() override;
    std::string TypeName() const override { return "TimerDisplay"; }
};
