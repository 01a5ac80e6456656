#pragma once
// Where the mission banner's row stands: in the band under the toasts during
// a run, and in the open band between the result's header and its buttons
// while the result shows (an endless run's result keeps the banner up), so
// it never covers the run's numbers. It moves the row's holder, whose left
// edge stays on the screen's. Main thread. Failure: none; a missing band or
// result leaves the holder where it is.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

#include <string>

class MissionBannerPlace : public Engine::Component {
public:
    Engine::ObjectRef<Engine::GameObject> result;
    Engine::ObjectRef<Engine::GameObject> runBand;
    Engine::ObjectRef<Engine::GameObject> resultBand;

    void LateUpdate() override;
    std::string TypeName() const override { return "MissionBannerPlace"; }

private:
    const Engine::GameObject* placedBy_ = nullptr;
};
