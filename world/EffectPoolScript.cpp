/*
 * Start fills two lists with hidden copies, and Take hands out the first idle one or makes another
 * if the pool may grow. A reused copy is returned still inactive, so the caller has to show it.
 * Enabling an EffectDestroy starts its delay, after which PutBack hides the copy and makes it
 * available again.
 */
#include "world/EffectPoolScript.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"

#include <algorithm>

void EffectPoolScript::Awake()
{
    // The first pool becomes the shared one and survives scene loads; a later one does not replace
    // it.
    if (!Instance) {
        Instance = this;
        Engine::DontDestroyOnLoad(gameObject());
    }
    CoinEffectObjects.clear();
    PowerupEffectObjects.clear();
}

void EffectPoolScript::OnDestroy()
{
    if (Instance == this) {
        Instance = nullptr;
    }
}

void EffectPoolScript::Start()
{
    if (pooledAmount <= 0) {
        return;
    }
    for (int i = 0; i < pooledAmount; ++i) {
        if (Engine::GameObject* copy = Make(CoinEffectTemplate, true)) {
            CoinEffectObjects.emplace_back(copy);
        }
    }
    for (int i = 0; i < pooledAmount; ++i) {
        if (Engine::GameObject* copy = Make(PowerupEffectTemplate, true)) {
            PowerupEffectObjects.emplace_back(copy);
        }
    }
}

Engine::GameObject* EffectPoolScript::Make(const std::string& name, bool pooled)
{
    if (name.empty()) {
        return nullptr;
    }
    Engine::GameObject* copy = Engine::Instantiate(name);
    // Only copies made in advance are hidden and parented here; one made on demand is returned as
    // instantiated.
    if (copy && pooled) {
        copy->transform().SetParent(&transform(), false);
        copy->SetActive(false);
    }
    return copy;
}

// Copies destroyed elsewhere never block a lookup: they are skipped, and
// swept out only when the list has no idle copy left, so a hit in front of
// them costs no clean-up.
Engine::GameObject* EffectPoolScript::Take(std::vector<Engine::ObjectRef<Engine::GameObject>>& list,
                                           const std::string& name)
{
    bool sawDestroyed = false;
    for (const auto& entry : list) {
        Engine::GameObject* copy = entry.get();
        if (!copy) {
            sawDestroyed = true;
            continue;
        }
        // The object's own flag is not enough: a copy under an inactive parent also counts as
        // idle.
        if (!copy->activeInHierarchy()) {
            return copy;
        }
    }
    if (sawDestroyed) {
        std::erase_if(list, [](const auto& entry) { return !entry; });
    }
    if (!willGrow) {
        return nullptr;
    }
    Engine::GameObject* copy = Make(name, false);
    if (copy) {
        // Listed so that it can be reused: with 5 copies all showing, a sixth request leaves the
        // list at 6.
        list.emplace_back(copy);
    }
    return copy;
}

Engine::GameObject* EffectPoolScript::GetCoinEffect() { return Take(CoinEffectObjects, CoinEffectTemplate); }

Engine::GameObject* EffectPoolScript::GetPowerupEffect() { return Take(PowerupEffectObjects, PowerupEffectTemplate); }

EffectDestroy::EffectDestroy() { RegisterMethod("PutBack", [this] { PutBack(); }); }

void EffectDestroy::OnEnable()
{
    // A copy shown again before its last hand-back starts a fresh delay.
    CancelInvoke("PutBack");
    Invoke("PutBack", destroyDelay);
}

void EffectDestroy::PutBack()
{
    // Hiding is what frees the copy for Take; without a pool it is hidden and keeps its parent.
    gameObject()->SetActive(false);
    if (EffectPoolScript* pool = EffectPoolScript::Instance) {
        transform().SetParent(&pool->transform(), false);
    }
}
