/*
 * Builds a hidden effect of small cubes and drives their flight from a single clock. Build pairs
 * each cube with a direction by index, and Update relies on that same child order to move and fade
 * them. Enabling rewinds the clock, and its end switches off the parent.
 */
#include "game/templates/CoconutBurst.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

#include <algorithm>
#include <array>

namespace {

// Out and a little up, so the shell seems to crack over the head.
constexpr std::array<Engine::Vector3, 6> kDirections = {{
    {1.0f, 0.5f, 0.0f}, {-1.0f, 0.5f, 0.0f}, {0.5f, 0.8f, 0.7f},
    {-0.5f, 0.8f, -0.7f}, {0.0f, 1.0f, 0.0f}, {0.7f, 0.3f, -0.7f}}};
constexpr float kPieceSize = 0.14f;

}  // namespace

Engine::GameObject* CoconutBurst::Build()
{
    Engine::GameObject* fx = Engine::GameObject::Create("CoconutFX");
    fx->SetActive(false);
    Engine::GameObject* burst = Engine::GameObject::Create("Burst", &fx->transform());
    for (std::size_t i = 0; i < kDirections.size(); ++i) {
        Engine::GameObject* piece =
            Engine::CreatePrimitive(Engine::PrimitiveType::Cube, "Shell" + std::to_string(i), &burst->transform());
        piece->transform().SetLocalScale(Engine::Vector3::one() * kPieceSize);
        auto* r = piece->GetComponent<Engine::MeshRenderer>();
        r->color = i % 2 ? Engine::Color{0.45f, 0.28f, 0.14f, 1.0f} : Engine::Color{0.96f, 0.94f, 0.88f, 1.0f};
        r->lit = false;
    }
    burst->AddComponent<CoconutBurst>();
    return fx;
}

void CoconutBurst::OnEnable()
{
    t_ = 0.0f;
    // Places the pieces at once, so a replay does not begin from the spread, faded pose the last
    // one left.
    Update();
}

void CoconutBurst::Update()
{
    // The cap holds k at 1 or less, so alpha cannot go negative.
    t_ = std::min(kSeconds, t_ + Engine::Time::deltaTime);
    const float k = t_ / kSeconds;
    const auto& pieces = transform().children();
    for (std::size_t i = 0; i < pieces.size() && i < kDirections.size(); ++i) {
        // Normalizing gives directions of unequal length the same reach: halfway, at 0.35 seconds,
        // each piece is 0.3 out with alpha 0.5.
        pieces[i]->SetLocalPosition(kDirections[i].normalized() * (kReach * k));
        if (auto* r = pieces[i]->gameObject()->GetComponent<Engine::MeshRenderer>()) {
            r->color.a = 1.0f - k;
        }
    }
    if (t_ >= kSeconds) {
        if (Engine::Transform* effect = transform().parent()) {
            // Hides the parent, not this object, so showing the parent again is enough to restart
            // the burst.
            effect->gameObject()->SetActive(false);
        }
    }
}
