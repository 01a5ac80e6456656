#include "world/EffectsPool.h"

#include "framework/util/RandomConcerns.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RandomStreams.h"
#include "world/ObjectPool.h"

namespace {

// Back to the pool under the bare name (its template is one of the pool's
// own), or gone when it is not to be reused or there is no pool.
void Finish(Engine::Component& effect, bool poolAfterComplete)
{
    ObjectPool* pool = ObjectPool::instance;
    if (poolAfterComplete && pool) {
        pool->PoolObject(effect.gameObject(), "");
    } else {
        Engine::Destroy(effect.gameObject());
    }
}

}  // namespace

void EffectsPool::StartEffect()
{
    for (const Emitter& emit : emitters) {
        if (emit) {
            emit();
        }
    }
    StartCoroutine(WaitForCompletion());
}

Engine::Routine EffectsPool::WaitForCompletion()
{
    co_await Engine::WaitForSeconds{effectLength};
    ResetEffect();
}

void EffectsPool::ResetEffect() { Finish(*this, poolAfterComplete); }

void SoundEffectsPool::StartEffect()
{
    Engine::AudioSource* source = soundSource.get();
    if (source && !soundClips.empty()) {
        static Engine::SystemRandom& chance = Engine::RandomStreams::Of(Orvel::RandomConcerns::Sound);
        const int pick = chance.Next(0, static_cast<int>(soundClips.size()));
        source->PlayOneShot(soundClips[static_cast<std::size_t>(pick)]);
    }
    StartCoroutine(WaitForCompletion());
}

Engine::Routine SoundEffectsPool::WaitForCompletion()
{
    co_await Engine::WaitForSeconds{effectLength};
    ResetEffect();
}

void SoundEffectsPool::ResetEffect() { Finish(*this, poolAfterComplete); }

void DestroyEffect::Start() { Engine::Destroy(gameObject(), time); }
