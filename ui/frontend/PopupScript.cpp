/*
 * Runs one reusable alert: Show fills the labels, decides from the captions which buttons stay,
 * and slides them to their places, while a tap goes through Answer to the stored callback. The
 * alert holds one callback and one close-on-tap flag, both overwritten by each Show. Buttons are
 * bound to their listeners once, from Awake or, failing that, from the first BindButtons call that
 * finds a button.
 */
#include "ui/frontend/PopupScript.h"

#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/UIEventListener.h"

namespace {

bool IsActive(const Engine::ObjectRef<Engine::GameObject>& button)
{
    // Reads the button's own flag, the one ShowOrHide sets, so a hidden parent does not affect the
    // layout choice.
    return button && button->activeSelf();
}

void PlayTween(const Engine::ObjectRef<Engine::GameObject>& button, bool forward)
{
    if (!button) {
        return;
    }
    if (auto* tween = button->GetComponent<Engine::TweenPosition>()) {
        tween->Play(forward);
    }
}

void SetCaption(const Engine::ObjectRef<Engine::UILabel>& label, std::string_view text)
{
    if (label) {
        label->SetText(text);
    }
}

// Step 3: a button whose caption reads back empty slides back and hides.
void ShowOrHide(const Engine::ObjectRef<Engine::GameObject>& button, const Engine::ObjectRef<Engine::UILabel>& label)
{
    if (!button) {
        return;
    }
    // A missing label counts as an empty caption, so a button without one is hidden whatever text
    // was passed.
    const bool empty = !label || label->text().empty();
    if (empty) {
        PlayTween(button, false);
    }
    button->SetActive(!empty);
}

}  // namespace

void PopupScript::Awake()
{
    BindButtons();
}

void PopupScript::BindButtons()
{
    // With neither button set, bound_ stays false and a later call can still bind. Once one button
    // is bound the method never runs again, so set both references before the first call.
    if (bound_ || (!m_PositiveButton && !m_NegativeButton)) {
        return;
    }
    bound_ = true;
    Engine::ObjectRef<PopupScript> self(this);
    if (m_PositiveButton) {
        Engine::UIEventListener::Get(m_PositiveButton.get())->onClick = [self](Engine::GameObject* go) {
            if (self) {
                self->OnPositiveButtonTap(go);
            }
        };
    }
    if (m_NegativeButton) {
        Engine::UIEventListener::Get(m_NegativeButton.get())->onClick = [self](Engine::GameObject* go) {
            if (self) {
                self->OnNegativeButtonTap(go);
            }
        };
    }
}

void PopupScript::Show(std::string_view headerText, std::string_view popupIcon, std::string_view bodyText,
                       std::string_view positiveButtonText, std::string_view negativeButtonText,
                       std::function<void(bool)> callback)
{
    (void)popupIcon;
    BindButtons();
    gameObject()->SetActive(true);
    if (m_HeaderText) {
        m_HeaderText->gameObject()->SetActive(true);
    }
    // Reopening replaces the callback: an unanswered one is dropped.
    m_Callback = std::move(callback);
    m_CloseOnTap = true;
    SetCaption(m_HeaderText, headerText);
    SetCaption(m_BodyText, bodyText);
    SetCaption(m_PositiveButtonText, positiveButtonText);
    SetCaption(m_NegativeButtonText, negativeButtonText);
    ShowOrHide(m_PositiveButton, m_PositiveButtonText);
    ShowOrHide(m_NegativeButton, m_NegativeButtonText);

    // Runs after both ShowOrHide calls because it depends on which buttons remain. With "OK" and
    // "" the negative is hidden and the positive plays forward to the single place; with "WATCH"
    // and "LATER" both play in reverse to the two-button places.
    if (!IsActive(m_NegativeButton)) {
        PlayTween(m_PositiveButton, true);
    } else if (IsActive(m_PositiveButton)) {
        PlayTween(m_PositiveButton, false);
    }
    if (!IsActive(m_PositiveButton)) {
        PlayTween(m_NegativeButton, true);
    } else if (IsActive(m_NegativeButton)) {
        PlayTween(m_NegativeButton, false);
    }
}

void PopupScript::Show(std::string_view headerText, std::string_view popupIcon, std::string_view bodyText,
                       std::string_view positiveButtonText, std::string_view negativeButtonText,
                       std::function<void(bool)> callback, bool closeOnTap)
{
    Show(headerText, popupIcon, bodyText, positiveButtonText, negativeButtonText, std::move(callback));
    // Must follow the shorter Show, which resets the flag to true.
    m_CloseOnTap = closeOnTap;
}

void PopupScript::OnPositiveButtonTap(Engine::GameObject*)
{
    Answer(true);
}

void PopupScript::OnNegativeButtonTap(Engine::GameObject*)
{
    Answer(false);
}

void PopupScript::Answer(bool positive)
{
    // Closed first: the answer may open this same alert again (a question
    // that leads to another), and that new one must stay up.
    const std::function<void(bool)> callback = m_Callback;
    if (m_CloseOnTap) {
        ClosePopup();
    }
    if (callback) {
        callback(positive);
    }
}

void PopupScript::ClosePopup()
{
    gameObject()->SetActive(false);
}
