#pragma once
// A trial of the coin-flight effect: each press of its button sends a coin
// trail from a viewport point (the right edge, half way up, unless the
// scene says otherwise) to the coin counter, where it is removed. Flights
// run on real time and several may fly at once. Main thread only. Nothing
// fails: an unknown trail template or a missing counter flies nothing.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"
#include "platform/widgets/TweenCurve.h"

#include <string>

namespace Engine {
class GameObject;
}

class TestCoinFlyScript : public Engine::Component {
public:
    std::string coinTrailFXTemplate;
    Engine::ObjectRef<Engine::GameObject> CoinHUD;
    Engine::Vector3 viewPos{1.0f, 0.5f, 0.0f};
    Engine::ObjectRef<Engine::GameObject> button;
    Engine::TweenCurve coinFlyCurve = Engine::TweenCurve::Linear();
    float duration = 0.6f;

    // The flying trail, or null when none could be made.
    Engine::GameObject* ShowCoinFX(Engine::Vector3 pos);

    void Start() override;
    std::string TypeName() const override { return "TestCoinFlyScript"; }
};
