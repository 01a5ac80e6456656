/*
 * Moves a ring of sparks by one clock, elapsed_, which is also the playing flag. Play sets it to
 * zero, Update advances it and hands Pose the share of kSeconds gone by, and the end makes it
 * negative and deactivates the object. Play does not activate the object, so the caller has to.
 */
#include "ui/frontend/map/LevelUpBurst.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Vector3.h"

#include <cmath>

void LevelUpBurst::Play()
{
    elapsed_ = 0.0f;
    Pose(0.0f);
}

void LevelUpBurst::Update()
{
    if (!isPlaying()) {
        return;
    }
    elapsed_ += Engine::Time::unscaledDeltaTime;
    if (elapsed_ >= kSeconds) {
        elapsed_ = -1.0f;
        gameObject()->SetActive(false);
        return;
    }
    Pose(elapsed_ / kSeconds);
}

// t from 0 to 1: out fast, then slowing, while each spark shrinks to nothing.
void LevelUpBurst::Pose(float t)
{
    constexpr float kPi = 3.14159265f;
    // Halfway, at t = 0.5, a spark is already at 0.75 of its reach and at half its size.
    const float out = 1.0f - (1.0f - t) * (1.0f - t);
    const float size = sparkSize * (1.0f - t);
    const auto count = static_cast<float>(sparks.size());
    for (std::size_t i = 0; i < sparks.size(); ++i) {
        Engine::GameObject* spark = sparks[i].get();
        if (!spark) {
            continue;
        }
        const float angle = 2.0f * kPi * static_cast<float>(i) / count;
        spark->transform().SetLocalPosition(
            {std::cos(angle) * reach * out, rise * std::sin(kPi * t), std::sin(angle) * reach * out});
        spark->transform().SetLocalScale(Engine::Vector3::one() * size);
    }
}
