#pragma once
// One local interstitial popup. The self-playing one asks for an ad after
// three seconds of real time (whatever the game's time scale); a card shows
// a 15-second countdown and a watch button, and its watched ad opens one
// "common" mystery box the ad itself pays for. A watched ad resets the
// game-over count; any answer closes the popups. Main thread.
// Failure: no ad ready closes the popup after asking the networks to load.

#include "ads/local/LocalInterstitialType.h"

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Engine {
class UIButton;
class UILabel;
}  // namespace Engine

namespace Orvel::Ads {

class LocalInterstitial : public Engine::Component {
public:
    static constexpr float kSelfPlaySeconds = 3.0f;
    static constexpr std::int64_t kCardSeconds = 15;
    static constexpr float kVideoFlagSeconds = 0.5f;
    // UTC seconds for the countdown; unset reads the device's clock (tests set it).
    static inline std::function<std::int64_t()> clock;

    Engine::ObjectRef<Engine::UIButton> actionButton;
    Engine::ObjectRef<Engine::UILabel> timerDisplay;
    LocalInterstitialType type = LocalInterstitialType::Presenting;
    float loadTime = 0;
    bool isPlayingVideo = false;

    // `end` in UTC seconds is the countdown's end; 0 for none.
    void Show(std::int64_t end);
    void WatchAd();
    void Close();
    void ButtonTapped();
    void HandleTimeDone();
    void EnableButton(bool value);
    void ResetFlagForVideo() { isPlayingVideo = false; }
    bool canWatchAd() const;
    static std::int64_t Now();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    std::string TypeName() const override { return "LocalInterstitial"; }

private:
    void HideAll();
    void DrawCountdown();

    bool selfPlaying_ = false;
    std::int64_t end_ = 0;
    bool timeDone_ = false;
    float flagFor_ = -1;
};

}  // namespace Orvel::Ads
