/*
 * Shows a message with one button and reports the tap through a callback. The long ShowPopup calls
 * the short one, which binds the button, activates the object, stores the callback and fills the
 * labels; the long one then arranges the pictures. A tap runs through OKButtonTapped to Answer,
 * which closes the popup and calls the stored callback.
 */
#include "ui/frontend/SingleButtonPopupScript.h"

#include "platform/widgets/UIEventListener.h"

void SingleButtonPopupScript::Awake()
{
    BindButtons();
}

void SingleButtonPopupScript::BindButtons()
{
    // bound_ is set only once a button exists, so a call made before that is made good by the next
    // ShowPopup.
    if (bound_ || !PositiveButton) {
        return;
    }
    bound_ = true;
    Engine::ObjectRef<SingleButtonPopupScript> self(this);
    Engine::UIEventListener::Get(PositiveButton.get())->onClick = [self](Engine::GameObject* go) {
        if (self) {
            self->OKButtonTapped(go);
        }
    };
}

void SingleButtonPopupScript::ShowPopup(std::string_view header, std::string_view text, std::string_view btnText,
                                        std::function<void(bool)> callback)
{
    BindButtons();
    gameObject()->SetActive(true);
    m_Callback = std::move(callback);
    if (TextLabel) {
        TextLabel->SetText(text);
    }
    if (PositiveButtonLabel) {
        PositiveButtonLabel->SetText(btnText);
    }
    if (HeaderLabel) {
        HeaderLabel->SetText(header);
    }
}

void SingleButtonPopupScript::ShowPopup(std::string_view header, std::string_view text, std::string_view btnText,
                                        std::string_view icon, std::string_view item, std::string_view atlas,
                                        std::function<void(bool)> callback)
{
    ShowPopup(header, text, btnText, std::move(callback));
    // An empty name keeps the icon of the previous show.
    if (IconSprite && !icon.empty()) {
        IconSprite->SetSpriteName(icon);
    }
    if (!ItemSprite) {
        return;
    }
    const auto placeIcon = [this](int left, int right) {
        if (IconSprite) {
            IconSprite->leftAnchor.absolute = left;
            IconSprite->rightAnchor.absolute = right;
        }
    };
    if (item.empty()) {
        placeIcon(kIconCentredLeft, kIconCentredRight);
        ItemSprite->gameObject()->SetActive(false);
        return;
    }
    placeIcon(kIconBesideLeft, kIconBesideRight);
    ItemSprite->SetAtlas(atlas);
    ItemSprite->SetSpriteName(item);
    ItemSprite->gameObject()->SetActive(true);
    // Needs the new atlas and sprite in place, since the size is taken from them.
    ItemSprite->MakePixelPerfect();
}

void SingleButtonPopupScript::OKButtonTapped(Engine::GameObject*)
{
    Answer(true);
}

void SingleButtonPopupScript::Answer(bool value)
{
    // A copy, because the callback may call ShowPopup, which would replace the stored function
    // while it runs.
    const std::function<void(bool)> callback = m_Callback;
    ClosePopup();
    if (callback) {
        callback(value);
    }
}

void SingleButtonPopupScript::ClosePopup()
{
    gameObject()->SetActive(false);
}
