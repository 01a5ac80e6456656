/*
 * Animates a coin counter and the coins that fly towards it. UpdateCoins and ShowCoinFX only set
 * up work, and Update advances it each frame. The two are independent: a landing coin adds to
 * landed_ but does not change the number shown. Hiding the HUD drops the flights, while OnDisable
 * completes the count.
 */
#include "ui/run/TimeLineHUD.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIWidget.h"

#include <algorithm>
#include <cmath>

void TimeLineHUD::ShowHUD(bool value, TimeLineType)
{
    showing_ = value;
    if (Engine::GameObject* root = Root.get()) {
        root->SetActive(value);
    }
    if (!value) {
        // A cutscene that ends mid-flight leaves no coin hanging on screen.
        for (Flight& f : flights_) {
            if (Engine::GameObject* coin = f.coin.get()) {
                Engine::Destroy(coin);
            }
        }
        // Flights cut off here do not pass through Land, so landed_ does not count them.
        flights_.clear();
    }
}

void TimeLineHUD::UpdateCoins(int amount)
{
    // Starts from the number on screen, so a new amount arriving in mid-count carries on without a
    // jump. Negative amounts count down to 0, and an unchanged one sets countT_ to 1, which leaves
    // Update nothing to do.
    from_ = shown_;
    target_ = std::max(0, amount);
    countT_ = from_ == target_ ? 1.0f : 0.0f;
    SetLabel(shown_);
}

void TimeLineHUD::ShowCoinFX(float x, float y, float)
{
    if (!std::isfinite(x) || !std::isfinite(y)) {
        Engine::Debug::LogWarning("[TimeLineHUD] coin flight from a point that is not a number");
        return;
    }
    Flight flight;
    flight.from = Engine::UICamera::ViewportToWorldPoint({x, y, 0.0f});
    Engine::GameObject* parent = Root.get() ? Root.get() : gameObject();
    if (makeCoin && parent) {
        if (Engine::GameObject* coin = makeCoin(*parent)) {
            coin->transform().SetPosition(flight.from);
            flight.coin = coin;
        }
    }
    // The flight is kept even when no coin object was made; it still runs its time and is counted
    // on landing.
    flights_.push_back(std::move(flight));
}

void TimeLineHUD::Land(Flight& flight)
{
    ++landed_;
    if (Engine::GameObject* coin = flight.coin.get()) {
        Engine::Destroy(coin);
    }
}

void TimeLineHUD::SetLabel(int value)
{
    // Recorded even without a label, because UpdateCoins takes its starting point from shown_.
    shown_ = value;
    if (Engine::UILabel* label = CoinLabel.get()) {
        label->SetText(std::to_string(value));
    }
}

void TimeLineHUD::Update()
{
    const float dt = Engine::Time::unscaledDeltaTime;
    if (countT_ < 1.0f) {
        countT_ = std::min(1.0f, countT_ + dt / kCountSeconds);
        // Interpolates from the fixed start, so rounding errors do not add up: from 10 to 20,
        // countT_ 0.5 shows 15, and at 1 the result is exactly the target.
        SetLabel(from_ + static_cast<int>(std::lround(static_cast<float>(target_ - from_) * countT_)));
    }
    if (flights_.empty()) {
        return;
    }
    const Engine::UIWidget* target = CoinTarget.get();
    // Read anew each frame, so coins follow a counter that moves; without a target they fly to the
    // world origin.
    const Engine::Vector3 to = target ? target->transform().position() : Engine::Vector3::zero();
    for (Flight& f : flights_) {
        f.t = std::min(1.0f, f.t + dt / kFlightSeconds);
        if (Engine::GameObject* coin = f.coin.get()) {
            // Eases in, so the coin seems to be drawn into the counter.
            const float e = f.t * f.t;
            coin->transform().SetPosition(f.from + (to - f.from) * e);
        }
    }
    // Moves unfinished flights to the front, so the landed ones form one tail that is handled and
    // then erased together. The order of flights may change.
    const auto landed = std::partition(flights_.begin(), flights_.end(), [](const Flight& f) { return f.t < 1.0f; });
    for (auto it = landed; it != flights_.end(); ++it) {
        Land(*it);
    }
    flights_.erase(landed, flights_.end());
}

// Jumps to the final amount, so an interrupted count does not leave a half-way number on the
// label.
void TimeLineHUD::OnDisable()
{
    if (countT_ < 1.0f) {
        countT_ = 1.0f;
        SetLabel(target_);
    }
}
