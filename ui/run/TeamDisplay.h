#pragma once
// The team row of the HUD: icon 0 is the character in play, the others the
// members still to come. The run core keeps its teams within the icon count.
// Main thread. Failure: entries beyond the icons, and missing icons, are
// skipped.

#include "run/controller/TeamPlayer.h"

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <vector>

class TeamCharacterIcon;

class TeamDisplay : public Engine::Component {
public:
    std::vector<Engine::ObjectRef<TeamCharacterIcon>> teamIcons;

    void UpdateFirstTeamCharacter(const TeamPlayer::Outfit& outfit);
    void SetTeamIcons(const std::vector<TeamPlayer::Outfit>& outfits);
    void UpdateTeam(const std::vector<TeamPlayer>& players);
    // The first live icon whose outfit is not the one in play, or null.
    TeamCharacterIcon* NextCharacterToShow() const;

    std::string TypeName() const override { return "TeamDisplay"; }
};
