#pragma once
// The one place a character model is dressed in an outfit: the run's
// avatar, the cutscene and home heroes, the map and result figures all come
// here. Main thread. A model without a look component, or an outfit
// without a look, keeps the model's own look; nothing fails.

#include "framework/core/BaseModel.h"

#include <memory>

namespace Engine {
class GameObject;
}

namespace OutfitDressing {

// Puts the outfit's look on the model (a null outfit changes nothing).
void Dress(Engine::GameObject& model, const std::shared_ptr<Orvel::Core::BaseModel>& outfit);
// Dresses the model in the profile's current outfit.
void DressInCurrentOutfit(Engine::GameObject& model);
// Stops the model's look routines before it is replaced.
void StopRoutines(Engine::GameObject& model);

// Fills the run's seams that dress and undress its avatar.
void Wire();

}  // namespace OutfitDressing
