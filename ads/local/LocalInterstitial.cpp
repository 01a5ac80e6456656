/*
 * Runs one popup from showing to closing. Show arms the self-play delay or the countdown, Update
 * advances them, and WatchAd turns a tap or the elapsed delay into an ad request. Closing goes
 * through the manager, which deactivates the popup along with the panel. The ad's answer may come
 * after the popup is gone, so its callback holds an ObjectRef and checks it.
 */
#include "ads/local/LocalInterstitial.h"

#include "ads/AdManager.h"
#include "ads/local/LocalInterstitialManager.h"
#include "ads/local/QuietShow.h"

#include "framework/util/Util.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "profile/PlayerProfile.h"

#include <cstdio>

namespace Orvel::Ads {

// The manager computes a card's end from this same clock, so end and remaining time agree even
// when a test replaces it.
std::int64_t LocalInterstitial::Now() { return clock ? clock() : Util::CurrentUTCTimestamp(); }

bool LocalInterstitial::canWatchAd() const { return AdManager::CanWatchAd(); }

void LocalInterstitial::Start()
{
    if (Engine::UIButton* button = actionButton.get()) {
        Engine::ObjectRef<LocalInterstitial> self(this);
        Engine::EventDelegate::Set(button->onClick, [self] {
            if (LocalInterstitial* popup = self.get()) {
                popup->ButtonTapped();
            }
        });
    }
}

void LocalInterstitial::OnEnable()
{
    EnableButton(true);
    isPlayingVideo = false;
}

void LocalInterstitial::OnDisable()
{
    // A popup hidden before its delay runs out must not start an ad when it is next enabled; only
    // Show arms the delay again.
    loadTime = 0;
    selfPlaying_ = false;
    flagFor_ = -1;
}

void LocalInterstitial::Show(std::int64_t end)
{
    gameObject()->SetActive(true);
    loadTime = 0;
    selfPlaying_ = type == LocalInterstitialType::Presenting;
    // Without a label there is no countdown at all, so such a card does not close by itself.
    end_ = end > 0 && timerDisplay ? end : 0;
    timeDone_ = false;
    DrawCountdown();
}

void LocalInterstitial::Update()
{
    // Real time: the run behind the result screen may stand at time scale 0.
    const float dt = Engine::Time::unscaledDeltaTime;
    if (flagFor_ >= 0) {
        flagFor_ -= dt;
        if (flagFor_ < 0) {
            ResetFlagForVideo();
        }
    }
    if (selfPlaying_) {
        // The ad starts on the frame after the total reaches the limit: with frames of 0.5 s, six
        // of them bring loadTime to 3.0 and the seventh calls WatchAd.
        if (loadTime < kSelfPlaySeconds) {
            loadTime += dt;
        } else {
            selfPlaying_ = false;
            WatchAd();
            return;
        }
    }
    DrawCountdown();
}

void LocalInterstitial::DrawCountdown()
{
    Engine::UILabel* label = timerDisplay.get();
    if (end_ <= 0 || !label) {
        return;
    }
    const std::int64_t left = end_ - Now();
    if (left <= 0) {
        label->SetText("00:00:00");
        // The label is redrawn each frame, but the end is handled once per Show.
        if (!timeDone_) {
            timeDone_ = true;
            HandleTimeDone();
        }
        return;
    }
    char text[16];
    // 3725 seconds left gives 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, shown as "01:02:05".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(left / 3600), static_cast<int>(left / 60 % 60),
                  static_cast<int>(left % 60));
    label->SetText(text);
}

void LocalInterstitial::OnApplicationPause(bool paused)
{
    // Coming back to the application closes the self-playing popup; the cards stay open.
    if (!paused && type == LocalInterstitialType::Presenting && gameObject()->activeInHierarchy()) {
        selfPlaying_ = false;
        Close();
    }
}

void LocalInterstitial::ButtonTapped()
{
    if (canWatchAd()) {
        WatchAd();
    } else {
        Close();
    }
}

void LocalInterstitial::HandleTimeDone()
{
    // While the flag is up the ad's answer closes the popup instead of the countdown.
    if (!isPlayingVideo) {
        HideAll();
    }
}

void LocalInterstitial::Close()
{
    EnableButton(true);
    HideAll();
}

void LocalInterstitial::EnableButton(bool value)
{
    if (Engine::UIButton* button = actionButton.get()) {
        button->SetIsEnabled(value);
    }
}

void LocalInterstitial::HideAll()
{
    if (LocalInterstitialManager* manager = LocalInterstitialManager::instance) {
        manager->HideInterstitial();
    }
}

void LocalInterstitial::WatchAd()
{
    EnableButton(false);
    if (!AdManager::IsReady()) {
        AdManager::RefreshAds();
        EnableButton(true);
        HideAll();
        return;
    }
    // Set before the request, because the answer can come inside the call and has to find the flag
    // to clear.
    isPlayingVideo = true;
    flagFor_ = kVideoFlagSeconds;
    Engine::ObjectRef<LocalInterstitial> self(this);
    // Copied now, since the popup may no longer exist when the answer needs its type.
    const LocalInterstitialType shownType = type;
    ShowAdQuietly(
        [self, shownType](bool status) {
            if (status) {
                // A count of 0 fails RuleAllows, so more game overs are needed before the next
                // popup.
                PlayerProfile::SetInterCheck(0);
                if (shownType != LocalInterstitialType::Presenting) {
                    if (const auto& open = LocalInterstitialManager::services().openCommonMysteryBox) {
                        open();
                    }
                }
            }
            if (LocalInterstitial* popup = self.get()) {
                popup->isPlayingVideo = false;
                popup->EnableButton(true);
                popup->HideAll();
            } else if (LocalInterstitialManager* manager = LocalInterstitialManager::instance) {
                // With the popup gone the panel may still be active, and an active panel blocks
                // later popups.
                manager->HideInterstitial();
            }
        },
        "INTERSTITIAL");
}

}  // namespace Orvel::Ads
