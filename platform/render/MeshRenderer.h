#pragma once
// Draws its object's MeshFilter mesh at the object's transform, in a flat
// colour or a picture tinted by it, in its render queue and sorting layer;
// a material, when it has one, shares the picture's offset and queue with
// other renderers. Enabled renderers on active objects are
// found through a registry, not by searching the world each frame.
// Main thread only.

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer3D.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Textures.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class MeshRenderer : public Component {
public:
    ~MeshRenderer() override;

    Color color = Color::white();
    TextureRef texture;
    bool lit = true;
    bool fogged = true;
    bool curved = true;
    bool billboard = false;
    bool doubleSided = false;
    int queue = RenderQueue::kGeometry;
    std::string sortingLayerName = std::string(SortingLayers::kDefault);
    int sortingOrder = 0;
    // Shared by every renderer that draws with it; null until one is set or
    // `material()` makes the renderer its own.
    std::shared_ptr<Material> sharedMaterial;

    Material& material();

    // Loads a picture from the data root by name.
    bool SetTexture(std::string_view name);

    // What to draw this frame, or nothing without a mesh.
    std::optional<MeshDraw> ToDraw() const;

    static const std::vector<MeshRenderer*>& live();

    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "MeshRenderer"; }
};

}  // namespace Engine
