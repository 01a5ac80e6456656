#pragma once
// Effect objects that live in the track's ObjectPool: started, a particle
// effect bursts its emitters (a sound effect plays one of its clips) and,
// after its length of game time, goes back to the pool under its bare name
// or is destroyed. DestroyEffect just destroys its object after a while.
// Main thread only; an effect without emitters or clips starts silently.

#include "platform/engine/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class AudioSource;
}

class EffectsPool : public Engine::Component {
public:
    // One burst per start; the engine has no particles, so an emitter is
    // whatever shows the burst.
    using Emitter = std::function<void()>;
    std::vector<Emitter> emitters;
    float effectLength = 1.0f;
    bool poolAfterComplete = true;

    virtual void ResetEffect();
    virtual void StartEffect();
    Engine::Routine WaitForCompletion();
    std::string TypeName() const override { return "EffectsPool"; }
};

class SoundEffectsPool : public Engine::Component {
public:
    Engine::ObjectRef<Engine::AudioSource> soundSource;
    std::vector<Engine::AudioClipRef> soundClips;
    float effectLength = 1.0f;
    bool poolAfterComplete = true;

    virtual void ResetEffect();
    virtual void StartEffect();
    Engine::Routine WaitForCompletion();
    std::string TypeName() const override { return "SoundEffectsPool"; }
};

class DestroyEffect : public Engine::Component {
public:
    float time = 0.0f;

    void Start() override;
    std::string TypeName() const override { return "DestroyEffect"; }
};
