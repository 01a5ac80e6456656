/*
 * Wires a button click to ShowCoinFX, which maps the viewport point into this object's space,
 * parents a new trail there and starts a tween towards the counter. The tween's finish callback
 * destroys the trail. Counter and template are checked before anything is made, so those exits
 * leave nothing behind.
 */
#include "world/TestCoinFlyScript.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICamera.h"

void TestCoinFlyScript::Start()
{
    if (Engine::GameObject* b = button.get()) {
        if (auto* clickable = b->GetComponent<Engine::UIButton>()) {
            Engine::EventDelegate::Add(clickable->onClick, [this] { ShowCoinFX(viewPos); });
        }
    }
}

Engine::GameObject* TestCoinFlyScript::ShowCoinFX(Engine::Vector3 pos)
{
    Engine::GameObject* hud = CoinHUD.get();
    if (!hud || !Engine::Templates::Has(coinTrailFXTemplate)) {
        return nullptr;
    }
    const Engine::Vector3 local = transform().InverseTransformPoint(Engine::UICamera::ViewportToWorldPoint(pos));
    Engine::GameObject* trail = Engine::Instantiate(coinTrailFXTemplate);
    if (!trail) {
        return nullptr;
    }
    trail->transform().SetParent(&transform(), false);
    trail->transform().SetLocalScale(Engine::Vector3::one());
    trail->transform().SetLocalPosition(local);
    // The counter's local position is used as the end point in this object's space, so the two
    // must share a coordinate space.
    Engine::TweenPosition* flight = Engine::TweenPosition::Begin(trail, duration, hud->transform().localPosition());
    flight->animationCurve = coinFlyCurve;
    // The trail may be gone before the flight ends.
    Engine::ObjectRef<Engine::GameObject> ref = trail;
    flight->AddOnFinished(
        [ref] {
            if (Engine::GameObject* done = ref.get()) {
                Engine::Destroy(done);
            }
        },
        true);
    return trail;
}
