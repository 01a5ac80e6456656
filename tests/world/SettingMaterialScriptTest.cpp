/*
 * Checks that SettingMaterialScript writes its shader values into its materials on its first frame
 * and registers itself as the instance, and that ChangeOffset moves offset.x by a fraction of the
 * way to a far end.
 */
#include "world/SettingMaterialScript.h"

#include "platform/engine/Time.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>

using SettingMaterialScriptTest = EngineFixture;

TEST_F(SettingMaterialScriptTest, ItsFirstFrameSetsEveryMaterialAndMakesItTheInstance)
{
    auto first = std::make_shared<Engine::Material>();
    auto* script = Engine::GameObject::Create("Look")->AddComponent<SettingMaterialScript>();
    script->offset = {-3.0f, 1.0f, 0.0f, 0.0f};
    // The null entry must be skipped without stopping the others.
    script->materials = {first, nullptr};
    Frames(1);
    EXPECT_EQ(SettingMaterialScript::instance, script);
    EXPECT_EQ(first->shader, "Mobile/Diffuse");
    EXPECT_EQ(first->GetVector("_QOffset"), (Engine::Vector4{-3.0f, 1.0f, 0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(first->GetFloat("_Brightness"), 2.78f);
    EXPECT_FLOAT_EQ(first->GetFloat("_Dist"), 100.0f);
    Engine::Destroy(script->gameObject());
    Frames(1);
    EXPECT_EQ(SettingMaterialScript::instance, nullptr);
}

TEST_F(SettingMaterialScriptTest, TheOffsetEasesTowardsTheFarEndFromItsSideOfZero)
{
    struct Case {
        float start;
        float smoothDelta;
        float expected;
    };
    // The smoothed delta is used as the fraction, held to 0..1. From -20 the way to 220 is 240,
    // and half of it lands on 100; from 0 a quarter of -220 is -55. A delta of 3 counts as 1 and
    // -1 as 0.
    const Case cases[] = {
        {-20.0f, 0.5f, 100.0f},   // negative: towards +220
        {20.0f, 0.5f, -100.0f},   // positive: towards -220
        {0.0f, 0.25f, -55.0f},    // zero counts as positive
        {10.0f, 3.0f, -220.0f},   // a long frame lands at the end, never past it
        {10.0f, -1.0f, 10.0f},    // a bad clock moves nothing
    };
    // Used without a game object, since ChangeOffset works on the offset and the clock alone.
    SettingMaterialScript script;
    for (const Case& c : cases) {
        script.offset = {c.start, 7.0f, 8.0f, 9.0f};
        Engine::Time::smoothDeltaTime = c.smoothDelta;
        script.ChangeOffset();
        EXPECT_FLOAT_EQ(script.offset.x, c.expected) << c.start << " by " << c.smoothDelta;
        EXPECT_FLOAT_EQ(script.offset.y, 7.0f);
        EXPECT_FLOAT_EQ(script.offset.w, 9.0f);
    }
}
