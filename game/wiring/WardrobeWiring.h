#pragma once
// Puts the outfit catalogue behind the seams that ask for outfits: the
// profile's look-up (its current outfit and owned names), the run's avatar
// (which character, which template, what scale, who follows), the level
// map's level unlocks, worn outfit and dressed figures, and the home
// screen's Facebook gift; the profile's outfit list is the whole catalogue.
// Call once at start-up, main thread. Failure: an unknown outfit reads as
// null; a character template that is not registered yet falls back to the
// hero's.

#include "economy/wardrobe/Outfit.h"

#include "run/RunServices.h"

#include <memory>
#include <string>

namespace WardrobeWiring {

void Wire();

// The catalogue's outfit for a record: the record itself when it is one,
// else the outfit of its "Id" (a team record, a game element); null for none.
std::shared_ptr<Outfit> OutfitOf(const RunServices::Record& record);

// The run template of the outfit's character; the hero's for null.
std::string RunTemplateFor(const RunServices::Record& outfit);
// The template that follows or runs as the outfit's character.
std::string FollowerTemplateFor(const RunServices::Record& outfit);
// The outfit's character as menus, cutscenes and the result screen show it
// (no run controller); the hero's look for null or an unbuilt figure.
std::string MenuTemplateFor(const RunServices::Record& outfit);

}  // namespace WardrobeWiring
