#pragma once
// Plays a prototype scene by itself: a timetable of cues (key taps, mouse
// drags, calls into the scene) fired at their second and started over every
// period, so a headless launch shows the behaviours at work and a window
// shows them on a loop (the player's own keys still count). The keys and
// the mouse are fed as the back end would, so the behaviours read them as
// input. Main thread. Failure: none.

#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/Vector2.h"

#include <functional>
#include <string>
#include <vector>

class PrototypePilot : public Engine::Component {
public:
    struct Cue {
        float at = 0.0f;  // seconds into the period
        std::function<void()> act;
    };

    float periodSeconds = 10.0f;
    // Called at the start of every period after the first.
    std::function<void()> onRestart;

    void Add(float at, std::function<void()> act);
    // A press at `at` and its release a frame or so later.
    void Tap(float at, Engine::KeyCode key);
    // A left-button drag by `by` pixels from the middle of the screen.
    void Drag(float at, Engine::Vector2 by);

    void Update() override;
    std::string TypeName() const override { return "PrototypePilot"; }

private:
    std::vector<Cue> cues_;
    float elapsed_ = 0.0f;
    std::size_t next_ = 0;
};
