/*
 * Moves a ring of small squares outwards from their parent's origin while they turn and fade.
 * Build sets up the hidden parent, the squares and this component. Enabling the component resets
 * the clock, Update advances it, and Place works out positions, angles and alpha from the clock
 * alone, so restarting needs no other reset. At the end Update switches off the parent.
 */
#include "game/templates/PurchaseBurst.h"

#include "game/screens/WidgetKit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/widgets/UISprite.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Engine::Color kGold{1.0f, 0.82f, 0.25f, 1.0f};
constexpr Engine::Color kWhite{1.0f, 0.97f, 0.85f, 1.0f};
constexpr int kFleckSize = 16;
// Each fleck turns this far over the burst, alternately one way and the other.
constexpr float kSpinDegrees = 270.0f;

}  // namespace

Engine::GameObject* PurchaseBurst::Build(Engine::GameObject* parent)
{
    Engine::GameObject* showcase = WidgetKit::Node("PurchaseShowcase", parent);
    showcase->SetActive(false);
    Engine::GameObject* fx = WidgetKit::Node("PurchaseFX", showcase);
    for (int i = 0; i < kFlecks; ++i) {
        // Flecks 0, 3, 6 and 9 come out white, the other eight gold.
        WidgetKit::Frame("Fleck" + std::to_string(i), fx, "WhiteSquare", i % 3 ? kGold : kWhite, kFleckSize,
                         kFleckSize, {}, kDepth);
    }
    fx->AddComponent<PurchaseBurst>();
    return fx;
}

void PurchaseBurst::OnEnable()
{
    t_ = 0.0f;
    Place();
}

void PurchaseBurst::Update()
{
    // The clamp keeps the final frame at exactly k = 1, so the alpha ends at 0 and never goes
    // negative.
    t_ = std::min(kSeconds, t_ + Engine::Time::unscaledDeltaTime);
    Place();
    if (t_ >= kSeconds) {
        if (Engine::Transform* showcase = transform().parent()) {
            showcase->gameObject()->SetActive(false);
        }
    }
}

void PurchaseBurst::Place()
{
    // At t_ = 0.45, k is 0.5 and out is 0.75, so even flecks stand 127.5 units out and odd ones
    // 89.25.
    const float k = t_ / kSeconds;
    // Fast out, slowing as it spreads.
    const float out = 1.0f - (1.0f - k) * (1.0f - k);
    const auto& flecks = transform().children();
    for (std::size_t i = 0; i < flecks.size(); ++i) {
        const float angle = static_cast<float>(i) * (360.0f / static_cast<float>(flecks.size())) * Engine::Mathf::Deg2Rad;
        // Every other fleck flies a little short, so the ring looks scattered.
        const float reach = kReach * (i % 2 ? 0.7f : 1.0f) * out;
        flecks[i]->SetLocalPosition({std::cos(angle) * reach, std::sin(angle) * reach, 0.0f});
        flecks[i]->SetLocalEulerAngles({0.0f, 0.0f, (i % 2 ? -kSpinDegrees : kSpinDegrees) * k});
        if (auto* sprite = flecks[i]->gameObject()->GetComponent<Engine::UISprite>()) {
            sprite->SetAlpha(1.0f - k);
        }
    }
}
