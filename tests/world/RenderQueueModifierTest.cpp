/*
 * Places a UI panel with one widget beside a figure that has a mesh renderer and a child renderer,
 * then checks the render queue that the modifier on the figure writes into their materials. Build
 * wires the objects together and hands back raw pointers in a Scene, and the tests run frames
 * before they read the result. The expected queue is the panel's depth above the transparent base,
 * moved by one to the front or back.
 */
#include "world/RenderQueueModifier.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer3D.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIWidget.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using Engine::GameObject;

namespace {

struct Scene {
    Engine::UIPanel* panel = nullptr;
    Engine::UIWidget* widget = nullptr;
    Engine::MeshRenderer* body = nullptr;
    Engine::MeshRenderer* hat = nullptr;
    RenderQueueModifier* modifier = nullptr;
};

Scene Build(RenderQueueModifier::RenderType type)
{
    Scene s;
    GameObject* ui = GameObject::Create("Panel");
    s.panel = ui->AddComponent<Engine::UIPanel>();
    s.panel->depth = 5;
    s.widget = GameObject::Create("Frame", &ui->transform())->AddComponent<Engine::UIWidget>();
    GameObject* figure = GameObject::Create("Figure");
    s.body = figure->AddComponent<Engine::MeshRenderer>();
    s.hat = GameObject::Create("Hat", &figure->transform())->AddComponent<Engine::MeshRenderer>();
    s.modifier = figure->AddComponent<RenderQueueModifier>();
    s.modifier->m_target = s.widget;
    s.modifier->m_type = type;
    return s;
}

}  // namespace

using RenderQueueModifierTest = EngineFixture;

TEST_F(RenderQueueModifierTest, RenderersAndTheirChildrenGoJustInFrontOfOrBehindTheWidget)
{
    for (const auto& [type, step] : {std::pair{RenderQueueModifier::RenderType::FRONT, 1},
                                    std::pair{RenderQueueModifier::RenderType::BACK, -1}}) {
        // Both types run inside one test, so the objects of the FRONT pass are cleared before
        // Build makes the BACK set.
        Engine::ResetWorld();
        const Scene s = Build(type);
        Frames(2);
        // Build sets the panel's depth to 5, so FRONT expects kTransparent + 6 and BACK
        // kTransparent + 4.
        const int expected = Engine::RenderQueue::kTransparent + 5 + step;
        EXPECT_EQ(s.body->material().renderQueue, expected);
        EXPECT_EQ(s.hat->material().renderQueue, expected);
        EXPECT_EQ(s.hat->ToDraw().has_value(), false);  // no mesh: queue kept for when one comes
    }
}

TEST_F(RenderQueueModifierTest, MaterialsAreWrittenOnlyWhenTheWidgetsQueueChanges)
{
    const Scene s = Build(RenderQueueModifier::RenderType::FRONT);
    Frames(2);
    // Something else moved the material: an unchanged widget leaves it be.
    s.body->material().renderQueue = 42;
    Frames(5);
    EXPECT_EQ(s.body->material().renderQueue, 42);
    s.panel->depth = 9;
    Frames(2);
    // Depth 9 plus the FRONT step of 1 gives 10, and this write replaces the 42 set by hand.
    EXPECT_EQ(s.body->material().renderQueue, Engine::RenderQueue::kTransparent + 10);
}

TEST_F(RenderQueueModifierTest, WithoutATargetOrItsPanelNothingIsWritten)
{
    const Scene s = Build(RenderQueueModifier::RenderType::FRONT);
    // Cleared before a frame has run, so the modifier has had no frame in which it could write
    // with a target.
    s.modifier->m_target = nullptr;
    Frames(2);
    EXPECT_FALSE(s.body->sharedMaterial);
    // A widget off every panel has no draw call.
    s.modifier->m_target = GameObject::Create("Loose")->AddComponent<Engine::UIWidget>();
    Frames(2);
    EXPECT_FALSE(s.body->sharedMaterial);
}
