#include "ui/frontend/ForceUpdatePopup.h"

#include "ui/frontend/BackKeyButtonHandler.h"
#include "ui/frontend/GameMessages.h"
#include "ui/frontend/PopupManager.h"
#include "ui/frontend/map/LevelMap.h"

#include "framework/assets/ImageDownloader.h"
#include "framework/startup/Etcetera.h"
#include "platform/widgets/UIEventListener.h"
#include "profile/PlayerProfile.h"
#include "run/controller/GameManager.h"

namespace {

void SetFog(GameState state)
{
    if (LevelMap* map = LevelMap::instance) {
        map->UpdateFog(state);
    }
}

void ShowCharacter(bool value)
{
    if (PopupManager* popups = PopupManager::Instance) {
        popups->ShowCharacter(value);
    }
}

}  // namespace

std::string ForceUpdatePopup::WithLineBreaks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

void ForceUpdatePopup::Start() { BindButtons(); }

void ForceUpdatePopup::BindButtons()
{
    if (bound_) {
        return;
    }
    bound_ = true;
    Engine::ObjectRef<ForceUpdatePopup> self(this);
    if (OkButton) {
        Engine::UIEventListener::Get(OkButton.get())->onClick = [self](Engine::GameObject* go) {
            if (self) {
                self->OkButtonTapped(go);
            }
        };
    }
    if (CloseButton) {
        Engine::UIEventListener::Get(CloseButton.get())->onClick = [self](Engine::GameObject* go) {
            if (self) {
                self->CloseButtonTapped(go);
            }
        };
    }
}

void ForceUpdatePopup::Show(std::string_view buttonText, std::string_view descText)
{
    Show(buttonText, descText, "", false);
}

void ForceUpdatePopup::Show(std::string_view buttonText, std::string_view descText, std::string_view imageURL,
                            bool isForce)
{
    BindButtons();
    isHardUpdate = isForce;
    if (CloseButton) {
        CloseButton->SetActive(!isForce);
    }
    // Before the popup opens: its handler names the close button to the back
    // key as it becomes active, and a required update must not be named.
    if (BackKeyButtonHandler* handler = backKey.get()) {
        handler->SetEnabled(!isForce);
    }
    if (ButtonLabel && !buttonText.empty()) {
        ButtonLabel->SetText(std::string(buttonText));
    }
    if (DescriptionLabel && !descText.empty()) {
        DescriptionLabel->SetText(WithLineBreaks(descText));
    }
    gameObject()->SetActive(true);
    ShowCharacter(true);
    AnimateCharacter();
    StopAllCoroutines();
    StartCoroutine(ThumbsUpEvery());
    // The new version may earn a rating of its own.
    PlayerProfile::SetIsAppRated(false);
    if (Orvel::ImageDownloader* downloader = picture.get(); downloader && !imageURL.empty()) {
        downloader->LoadImage(std::string(imageURL), [](bool shown) {
            if (!shown) {
                Etcetera::ShowAlert(GameMessages::Weak_network(), GameMessages::Weak_network_Cannot_load_offer(),
                                    GameMessages::Okay());
            }
        });
    }
}

// Real time: the popup may open over a paused game.
Engine::Routine ForceUpdatePopup::ThumbsUpEvery()
{
    for (;;) {
        co_await Engine::WaitForSecondsRealtime{kThumbsUpEverySeconds};
        AnimateCharacter();
    }
}

void ForceUpdatePopup::AnimateCharacter()
{
    if (thumbsUp) {
        thumbsUp();
    }
}

void ForceUpdatePopup::OkButtonTapped(Engine::GameObject*)
{
    // The store's page of the game's own package, where the update is.
    Etcetera::ShowRateUs();
    StopAllCoroutines();
    Close();
    SetFog(GameState::Store);
}

void ForceUpdatePopup::CloseButtonTapped(Engine::GameObject*)
{
    // The back key presses the close button it was given; a required update
    // reopened over an optional one may still have an entry there.
    if (isHardUpdate) {
        return;
    }
    Close();
    SetFog(GameState::Menu);
}

void ForceUpdatePopup::Close()
{
    gameObject()->SetActive(false);
    ShowCharacter(false);
}

void ForceUpdatePopup::OnDisable()
{
    StopAllCoroutines();
    if (const GameManager* manager = GameManager::instance) {
        SetFog(manager->m_GameState);
    }
}
