/*
 * Drives the simulated ad networks frame by frame and mirrors what they show on a placeholder
 * panel. Attach puts the pump on a host and records it for Existing. Update then advances the
 * networks, redraws the panel and lets AdManager time out silent shows, in that order. Present
 * also works between frames, as when AdManager::CloseAd takes the panel down at once.
 */
#include "ads/LocalVideoAd.h"

#include "ads/AdManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"

#include <cmath>
#include <string>

namespace Orvel::Ads {

namespace {

Engine::ObjectRef<LocalVideoAd>& Current()
{
    static Engine::ObjectRef<LocalVideoAd> current;
    return current;
}

}  // namespace

LocalVideoAd* LocalVideoAd::Existing() { return Current().get(); }

LocalVideoAd& LocalVideoAd::Attach(Engine::GameObject& host)
{
    auto* pump = host.GetComponent<LocalVideoAd>();
    if (!pump) {
        pump = host.AddComponent<LocalVideoAd>();
    }
    Current() = Engine::ObjectRef<LocalVideoAd>(pump);
    return *pump;
}

bool LocalVideoAd::showing() const { return Sdk::StandInAdNetwork::Showing().has_value(); }

void LocalVideoAd::Update()
{
    // Real time: the run behind the ad stands at time scale 0.
    const float dt = Engine::Time::unscaledDeltaTime;
    Sdk::StandInAdNetwork::Tick(dt);
    Present();
    AdManager::ExpireSilentShows(dt);
}

void LocalVideoAd::OnDestroy()
{
    if (LocalVideoScreen* screen = screen_.get()) {
        screen->gameObject()->SetActive(false);
    }
}

void LocalVideoAd::Present()
{
    const auto shown = Sdk::StandInAdNetwork::Showing();
    LocalVideoScreen* screen = screen_.get();
    if (!shown) {
        if (screen) {
            screen->gameObject()->SetActive(false);
        }
        // Letting go of the panel makes the next ad ask videoScreen for one again.
        screen_.reset();
        return;
    }
    // A null panel is not remembered, so the next Present asks again.
    if (!screen && AdManager::videoScreen) {
        screen = AdManager::videoScreen();
        if (screen) {
            screen_ = Engine::ObjectRef<LocalVideoScreen>(screen);
            screen->gameObject()->SetActive(true);
            if (Engine::UIButton* close = screen->CloseButton.get()) {
                Engine::EventDelegate::Set(close->onClick, [] { AdManager::CloseAd(); });
            }
        }
    }
    if (screen && screen->TimeLabel) {
        // Rounded up: 4.2 seconds left reads 5, and 0.3 still reads 1.
        const int left = static_cast<int>(std::ceil(shown->secondsLeft));
        screen->TimeLabel->SetText((shown->rewarded ? "Video ends in " : "Ad ends in ") + std::to_string(left));
    }
}

}  // namespace Orvel::Ads
