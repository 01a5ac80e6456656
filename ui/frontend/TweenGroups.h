#pragma once
// A scale, a position and an alpha tween that a loop sequence plays as one
// step. Main thread. Failure: none; absent tweens are left out.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UITweener.h"

#include <vector>

class TweenGroups : public Engine::Component {
public:
    Engine::ObjectRef<Engine::UITweener> tweenScale;
    Engine::ObjectRef<Engine::UITweener> tweenPosition;
    Engine::ObjectRef<Engine::UITweener> tweenAlpha;
    std::vector<Engine::ObjectRef<Engine::UITweener>> tweenList;

    // Builds tweenList anew: scale, position, alpha, those that exist.
    void Initalize();

    std::string TypeName() const override { return "TweenGroups"; }
};
