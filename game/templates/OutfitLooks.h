#pragma once
// The built-in outfit looks: one inactive look object "Outfit_<ShortName>"
// per outfit of the roster, each carrying its WardRobeOutfit record (meshes
// made of our primitive shapes, and colours), held by the scene's asset
// manager so a short name finds its look. The part meshes are shaped for
// the figures' part renderers (see HeroTemplate.h), in those renderers' own
// units. Main thread; Build makes the asset manager when the scene has none.

#include "platform/render/Mesh.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
}

namespace OutfitLooks {

// Shapes a figure wears before any look is put on (Kodran's own look).
enum class Shape {
    Tee,       // top
    Trousers,  // one leg
    Sneaker,   // one shoe
    ShortHair,
    Ponytail,
    Cap,       // head accessory, in head-size units
};
std::shared_ptr<const Engine::Mesh> DefaultMesh(Shape shape);

// Every short name that has a built-in look, in roster order.
const std::vector<std::string_view>& ShortNames();

// Makes the look objects under one inactive holder and hands them to the
// asset manager (made on a persistent object when there is none). Returns
// the holder.
Engine::GameObject* Build();

}  // namespace OutfitLooks
