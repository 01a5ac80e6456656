/*
 * Wires the popup's two buttons, starts the slide and the mascot on each enable, and undoes both
 * on closing. Both buttons end in ClosePopup; the install button first publishes its message and
 * opens the link. Enabling only plays forward, so closing has to leave the tweens rewound for the
 * next showing.
 */
#include "ads/local/VelvoNativeAdPopupScript.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/messaging/Messages.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/TweenScale.h"
#include "platform/widgets/UIButton.h"
#include "profile/GameConfig.h"

namespace Orvel::Ads {

void VelvoNativeAdPopupScript::Start()
{
    Engine::ObjectRef<VelvoNativeAdPopupScript> self(this);
    // One binder serves both buttons, with the member pointer choosing the handler. A missing
    // button is skipped, and a click after the popup is destroyed does nothing because the
    // reference reads as null.
    const auto bind = [&self](Engine::UIButton* button, void (VelvoNativeAdPopupScript::*handler)()) {
        if (button) {
            Engine::EventDelegate::Set(button->onClick, [self, handler] {
                if (VelvoNativeAdPopupScript* popup = self.get()) {
                    (popup->*handler)();
                }
            });
        }
    };
    bind(CloseButton.get(), &VelvoNativeAdPopupScript::CloseButtonTapped);
    bind(InstallButton.get(), &VelvoNativeAdPopupScript::InstallButtonTapped);
}

std::vector<Engine::TweenPosition*> VelvoNativeAdPopupScript::InstallSlides() const
{
    // The slides are the position tweens on the install button's own object, looked up at each
    // call. Without the button the list is empty, and playing or resetting it does nothing.
    if (const Engine::UIButton* install = InstallButton.get()) {
        return install->gameObject()->GetComponents<Engine::TweenPosition>();
    }
    return {};
}

void VelvoNativeAdPopupScript::OnEnable()
{
    PlayTweenPosition(InstallSlides());
    if (Engine::Animation* mascot = VelvoSkeletonAnimation.get()) {
        if (Engine::AnimationState* state = mascot->Find(kMascotAnimation)) {
            // Set before Play so that this run already stops after one pass.
            state->SetWrapMode(Engine::WrapMode::Once);
        }
        mascot->Play(kMascotAnimation);
    }
}

void VelvoNativeAdPopupScript::InstallButtonTapped()
{
    // Published before the link is opened, so the tap is announced even when the engine refuses
    // the address.
    MessageBroker::Publish(Messages::VelvoInstallTap);
    const std::string url = installUrl.empty() ? std::string(GameConfig::VELVO_INSTALL_URL) : installUrl;
    // The engine opens only web addresses and logs what it refuses.
    Engine::Application::OpenURL(url);
    ClosePopup();
}

void VelvoNativeAdPopupScript::ClosePopup()
{
    // Calling an unset std::function would throw, so the check is what makes the character
    // optional.
    if (showCharacter) {
        showCharacter(false);
    }
    // The rewind and the mascot's stop come before the object is deactivated, while the popup is
    // still active.
    ResetTweenPosition(InstallSlides());
    CleanVelvoContainerAnimation();
    gameObject()->SetActive(false);
}

void VelvoNativeAdPopupScript::CleanVelvoContainerAnimation()
{
    if (Engine::Animation* mascot = VelvoSkeletonAnimation.get()) {
        mascot->Stop();
    }
}

void VelvoNativeAdPopupScript::PlayTweenPosition(const std::vector<Engine::TweenPosition*>& tweens)
{
    for (Engine::TweenPosition* tween : tweens) {
        tween->PlayForward();
    }
}

void VelvoNativeAdPopupScript::PlayTweenScale(const std::vector<Engine::TweenScale*>& tweens)
{
    for (Engine::TweenScale* tween : tweens) {
        tween->PlayForward();
    }
}

void VelvoNativeAdPopupScript::ResetTweenPosition(const std::vector<Engine::TweenPosition*>& tweens)
{
    for (Engine::TweenPosition* tween : tweens) {
        tween->ResetToBeginning();
    }
}

void VelvoNativeAdPopupScript::ResetTweenScale(const std::vector<Engine::TweenScale*>& tweens)
{
    for (Engine::TweenScale* tween : tweens) {
        tween->ResetToBeginning();
    }
}

}  // namespace Orvel::Ads
