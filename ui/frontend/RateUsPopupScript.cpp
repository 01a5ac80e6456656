/*
 * Asks the player to rate the game, with a character who repeats a gesture while the popup is up.
 * Show binds the buttons, brings in the character through PopupManager and starts the repeating
 * coroutine; either button ends in ClosePopup, which stops it and runs the close callback once.
 */
#include "ui/frontend/RateUsPopupScript.h"

#include "ui/frontend/PopupManager.h"

#include "framework/startup/Etcetera.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/widgets/UIEventListener.h"
#include "profile/PlayerProfile.h"

namespace {

// Replaces the first {0} only and returns a pattern without one unchanged. "Hi {0}!" with "you"
// finds it at 3, swaps three characters and gives "Hi you!".
std::string Fill(std::string_view pattern, std::string_view value)
{
    std::string out(pattern);
    if (const auto at = out.find("{0}"); at != std::string::npos) {
        out.replace(at, 3, value);
    }
    return out;
}

}  // namespace

std::string RateUsPopupScript::StorePageUrl()
{
    return Fill(Etcetera::MARKET_LINK_PATTERN, Etcetera::GAME_PACKAGE_ID);
}

void RateUsPopupScript::Start()
{
    BindButtons();
}

void RateUsPopupScript::BindButtons()
{
    // Called from both Start and Show, since Show can come before Start; the flag keeps the second
    // call from binding again.
    if (bound_) {
        return;
    }
    bound_ = true;
    Engine::ObjectRef<RateUsPopupScript> self(this);
    if (RateButton) {
        Engine::UIEventListener::Get(RateButton.get())->onClick = [self](Engine::GameObject* go) {
            if (self) {
                self->RateButtonTapped(go);
            }
        };
    }
    if (NotNowButton) {
        Engine::UIEventListener::Get(NotNowButton.get())->onClick = [self](Engine::GameObject* go) {
            if (self) {
                self->NotNowButtonTapped(go);
            }
        };
    }
}

void RateUsPopupScript::OnEnable()
{
    if (BubbleLabel) {
        BubbleLabel->SetText(Fill(kBubbleText, kBubbleName));
    }
    if (DescLabel) {
        DescLabel->SetText(Fill(kDescText, kDescName));
    }
}

void RateUsPopupScript::Show(std::function<void()> close)
{
    BindButtons();
    gameObject()->SetActive(true);
    if (PopupManager::Instance) {
        PopupManager::Instance->ShowCharacter(true);
    }
    AnimateCharacter();
    // Stopped before starting, so that showing the popup again does not leave two loops running.
    // The first gesture was already played above; the loop waits a full interval before the next.
    StopAllCoroutines();
    StartCoroutine(ThumbsUpEvery());
    CloseCallback = std::move(close);
}

// Real time: the popup may open over a paused run.
Engine::Routine RateUsPopupScript::ThumbsUpEvery()
{
    // Has no end of its own: StopAllCoroutines in ClosePopup or in the next Show ends it.
    for (;;) {
        co_await Engine::WaitForSecondsRealtime{kThumbsUpEverySeconds};
        AnimateCharacter();
    }
}

void RateUsPopupScript::AnimateCharacter()
{
    if (thumbsUp) {
        thumbsUp();
    }
}

void RateUsPopupScript::RateButtonTapped(Engine::GameObject*)
{
    if (!Engine::Application::OpenURL(StorePageUrl())) {
        Engine::Debug::LogWarning("[RateUsPopupScript] the store page did not open");
    }
    // Recorded on the tap itself; the result of OpenURL decides only the warning.
    PlayerProfile::SetIsAppRated(true);
    ClosePopup();
}

void RateUsPopupScript::NotNowButtonTapped(Engine::GameObject*)
{
    ClosePopup();
}

void RateUsPopupScript::ClosePopup()
{
    if (PopupManager::Instance) {
        PopupManager::Instance->ShowCharacter(false);
    }
    StopAllCoroutines();
    const std::function<void()> close = std::move(CloseCallback);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly. This
    // happens before the call below, so a callback that shows the popup again keeps the new
    // callback it sets.
    CloseCallback = nullptr;
    gameObject()->SetActive(false);
    if (close) {
        close();
    }
}
