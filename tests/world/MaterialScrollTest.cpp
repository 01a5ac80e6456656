// Texture scrolling: MaterialOffsetMovementScript and MaterialAlpha.
#include "world/MaterialAlpha.h"
#include "world/MaterialOffsetMovementScript.h"

#include "platform/engine/Time.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using MaterialScrollTest = EngineFixture;

TEST_F(MaterialScrollTest, APictureScrollsWithGameTimeAtItsSpeedAndHoldsWhenStopped)
{
    // The scale is set explicitly, since the expected offsets are game time multiplied by speed
    // and need time to run.
    Engine::Time::timeScale = 1.0f;
    auto* scroll = Engine::GameObject::Create("Water")->AddComponent<MaterialOffsetMovementScript>();
    scroll->m_xSpeed = 0.5f;
    scroll->m_ySpeed = -0.25f;
    Frames(60);
    const float t = Engine::Time::time;
    EXPECT_NEAR(scroll->textureOffset().x, t * 0.5f, 1e-4f);
    EXPECT_NEAR(scroll->textureOffset().y, t * -0.25f, 1e-4f);

    scroll->m_Scrolling = false;
    const Engine::Vector2 held = scroll->textureOffset();
    Frames(30);
    EXPECT_EQ(scroll->textureOffset(), held);

    // Paused, game time stands and so does the picture.
    scroll->m_Scrolling = true;
    // One frame brings the picture up to date. Without it, the saved value would still be the held
    // offset from 30 frames earlier.
    Frames(1);
    const Engine::Vector2 before = scroll->textureOffset();
    Engine::Time::timeScale = 0.0f;
    Frames(30);
    // The scale is shared by the whole engine, so it is put back before the check and not left at
    // zero for whatever runs next.
    Engine::Time::timeScale = 1.0f;
    EXPECT_NEAR(scroll->textureOffset().x, before.x, 1e-5f);
}

TEST_F(MaterialScrollTest, AFadedPictureKeepsItsTintTakesItsAlphaAndDriftsDiagonally)
{
    Engine::GameObject* go = Engine::GameObject::Create("Haze");
    // The object stays inactive until colour, alpha and speed are set, so the component starts
    // with its final values.
    go->SetActive(false);
    auto* renderer = go->AddComponent<Engine::MeshRenderer>();
    renderer->color = {0.2f, 0.4f, 0.6f, 1.0f};
    auto* fade = go->AddComponent<MaterialAlpha>();
    // Alpha is given on a scale of 255: 51 / 255 = 0.2 in the renderer's colour, while red and
    // blue keep their tint.
    fade->alpha = 51.0f;
    fade->scrollSpeed = 0.4f;
    go->SetActive(true);
    Frames(31);
    EXPECT_FLOAT_EQ(renderer->color.r, 0.2f);
    EXPECT_FLOAT_EQ(renderer->color.b, 0.6f);
    EXPECT_NEAR(renderer->color.a, 0.2f, 1e-6f);
    const float t = Engine::Time::time;
    // Each axis moves at half the scroll speed: 0.4 gives 0.2 per second on both x and y.
    EXPECT_NEAR(fade->textureOffset().x, t * 0.2f, 1e-4f);
    EXPECT_EQ(fade->textureOffset().x, fade->textureOffset().y);
}

TEST_F(MaterialScrollTest, TheOffsetReachesTheRenderersMaterialSoThePictureIsDrawnMoving)
{
    Engine::GameObject* go = Engine::GameObject::Create("Belt");
    auto* renderer = go->AddComponent<Engine::MeshRenderer>();
    auto* scroll = go->AddComponent<MaterialOffsetMovementScript>();
    scroll->m_xSpeed = 0.5f;
    auto* haze = Engine::GameObject::Create("Haze")->AddComponent<Engine::MeshRenderer>();
    haze->gameObject()->AddComponent<MaterialAlpha>();
    Frames(30);
    // The component's own offset is not enough; it must also arrive in the material under
    // "_MainTex", from which the picture is drawn.
    EXPECT_EQ(renderer->material().GetTextureOffset("_MainTex"), scroll->textureOffset());
    EXPECT_GT(renderer->material().mainTextureOffset.x, 0.0f);
    EXPECT_GT(haze->material().mainTextureOffset.y, 0.0f);
}
