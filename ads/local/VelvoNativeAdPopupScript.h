#pragma once
// The popup advertising the partner streaming app: shown, its install button
// slides in and the mascot plays its "Android" animation once; install opens
// the partner's install link (a setting) and closes; close only closes.
// Closing hides the popups' character, puts the install button back at the
// start of its slide and stops the mascot. Nothing in the game opens it but
// the scene itself. Main thread. Failure: an install link that is unset or
// unsafe is refused by the engine and logged; the popup still closes.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Animation;
class GameObject;
class TweenPosition;
class TweenScale;
class UIButton;
}  // namespace Engine

namespace Orvel::Ads {

class VelvoNativeAdPopupScript : public Engine::Component {
public:
    static constexpr std::string_view kMascotAnimation = "Android";

    Engine::ObjectRef<Engine::Animation> VelvoSkeletonAnimation;  // may be absent
    Engine::ObjectRef<Engine::UIButton> CloseButton;
    Engine::ObjectRef<Engine::UIButton> InstallButton;
    // The popups' character beside the popup; unset: nothing to hide.
    std::function<void(bool)> showCharacter;
    // The install link; unset reads the game's setting.
    std::string installUrl;

    void InstallButtonTapped();
    void CloseButtonTapped() { ClosePopup(); }
    void ClosePopup();
    void CleanVelvoContainerAnimation();

    static void PlayTweenPosition(const std::vector<Engine::TweenPosition*>& tweens);
    static void PlayTweenScale(const std::vector<Engine::TweenScale*>& tweens);
    static void ResetTweenPosition(const std::vector<Engine::TweenPosition*>& tweens);
    static void ResetTweenScale(const std::vector<Engine::TweenScale*>& tweens);

    void Start() override;
    void OnEnable() override;
    std::string TypeName() const override { return "VelvoNativeAdPopupScript"; }

private:
    std::vector<Engine::TweenPosition*> InstallSlides() const;
};

}  // namespace Orvel::Ads
