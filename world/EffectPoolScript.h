#pragma once
// Ready copies of the two hit effects of the track items: the one shown when
// a coin is collected and the one for every other item. A copy is idle while
// it is inactive; the items take one, put it on the player and activate it,
// and its EffectDestroy hands it back after a short delay of game time. One
// live instance (`Instance`, the first created, kept across scene loads).
// Main thread only; a lookup with nothing idle and no growth gives null.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

class EffectPoolScript : public Engine::Component {
public:
    static inline EffectPoolScript* Instance = nullptr;

    // Template names, set on the scene.
    std::string CoinEffectTemplate;
    std::string PowerupEffectTemplate;
    int pooledAmount = 20;
    bool willGrow = true;
    std::vector<Engine::ObjectRef<Engine::GameObject>> CoinEffectObjects;
    std::vector<Engine::ObjectRef<Engine::GameObject>> PowerupEffectObjects;

    Engine::GameObject* GetCoinEffect();
    Engine::GameObject* GetPowerupEffect();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "EffectPoolScript"; }

private:
    Engine::GameObject* Take(std::vector<Engine::ObjectRef<Engine::GameObject>>& list, const std::string& name);
    Engine::GameObject* Make(const std::string& name, bool pooled);
};

// On each effect copy: back to the pool a little after it is shown.
class EffectDestroy : public Engine::Component {
public:
    float destroyDelay = 0.7f;

    EffectDestroy();
    void OnEnable() override;
    std::string TypeName() const override { return "EffectDestroy"; }

private:
    void PutBack();
};
