/*
 * Ties one icon to an outfit id, which decides both when the icon greys and what a tap switches
 * to. The setters fill in the face and the id, a death message with the same id turns the overlay
 * on, and CharacterSelected reads both before it changes the profile. The grey state is not stored
 * apart: it is the overlay's own active flag.
 */
#include "ui/run/TeamCharacterIcon.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UIEventListener.h"
#include "platform/widgets/UISprite.h"
#include "profile/PlayerProfile.h"
#include "run/controller/GameAttribute.h"
#include "run/controller/GameManager.h"
#include "run/player/PlayerControllerScript.h"

void TeamCharacterIcon::Start()
{
    if (auto* listener = Engine::UIEventListener::Get(gameObject())) {
        listener->onClick = [this](Engine::GameObject*) { CharacterSelected(); };
    }
    subscriptions_.push_back(
        Orvel::MessageBroker::Subscribe(kDiedTopic, [this](std::string_view, const Orvel::MessageParameters* params) {
            if (!params || !params->is_object()) {
                return;
            }
            const auto it = params->find("outfit");
            if (it != params->end() && it->is_string()) {
                OnCharacterDied(it->get<std::string>());
            }
        }));
}

// The topic reaches every subscribed icon, so each compares the id with its own. The empty check
// keeps an unassigned icon from matching a message with an empty outfit.
void TeamCharacterIcon::OnCharacterDied(const std::string& outfit)
{
    if (!outfit.empty() && outfit == outfitId && gameObject()->activeInHierarchy()) {
        SetIsActive(false);
    }
}

void TeamCharacterIcon::SetTeamPlayer(const TeamPlayer& character)
{
    teamCharacter = character;
    SetCharacterForOutfit(character.currentOutfit);
}

// A null outfit, or one without these entries, clears the sprite name and the id; the empty id
// then makes CharacterSelected refuse taps. The grey overlay is left as it was.
void TeamCharacterIcon::SetCharacterForOutfit(const TeamPlayer::Outfit& outfit)
{
    if (Engine::UISprite* face = characterSprite.get()) {
        face->SetSpriteName(outfit ? outfit->GetString("CharacterIcon").value_or("") : "");
    }
    outfitId = outfit ? outfit->GetString("Id").value_or("") : "";
}

void TeamCharacterIcon::SetIsActive(bool isActive)
{
    if (Engine::UISprite* overlay = inactiveSprite.get()) {
        // The overlay marks the inactive state, hence the negation: SetIsActive(false) shows it.
        overlay->gameObject()->SetActive(!isActive);
    }
}

bool TeamCharacterIcon::isGrey() const
{
    const Engine::UISprite* overlay = inactiveSprite.get();
    // Without an overlay sprite the icon never counts as grey, even after its member died.
    return overlay && overlay->gameObject()->activeSelf();
}

bool TeamCharacterIcon::CharacterSelected()
{
    if (isGrey() || outfitId.empty() || PlayerProfile::CurrentOutfitId() == outfitId) {
        return false;
    }
    // Once the run has a result, switching is refused; with no run object this check is passed.
    if (const GameAttribute* run = GameAttribute::instance; run && run->GameResult != GameAttribute::Result::Null) {
        return false;
    }
    // The profile must be written first, since the outfit handed to UpdatePlayerOutfit is read
    // back from it.
    PlayerProfile::SetCurrentOutfitId(outfitId);
    if (GameManager* manager = GameManager::instance) {
        manager->UpdatePlayerOutfit(PlayerProfile::CurrentOutfit(), PlayerProfile::CurrentBoard());
    }
    if (PlayerControllerScript* player = PlayerControllerScript::instance) {
        player->ShowOutfitSwitch();
    }
    return true;
}
