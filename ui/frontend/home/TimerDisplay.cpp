/*
 * Turns the time left until a UTC end into label text and runs a callback once that end is
 * reached. Update feeds the stored end back into UpdateTime. The remainder is taken from the clock
 * anew, not counted down, so updates skipped during play cost no accuracy.
 */
#include "ui/frontend/home/TimerDisplay.h"

#include "run/controller/GameManager.h"
#include "ui/frontend/home/HomeServices.h"

#include <cstdio>

// Hours do not wrap at a day: 90061 seconds gives 25:01:01.
std::string TimerDisplay::Format(std::int64_t left)
{
    const long long h = left / 3600;
    const int m = static_cast<int>((left % 3600) / 60);
    const int s = static_cast<int>(left % 60);
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02d:%02d", h, m, s);
    return text;
}

void TimerDisplay::UpdateTime(std::int64_t end)
{
    endTime = end;
    timeLeft = end - HomeServices::Get().UtcNow();
    const std::int64_t left = timeLeft > 0 ? timeLeft : 0;
    hours = static_cast<int>(left / 3600);
    minutes = static_cast<int>((left % 3600) / 60);
    seconds = static_cast<int>(left % 60);
    if (timeLeft <= 0) {
        time = dispOnTimeComplete;
        if (!didEndTime) {
            // Set before the call: a handler that sets a new end re-arms it.
            didEndTime = true;
            if (OnTimeDone) {
                OnTimeDone();
            }
        }
    } else {
        didEndTime = false;
        time = Format(timeLeft);
    }
    // Read after the callback, so a handler that sets a new end gets its own text shown.
    if (Engine::UILabel* label = displayLabel.get()) {
        label->SetText(time);
    }
}

void TimerDisplay::Update()
{
    const GameManager* manager = GameManager::instance;
    if (manager && manager->m_GameState == GameState::GamePlay && !isInterstitial) {
        return;
    }
    if (endTime <= 0) {
        return;
    }
    UpdateTime(endTime);
}
