/*
 * Assembles a ring of tilted cubes under an inactive root and lets a looping tween turn it. The
 * tween sits on the ring between root and stars, so the root can be placed and shown without
 * disturbing the spin.
 */
#include "game/templates/DizzyStars.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/widgets/TweenRotation.h"

#include <cmath>
#include <numbers>
#include <string>

namespace DizzyStars {

namespace {

constexpr int kStars = 5;
// Wide enough to read round the head from the camera behind it.
constexpr float kRingRadius = 0.34f;
constexpr float kStarSize = 0.13f;
constexpr float kTurnSeconds = 0.9f;

}  // namespace

Engine::GameObject* Build()
{
    Engine::GameObject* fx = Engine::GameObject::Create("DizzyFX");
    fx->SetActive(false);
    Engine::GameObject* ring = Engine::GameObject::Create("Ring", &fx->transform());
    for (int i = 0; i < kStars; ++i) {
        // Spaces the stars evenly, 72 degrees apart for five; the cast keeps the division in
        // floating point.
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kStars;
        Engine::GameObject* star =
            Engine::CreatePrimitive(Engine::PrimitiveType::Cube, "Star" + std::to_string(i), &ring->transform());
        star->transform().SetLocalPosition({kRingRadius * std::cos(a), 0.0f, kRingRadius * std::sin(a)});
        // A cube stood on its corner reads as a star at this size.
        star->transform().SetLocalRotation(Engine::Quaternion::Euler(45.0f, 0.0f, 45.0f));
        star->transform().SetLocalScale({kStarSize, kStarSize, kStarSize});
        star->GetComponent<Engine::MeshRenderer>()->color = {1.0f, 0.86f, 0.2f, 1.0f};
    }
    auto* spin = ring->AddComponent<Engine::TweenRotation>();
    spin->style = Engine::UITweener::Style::Loop;
    spin->method = Engine::UITweener::Method::Linear;
    // Ties the spin to scaled time, which is what makes it stop with the game.
    spin->ignoreTimeScale = false;
    spin->duration = kTurnSeconds;
    spin->from = {};
    // Start and end are the same pose, so the loop closes smoothly, at 400 degrees a second.
    spin->to = {0.0f, 360.0f, 0.0f};
    return fx;
}

}  // namespace DizzyStars
