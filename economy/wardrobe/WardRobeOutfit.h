#pragma once
// One outfit's look, as a component on a look object named "Outfit_" + the
// outfit's short name: the meshes of its parts and the cloth of each. Our
// renderers draw one flat colour (or a tinted picture) per mesh, so a
// material here is that colour and picture; any mesh or optional material
// may be absent, and the character then keeps its own. Main thread only;
// lookups that find nothing return null.

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Animator;
class GameObject;
class Mesh;
class MeshRenderer;
}  // namespace Engine

// What a part is drawn in.
struct OutfitMaterialLook {
    Engine::Color color = Engine::Color::white();
    std::string texture;  // a picture from the data root tinted by the colour; empty: flat colour

    // Puts the cloth on a renderer.
    void ApplyTo(Engine::MeshRenderer& renderer) const;
};

class WardRobeOutfit : public Engine::Component {
public:
    using MeshRef = std::shared_ptr<const Engine::Mesh>;

    Engine::ObjectRef<Engine::GameObject> ModelAssetGameobject;
    // Each mesh is made for its part's renderer on the character, in that
    // renderer's own units: the figure's proportions stretch it.
    MeshRef PantMesh, ShoesMesh, TopMesh, AccessoriesMesh, PropMesh, HairMesh;
    OutfitMaterialLook OutfitMaterial;
    // Pants (and shoes, and a dress's top and accessories), hair, prop.
    std::optional<OutfitMaterialLook> PantMaterial, HairMaterial, PropMaterial;
    int wardRobeId = 0;
    int outfitAnimId = 0;
    // Where a downloaded look would be found; built-in looks leave them empty.
    std::string AssetBundleName, OutfitModelName, OutfitMaterialName;
    std::vector<std::string> MeshNames;

    // Sets the animator's "Outfit" to wardRobeId.
    void PlayAnimation(Engine::Animator& animator) const;

    // The look record held by the asset manager for that short name, or null
    // (no asset manager, no such look, or a look object without the record).
    static WardRobeOutfit* ForShortName(std::string_view shortName);

    std::string TypeName() const override { return "WardRobeOutfit"; }
};
