#pragma once
// Joins the track templates to the track generator: every item template
// carries the generator's item state with its kind and size and the
// player's side of a contact, moving ones a
// mover, and every floor template the floor-piece state. Until the world's
// item behaviours exist these bare states are what the track runs on.
// Main thread; installing twice replaces the decorators.

#include "run/TrackItem.h"

#include <string>
#include <string_view>
#include <vector>

class LevelDesigner;

namespace TrackWiring {

// The generator's kind of an item template; `Null` for an unknown name.
TrackItem::ItemType KindOf(std::string_view templateName);
// Sets the template decorators and registers the templates.
void RegisterDecoratedTemplates();
// The floor templates in the order the level patterns number them.
std::vector<std::string> FloorTemplateNames();
// Scene values of a generator over these templates.
void Configure(LevelDesigner& designer);

}  // namespace TrackWiring
