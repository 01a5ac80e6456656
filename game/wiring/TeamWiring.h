#pragma once
// The character team of a level: the run's team seam answers the current
// mission's team from the catalogue (the outfit in play first), a run with
// a team gets one life per member, and the HUD's team row is handed to the
// interface only while a team plays. Main thread. Failure: a level whose team names fewer
// than two known characters is played alone, with one life and no row.

#include "profile/ProfileServices.h"

#include <string_view>
#include <vector>

class IRunMission;
class TeamDisplay;

namespace TeamWiring {

// A level without a team: the first catch ends the run.
inline constexpr float kSoloLives = 1.0f;

// Fills the run's team seam and its team-built hook.
void Wire();

// The outfit records of the mission's team, `currentOutfitId` first. When
// the outfit in play is not one of them it takes the last member's place, so
// the character the player sees is the one the team loses first. Empty when
// fewer than two members are known characters.
std::vector<ProfileServices::Record> TeamFor(const IRunMission* mission, std::string_view currentOutfitId);

// The record the team and its icons read for an outfit of the catalogue:
// "Id", "Name", "CharacterIcon"; null for an id that is no character.
ProfileServices::Record OutfitRecord(std::string_view id);

// The largest team any shipped level names: how many icons the row needs.
std::size_t LargestTeam();

// The HUD's row; the interface holds it while a team plays.
void SetTeamRow(TeamDisplay* row);

// The initial shown on an outfit's icon and the icon's colour, as RGB.
char IconInitial(std::string_view outfitId);
struct Rgb {
    float r, g, b;
};
Rgb IconColour(std::string_view outfitId);

}  // namespace TeamWiring
