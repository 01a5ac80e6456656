#pragma once
// One icon of the team row: the member's face, greyed when the member died
// (the "//game/character/died" topic names its outfit); a tap on a live icon
// switches the character in play to it. Main thread. Failure: a topic
// without an "outfit" text changes nothing; a refused tap does nothing.

#include "run/controller/TeamPlayer.h"

#include "framework/messaging/MessageBroker.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class UISprite;
}

class TeamCharacterIcon : public Engine::Component {
public:
    static constexpr std::string_view kDiedTopic = "//game/character/died";

    Engine::ObjectRef<Engine::UISprite> characterSprite;
    Engine::ObjectRef<Engine::UISprite> inactiveSprite;
    std::string outfitId;
    std::optional<TeamPlayer> teamCharacter;

    void SetTeamPlayer(const TeamPlayer& character);
    void SetCharacterForOutfit(const TeamPlayer::Outfit& outfit);
    void SetIsActive(bool isActive);
    bool isGrey() const;
    // True when the tap switched the character in play.
    bool CharacterSelected();

    void Start() override;
    std::string TypeName() const override { return "TeamCharacterIcon"; }

private:
    void OnCharacterDied(const std::string& outfit);

    std::vector<Orvel::Subscription> subscriptions_;
};
