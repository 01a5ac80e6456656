/*
 * Animates a group of objects through two chained scale tweens each, staggered in shuffled order.
 * PianoEffect drops null entries, shuffles the rest and builds every tween disabled, then hands
 * the whole list to PlayScales. The chaining rests on delays alone: the settle tween's delay ends
 * when the grow tween does.
 */
#include "framework/util/OrvelFX.h"

#include "framework/util/Util.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/widgets/TweenScale.h"

namespace Orvel {
namespace {

Engine::TweenScale* AddScaleTween(Engine::GameObject& object, float from, float to, float duration, float delay,
                                  Engine::UITweener::Method method)
{
    auto* tween = object.AddComponent<Engine::TweenScale>();
    tween->from = Engine::Vector3{from, from, from};
    tween->to = Engine::Vector3{to, to, to};
    tween->duration = duration;
    tween->delay = delay;
    tween->method = method;
    // Not playing until PlayScales: a tween added enabled would start its
    // delay on the next frame on its own.
    tween->SetEnabled(false);
    // The callback holds a weak handle, so a tween already gone by then is skipped instead of
    // reached through a dangling pointer.
    Engine::ObjectRef<Engine::TweenScale> self(tween);
    tween->AddOnFinished([self] {
        if (Engine::TweenScale* t = self.get()) {
            Engine::Destroy(t);
        }
    });
    return tween;
}

}  // namespace

void OrvelFX::PianoEffect(const std::vector<Engine::GameObject*>& objects, float initialScale, float middleScale,
                          float endScale, float duration, float delay)
{
    std::vector<Engine::GameObject*> present;
    for (Engine::GameObject* o : objects) {
        if (o != nullptr) {
            present.push_back(o);
        }
    }
    const std::vector<Engine::GameObject*> order = Util::Shuffle(present);
    std::vector<Engine::TweenScale*> tweens;
    tweens.reserve(order.size() * 2);
    for (std::size_t i = 0; i < order.size(); ++i) {
        Engine::GameObject& object = *order[i];
        // With duration 1 and delay 0.1, the object at index 2 gets offset 0.2: it grows from 0.2
        // to 1.0, then settles from 1.0 to 1.2.
        const float offset = static_cast<float>(i) * delay;
        // Applied at once, because a later object would otherwise keep its old scale while its
        // delay runs.
        object.transform().SetLocalScale(Engine::Vector3{initialScale, initialScale, initialScale});
        tweens.push_back(AddScaleTween(object, initialScale, middleScale, 0.8f * duration, offset,
                                       Engine::UITweener::Method::EaseInOut));
        tweens.push_back(AddScaleTween(object, middleScale, endScale, 0.2f * duration, 0.8f * duration + offset,
                                       Engine::UITweener::Method::Linear));
    }
    PlayScales(tweens);
}

void OrvelFX::PlayScales(const std::vector<Engine::TweenScale*>& tweens)
{
    for (Engine::TweenScale* tween : tweens) {
        if (tween != nullptr) {
            tween->PlayForward();
        }
    }
}

}  // namespace Orvel
