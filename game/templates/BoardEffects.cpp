/*
 * Builds two effects out of tinted cubes and hands a factory for each to the template registry
 * under its public name. Each factory makes a fresh root named after its template, with the parts
 * below it. The trail's strips keep fixed places under their root, while the sparkle's cubes are
 * carried round by a looping tween.
 */
#include "game/templates/BoardEffects.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Templates.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/widgets/TweenRotation.h"

#include <cmath>
#include <numbers>
#include <string>

namespace BoardEffects {

namespace {

using Engine::GameObject;

constexpr int kStrips = 4;
// Measured centre to centre: strips 0.28 long leave 0.04 clear between them.
constexpr float kStripGap = 0.32f;
constexpr int kSparks = 6;
// Just wider than a deck, so the sparks never hide inside it.
constexpr float kSparkRadius = 0.7f;
constexpr float kSparkTurnSeconds = 2.4f;

GameObject* Shape(GameObject& parent, const std::string& name, Engine::Vector3 at, Engine::Vector3 size,
                  Engine::Color colour)
{
    GameObject* shape = Engine::CreatePrimitive(Engine::PrimitiveType::Cube, name, &parent.transform());
    shape->transform().SetLocalPosition(at);
    shape->transform().SetLocalScale(size);
    shape->GetComponent<Engine::MeshRenderer>()->color = colour;
    return shape;
}

// Behind the board (the run goes +z), each strip fainter and narrower.
GameObject* MakeTrail()
{
    GameObject* fx = GameObject::Create(std::string(kTrail));
    for (int i = 0; i < kStrips; ++i) {
        // Falls 1, 0.75, 0.5, 0.25, so widths run from 0.5 to 0.125 and alphas from 0.75 to 0.375;
        // it stops short of 0, which keeps the last strip visible.
        const float k = 1.0f - static_cast<float>(i) / kStrips;
        Shape(*fx, "Strip" + std::to_string(i), {0.0f, 0.1f, -0.9f - kStripGap * static_cast<float>(i)},
              {0.5f * k, 0.02f, 0.28f}, {0.55f, 0.95f, 1.0f, 0.25f + 0.5f * k});
    }
    return fx;
}

GameObject* MakeSparkle()
{
    GameObject* fx = GameObject::Create(std::string(kSparkle));
    GameObject* ring = GameObject::Create("Ring", &fx->transform());
    for (int i = 0; i < kSparks; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSparks;
        GameObject* spark = Shape(*ring, "Spark" + std::to_string(i),
                                  {kSparkRadius * std::cos(a), -0.15f, kSparkRadius * std::sin(a)},
                                  {0.09f, 0.09f, 0.09f}, {1.0f, 0.9f, 0.45f, 1.0f});
        // A cube stood on its corner reads as a spark at this size.
        spark->transform().SetLocalRotation(Engine::Quaternion::Euler(45.0f, 0.0f, 45.0f));
    }
    // Turning the inner ring leaves the root's own rotation free for whoever places the effect.
    auto* spin = ring->AddComponent<Engine::TweenRotation>();
    spin->style = Engine::UITweener::Style::Loop;
    spin->method = Engine::UITweener::Method::Linear;
    spin->duration = kSparkTurnSeconds;
    spin->from = {};
    // A full turn ends in the pose it began with, so the loop shows no jump; 360 degrees in 2.4
    // seconds is 150 a second.
    spin->to = {0.0f, 360.0f, 0.0f};
    return fx;
}

}  // namespace

void Register()
{
    Engine::Templates::Register(std::string(kTrail), MakeTrail);
    Engine::Templates::Register(std::string(kSparkle), MakeSparkle);
}

}  // namespace BoardEffects
