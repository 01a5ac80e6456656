/*
 * Covers two ways an effect leaves the scene by itself. A pooled effect is taken from the object
 * pool, started, and after its length either goes back to the idle copies or is destroyed,
 * depending on a flag; a plain one is destroyed when its time runs out.
 */
#include "world/EffectsPool.h"

#include "world/EffectPoolScript.h"
#include "world/ObjectPool.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class EffectsPoolTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Engine::Templates::Register("Sparks", [] {
            Engine::GameObject* go = Engine::GameObject::Create("Sparks");
            go->AddComponent<EffectsPool>();
            return go;
        });
        Engine::GameObject* go = Engine::GameObject::Create("ObjectPool");
        go->SetActive(false);
        pool = go->AddComponent<ObjectPool>();
        pool->objectTemplates = {{"sparks", "Sparks", 2}};
        go->SetActive(true);
    }
    ObjectPool* pool = nullptr;
};

TEST_F(EffectsPoolTest, AStartedEffectBurstsOnceAndReturnsAfterItsLengthOrIsDestroyed)
{
    for (bool poolAfter : {true, false}) {
        SCOPED_TRACE(poolAfter);
        Engine::GameObject* go = pool->GetObjectForType("Sparks", true, "");
        ASSERT_NE(go, nullptr);
        // The reference turns false once the object is destroyed, which the raw pointer cannot
        // show.
        const Engine::ObjectRef<Engine::GameObject> ref = go;
        auto* effect = go->GetComponent<EffectsPool>();
        int bursts = 0;
        // The null emitter must be skipped, while the first one has to fire exactly once.
        effect->emitters = {[&bursts] { ++bursts; }, nullptr};
        effect->poolAfterComplete = poolAfter;
        effect->effectLength = 0.5f;
        // Counted with this copy already out, so a return raises it by one.
        const std::size_t idle = pool->IdleCount("Sparks");
        Frames(1);
        effect->StartEffect();
        EXPECT_EQ(bursts, 1);
        Frames(20);  // a third of a second: still showing
        EXPECT_EQ(pool->IdleCount("Sparks"), idle);
        // Forty frames in all, about 0.67 s, are past the 0.5 s length.
        Frames(20);
        EXPECT_EQ(pool->IdleCount("Sparks"), poolAfter ? idle + 1 : idle);
        EXPECT_EQ(static_cast<bool>(ref), poolAfter);
    }
}

TEST_F(EffectsPoolTest, DestroyEffectGoesAfterItsTime)
{
    Engine::GameObject* go = Engine::GameObject::Create("Flash");
    const Engine::ObjectRef<Engine::GameObject> ref = go;
    go->AddComponent<DestroyEffect>()->time = 0.25f;
    // Ten frames are about 0.17 s and twenty about 0.33 s, on either side of 0.25.
    Frames(10);
    EXPECT_TRUE(ref);
    Frames(10);
    EXPECT_FALSE(ref);
}

}  // namespace
