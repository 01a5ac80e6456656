#pragma once
// Springs any object to a position (local or world), for things that slide
// into place: grid children, toasts, map markers. Disables itself on arrival
// and then runs onFinished and the named method on the receiver once.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"
#include "platform/widgets/EventDelegate.h"

#include <string>

namespace Engine {

class SpringPosition : public Component {
public:
    Vector3 target;
    float strength = 10.0f;
    bool worldSpace = false;
    bool ignoreTimeScale = true;
    EventList onFinished;
    ObjectRef<GameObject> eventReceiver;
    std::string callWhenFinished;

    static SpringPosition* current();
    static SpringPosition* Begin(GameObject* object, Vector3 position, float strength);

    void Update() override;
    std::string TypeName() const override { return "SpringPosition"; }
};

}  // namespace Engine
