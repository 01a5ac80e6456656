/*
 * Asks the player to watch an ad and reports the result to whoever opened the prompt. Show stores
 * the opener's callback; closing, an ad that is not ready, or the ad's own answer then takes it
 * out and calls it. The playing flag blocks a second request and is dropped by the answer, by a
 * short real-time delay or by the next enable.
 */
#include "ads/local/WatchAdScript.h"

#include "ads/AdManager.h"
#include "ads/local/QuietShow.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"

#include <utility>

namespace Orvel::Ads {

void WatchAdScript::Start()
{
    Engine::ObjectRef<WatchAdScript> self(this);
    const auto bind = [&self](Engine::UIButton* button, void (WatchAdScript::*handler)()) {
        if (button) {
            Engine::EventDelegate::Set(button->onClick, [self, handler] {
                if (WatchAdScript* prompt = self.get()) {
                    (prompt->*handler)();
                }
            });
        }
    };
    bind(Button.get(), &WatchAdScript::ButtonTapped);
    bind(CloseButton.get(), &WatchAdScript::CloseButtonTapped);
}

void WatchAdScript::OnEnable()
{
    // Reopening starts with no delay running, whatever the last showing left behind; a negative
    // value means idle.
    flagFor_ = -1;
    isPlayingVideo = false;
}

void WatchAdScript::Update()
{
    if (flagFor_ >= 0) {
        // Real time: the prompt may open over a paused game.
        flagFor_ -= Engine::Time::unscaledDeltaTime;
        // Crossing below zero clears the flag once and leaves the value negative, so the timer
        // turns itself off.
        if (flagFor_ < 0) {
            ResetFlagForVideo();
        }
    }
}

void WatchAdScript::Show(std::string_view via, std::function<void(bool)> callback)
{
    // A prompt still open for another opener tells that one it was not watched.
    if (auto earlier = TakeCallback(); earlier && gameObject()->activeSelf()) {
        earlier(false);
    }
    OnAdWatched = std::move(callback);
    VIA = std::string(via);
    gameObject()->SetActive(true);
}

// Emptying the member while handing it over means a stored callback is called at most once,
// whichever path answers first.
std::function<void(bool)> WatchAdScript::TakeCallback() { return std::exchange(OnAdWatched, nullptr); }

void WatchAdScript::ButtonTapped()
{
    // A tap while an ad is being requested only hides the prompt; it starts no second one.
    if (!isPlayingVideo) {
        WatchAd();
    }
    gameObject()->SetActive(false);
}

void WatchAdScript::CloseButtonTapped()
{
    // Hidden before the callback runs, so a callback that calls Show again leaves the prompt open.
    gameObject()->SetActive(false);
    // The opener never waits on a prompt that went.
    if (auto callback = TakeCallback()) {
        callback(false);
    }
}

void WatchAdScript::WatchAd()
{
    if (!AdManager::IsReady()) {
        if (auto callback = TakeCallback()) {
            callback(false);
        }
        return;
    }
    // Set before the request, because an answer that comes inside the call clears it; set
    // afterwards, it would stay up until the delay ran out.
    isPlayingVideo = true;
    flagFor_ = kVideoFlagSeconds;
    Engine::ObjectRef<WatchAdScript> self(this);
    // The callback moves into the answer, so the opener hears the result even if the prompt has
    // been destroyed by then, and a later close cannot answer it a second time.
    ShowAdQuietly(
        [self, callback = TakeCallback()](bool status) {
            if (WatchAdScript* prompt = self.get()) {
                prompt->isPlayingVideo = false;
                prompt->gameObject()->SetActive(false);
            }
            if (callback) {
                callback(status);
            }
        },
        VIA);
}

}  // namespace Orvel::Ads
