#pragma once
// Springs a scroll view's content to a local position: the panel's object
// moves and its clip offset moves back by the same amount, so the window
// stays put while the content slides. Real time, so it runs while the game
// is paused. Disables itself on arrival and then calls onFinished once.

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

#include <functional>

namespace Engine {

class SpringPanel : public Component {
public:
    Vector3 target;
    float strength = 10.0f;
    std::function<void()> onFinished;

    // Gets or adds the spring on the object and starts it.
    static SpringPanel* Begin(GameObject* object, Vector3 position, float strength);
    static SpringPanel* Stop(GameObject* object);

    void Update() override;
    std::string TypeName() const override { return "SpringPanel"; }

    // One step of dt seconds (the frame's real time in Update).
    void Advance(float dt);
};

}  // namespace Engine
