/*
 * Maps team data onto a fixed row of icons by position. Each setter fills an icon and then ungreys
 * it, so a reused icon does not keep the mark of an earlier death. Icons past the end of the given
 * list keep their old content.
 */
#include "ui/run/TeamDisplay.h"

#include "ui/run/TeamCharacterIcon.h"

#include "profile/PlayerProfile.h"

namespace {

TeamCharacterIcon* IconAt(const std::vector<Engine::ObjectRef<TeamCharacterIcon>>& icons, std::size_t i)
{
    return i < icons.size() ? icons[i].get() : nullptr;
}

}  // namespace

void TeamDisplay::UpdateFirstTeamCharacter(const TeamPlayer::Outfit& outfit)
{
    if (TeamCharacterIcon* first = IconAt(teamIcons, 0)) {
        first->SetCharacterForOutfit(outfit);
        first->SetIsActive(true);
    }
}

void TeamDisplay::SetTeamIcons(const std::vector<TeamPlayer::Outfit>& outfits)
{
    for (std::size_t i = 0; i < outfits.size(); ++i) {
        // Slot 0 belongs to UpdateFirstTeamCharacter, so outfits[0] goes to icon 1. With three
        // icons, outfits[2] would need icon 3 and is skipped.
        if (TeamCharacterIcon* icon = IconAt(teamIcons, i + 1)) {
            icon->SetCharacterForOutfit(outfits[i]);
            icon->SetIsActive(true);
        }
    }
}

void TeamDisplay::UpdateTeam(const std::vector<TeamPlayer>& players)
{
    for (std::size_t i = 0; i < players.size(); ++i) {
        // Unlike SetTeamIcons there is no offset here: players[0] fills icon 0.
        if (TeamCharacterIcon* icon = IconAt(teamIcons, i)) {
            icon->SetTeamPlayer(players[i]);
            icon->SetIsActive(true);
        }
    }
}

TeamCharacterIcon* TeamDisplay::NextCharacterToShow() const
{
    const std::string current = PlayerProfile::CurrentOutfitId().value_or("");
    for (const auto& ref : teamIcons) {
        TeamCharacterIcon* icon = ref.get();
        if (icon && icon->outfitId != current && !icon->isGrey()) {
            return icon;
        }
    }
    return nullptr;
}
