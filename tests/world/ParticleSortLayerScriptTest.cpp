/*
 * Checks that the script, after one frame beside a mesh renderer, leaves the renderer's draw on
 * the foreground layer at order two, and that a frame also runs with the script on an object that
 * has no renderer.
 */
#include "world/ParticleSortLayerScript.h"

#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/SortingLayers.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using ParticleSortLayerScriptTest = EngineFixture;

TEST_F(ParticleSortLayerScriptTest, AnEffectGoesOnTheForegroundLayerAtOrderTwo)
{
    Engine::GameObject* burst = Engine::CreatePrimitive(Engine::PrimitiveType::Quad);
    burst->AddComponent<ParticleSortLayerScript>();
    Frames(1);
    auto* renderer = burst->GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    const auto draw = renderer->ToDraw();
    ASSERT_TRUE(draw.has_value());
    EXPECT_EQ(draw->sortingLayer, Engine::SortingLayers::Rank("foreground"));
    // Equality alone would still pass if both names had the same rank, so the order is checked
    // too.
    EXPECT_GT(draw->sortingLayer, Engine::SortingLayers::Rank("Default"));
    EXPECT_EQ(draw->sortingOrder, 2);
    // Without a renderer the script has nothing to lift.
    Engine::GameObject::Create("Bare")->AddComponent<ParticleSortLayerScript>();
    Frames(1);
}
