/*
 * Runs a popup around one outfit, FBOutfit, which is picked afresh when the panel is enabled and
 * then shared by the later steps. Start wires the buttons; a tap on connect hands the login a
 * callback, and its answer ends in HandleFacebookConnection. Success wears the outfit and leaves a
 * single button to close with, while failure leaves the offer open behind an alert. Both closing
 * buttons take the same path, which hides the panel and then tells whoever opened it.
 */
#include "economy/wardrobe/FreeGiftPanelScript.h"

#include "economy/wardrobe/Outfit.h"
#include "economy/wardrobe/WardRobeManager.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/startup/Etcetera.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UIEventListener.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"
#include "profile/PlayerProfile.h"
#include "run/controller/GameManager.h"
#include "run/controller/GameState.h"
#include "ui/frontend/PopupManager.h"

namespace {

void SetShown(const Engine::ObjectRef<Engine::GameObject>& object, bool value)
{
    if (object) {
        object->SetActive(value);
    }
}

// The pattern must contain "{0}": without it find gives npos and replace throws. The first mark is
// replaced, so "Get {0} for free" with "Ninja" gives "Get Ninja for free".
std::string Named(std::string_view pattern, const std::string& name)
{
    std::string text(pattern);
    text.replace(text.find("{0}"), 3, name);
    return text;
}

void Bind(const Engine::ObjectRef<Engine::GameObject>& button, std::function<void()> action)
{
    if (button) {
        Engine::UIEventListener::Get(button.get())->onClick = [action = std::move(action)](Engine::GameObject*) {
            action();
        };
    }
}

}  // namespace

void FreeGiftPanelScript::Start()
{
    Engine::ObjectRef<FreeGiftPanelScript> self(this);
    const auto close = [self] {
        if (self) {
            self->CloseButtonTapped();
        }
    };
    Bind(CloseButton, close);
    Bind(AwesomeButton, close);
    Bind(ConnectButton, [self] {
        if (self) {
            self->ConnectButtonTapped();
        }
    });
}

void FreeGiftPanelScript::Show(std::function<void()> callback)
{
    CloseCallBack = std::move(callback);
    gameObject()->SetActive(true);
}

void FreeGiftPanelScript::OnEnable()
{
    // The source sent with the message stays "Menu" when there is no manager or the state is
    // neither of the two tested.
    std::string via = "Menu";
    if (const GameManager* manager = GameManager::instance) {
        if (manager->m_GameState == GameState::GamePlay) {
            via = "GamePlay";
        } else if (manager->m_GameState == GameState::Store) {
            via = "Store";
        }
    }
    Orvel::MessageBroker::Publish(kPopupShown, "VIA", via);
    FBOutfit = WardRobeManager::OutfitUnlockableWithFB();
    if (FBOutfit) {
        if (AvatarSprite) {
            AvatarSprite->SetSpriteName(FBOutfit->Image());
        }
        if (MessageLabel) {
            MessageLabel->SetText(Named(kGetForFree, FBOutfit->Name()));
        }
    }
    // The buttons are reset at each enable because an earlier success leaves AwesomeButton shown
    // and CloseButton hidden. Without an outfit there is nothing to connect for, so ConnectButton
    // goes too.
    SetShown(AwesomeButton, false);
    SetShown(CloseButton, true);
    SetShown(ConnectButton, FBOutfit != nullptr);
}

void FreeGiftPanelScript::CloseButtonTapped()
{
    if (PopupManager* popups = PopupManager::Instance) {
        popups->HideLoading();
    }
    // Hidden before the callback runs, so a callback that calls Show again is not undone. The
    // callback is kept after closing, until the next Show replaces it.
    gameObject()->SetActive(false);
    if (CloseCallBack) {
        CloseCallBack();
    }
}

void FreeGiftPanelScript::ConnectButtonTapped()
{
    const std::weak_ptr<bool> alive = alive_;
    Engine::ObjectRef<FreeGiftPanelScript> self(this);
    const auto answer = [alive, self](bool connected) {
        if (!alive.expired() && self) {
            self->HandleFacebookConnection(connected);
        }
    };
    if (connect) {
        connect(answer);
    } else {
        answer(false);
    }
}

void FreeGiftPanelScript::HandleFacebookConnection(bool isConnected)
{
    if (PopupManager* popups = PopupManager::Instance) {
        popups->HideLoading();
    }
    if (isConnected && FBOutfit) {
        const std::string id = FBOutfit->Id().value_or("");
        // The login grants the outfit; wearing checks that it did.
        PlayerProfile::SetCurrentOutfitId(id);
        if (MessageLabel) {
            MessageLabel->SetText(Named(kUnlocked, FBOutfit->Name()));
        }
        Orvel::MessageBroker::Publish(kConnectComplete, "oid", id);
        SetShown(AwesomeButton, true);
        SetShown(CloseButton, false);
        SetShown(ConnectButton, false);
        return;
    }
    // ConnectButton is left as it was, so the player can try again after the alert.
    SetShown(CloseButton, true);
    Orvel::MessageBroker::Publish(kConnectFailed);
    Etcetera::ShowAlert(kAlertTitle, kAlertText, "OK");
}
