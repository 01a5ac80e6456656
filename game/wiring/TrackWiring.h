#pragma once
// Joins the track templates to the track generator and the world: every item
// template carries the item behaviour with its kind, size and template
// values (and its coin mesh and letter slot where it has them), moving ones a
// mover, and every floor template the floor-piece state; the two hit effects
// are templates of their own. Main thread; installing twice replaces the
// decorators.

#include "run/track/TrackItem.h"

#include <string>
#include <string_view>
#include <vector>

class LevelDesigner;
class ObjectPool;
namespace Engine {
class GameObject;
}

namespace TrackWiring {

inline constexpr std::string_view kCoinHitEffect = "CoinHitEffect";
inline constexpr std::string_view kPowerupHitEffect = "PowerupHitEffect";

// The generator's kind of an item template; `Null` for an unknown name.
TrackItem::ItemType KindOf(std::string_view templateName);
// Sets the template decorators and registers the templates.
void RegisterDecoratedTemplates();
// The floor templates in the order the level patterns number them.
std::vector<std::string> FloorTemplateNames();
// The pool of the two hit effects, on the given scene object.
void AddEffectPool(Engine::GameObject& owner);
// The track's one pool on the given scene object: every item template in
// its scene list, the environments' floors loaded by name, and the run's
// environment switch routed to it.
ObjectPool* AddObjectPool(Engine::GameObject& owner);
// Scene values of a generator over these templates, taking from the live
// pool when there is one.
void Configure(LevelDesigner& designer);

}  // namespace TrackWiring
