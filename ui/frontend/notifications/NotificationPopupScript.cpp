/*
 * Shows the first-run notice and turns either button into one stored answer. Awake binds the
 * buttons, Show opens the popup, and both taps meet in Answer, which saves the choice, closes the
 * popup and passes the answer on. IsFirstTime ties Show to OnApplicationPause: while it is set, a
 * pause writes the unanswered state.
 */
#include "ui/frontend/notifications/NotificationPopupScript.h"

#include "profile/PlayerProfile.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"

namespace {

void Bind(Engine::GameObject* go, std::function<void()> action)
{
    if (auto* button = go ? go->GetComponent<Engine::UIButton>() : nullptr) {
        Engine::EventDelegate::Add(button->onClick, std::move(action));
    }
}

}  // namespace

void NotificationPopupScript::Awake()
{
    Bind(OkButton.get(), [this] { OKButtonTapped(); });
    Bind(NoButton.get(), [this] { NoButtonTapped(); });
}

void NotificationPopupScript::Show(bool isNew)
{
    PlayerProfile::SetIsNotificationShown(true);
    gameObject()->SetActive(true);
    IsFirstTime = isNew;
    // Both answers stay on offer: a notice with only OK asks nothing.
    if (Engine::GameObject* no = NoButton.get()) {
        no->SetActive(true);
    }
    if (Engine::UILabel* label = NotificationLabel.get()) {
        label->SetText(std::string(kNotice));
    }
}

void NotificationPopupScript::Answer(bool accepted)
{
    // The profile's flag reads "not accepted".
    PlayerProfile::SetShowNotificationPopup(!accepted);
    gameObject()->SetActive(false);
    // Cleared so that a later pause cannot overwrite the answer just stored.
    IsFirstTime = false;
    if (askNotificationPermissions) {
        askNotificationPermissions(accepted);
    }
}

void NotificationPopupScript::OKButtonTapped() { Answer(true); }

void NotificationPopupScript::NoButtonTapped() { Answer(false); }

void NotificationPopupScript::OnApplicationPause(bool paused)
{
    // Stores the same flag value as a No; an answer given after the return replaces it.
    if (paused && IsFirstTime) {
        PlayerProfile::SetShowNotificationPopup(true);
    }
}
