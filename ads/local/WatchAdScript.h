#pragma once
// The watch-ad prompt a screen opens to offer a rewarded video under its own
// placement tag: its button plays the video (the sound paused meanwhile) and
// the opener hears whether it was watched; its close button only closes it.
// The opener hears once: false at once when no ad is ready, false when the
// prompt is closed, else the show's answer. Main thread. Failure: no ad
// ready answers false and closes the prompt.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <functional>
#include <string>
#include <string_view>

namespace Engine {
class UIButton;
}

namespace Orvel::Ads {

class WatchAdScript : public Engine::Component {
public:
    // How long a started show keeps a second tap from starting another.
    static constexpr float kVideoFlagSeconds = 0.5f;

    Engine::ObjectRef<Engine::UIButton> Button;
    Engine::ObjectRef<Engine::UIButton> CloseButton;
    std::function<void(bool)> OnAdWatched;
    std::string VIA;
    bool isPlayingVideo = false;

    void Show(std::string_view via, std::function<void(bool)> callback);
    void ButtonTapped();
    void CloseButtonTapped();
    void WatchAd();
    void ResetFlagForVideo() { isPlayingVideo = false; }

    void Start() override;
    void OnEnable() override;
    void Update() override;
    std::string TypeName() const override { return "WatchAdScript"; }

private:
    // The opener's callback, taken so that it is called at most once.
    std::function<void(bool)> TakeCallback();

    float flagFor_ = -1;
};

}  // namespace Orvel::Ads
