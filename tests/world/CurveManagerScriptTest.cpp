/*
 * Checks that one frame is enough for the curve component to write its shader, curves, fade colour
 * and distance into a listed material, and that a later frame writes them again over changed
 * values.
 */
#include "world/CurveManagerScript.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>

using CurveManagerScriptTest = EngineFixture;

TEST_F(CurveManagerScriptTest, EveryFrameTheScenesCurveWinsOverWhatAMaterialHolds)
{
    auto material = std::make_shared<Engine::Material>();
    auto* curve = Engine::GameObject::Create("Curve")->AddComponent<CurveManagerScript>();
    curve->NearCurve = {0.0f, -1.0f, 0.0f, 0.0f};
    curve->FarCurve = {0.0f, -4.0f, 0.0f, 0.0f};
    // The empty slot comes first, so the material is reached only if a null entry is skipped
    // without ending the pass.
    curve->materials = {nullptr, material};
    Frames(1);
    EXPECT_EQ(material->shader, "Custom/DiffusedCurve");
    EXPECT_EQ(material->GetVector("_NearCurve"), curve->NearCurve);
    EXPECT_EQ(material->GetVector("_FarCurve"), curve->FarCurve);
    EXPECT_EQ(material->GetColor("_FadeOutColor"), (Engine::Color{0.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(material->GetFloat("_Dist"), 0.5f);

    // Both sides change here: the stray 9 must go back to 0.5, and the new curve must arrive.
    material->SetFloat("_Dist", 9.0f);
    curve->FarCurve = {1.0f, 2.0f, 3.0f, 4.0f};
    Frames(1);
    EXPECT_FLOAT_EQ(material->GetFloat("_Dist"), 0.5f);
    EXPECT_EQ(material->GetVector("_FarCurve"), (Engine::Vector4{1.0f, 2.0f, 3.0f, 4.0f}));
}
