#pragma once
// A "model" asset of a downloaded archive: a named object hierarchy whose
// mesh nodes are the outfit's part renderers, and/or a material. Decoded
// from JSON, never trusted: every count is bounded and every index checked,
// and a document that breaks any rule decodes to nothing with the reason.
// Pure data: decode on any thread; Instantiate on the main thread only.
//
// The document (the member's bytes; every key but those marked is optional):
//   {"root": Node, "material": Material}         at least one of the two
//   Node     = {"name": text (required, 1..kMaxNameBytes, no control
//               character), "active": bool (true), "mesh": Mesh,
//               "children": [Node, ...]}
//   Mesh     = {"vertices": [px,py,pz, nx,ny,nz, u,v, ...] (required: eight
//               numbers a vertex, as Engine::MeshVertex),
//               "indices": [i, j, k, ...] (required: three a triangle, each
//               below the vertex count)}
//   Material = {"color": [r,g,b] or [r,g,b,a] (0..1; white),
//               "texture": a picture name from the data root (a relative
//               archive-safe name; none: flat colour)}
// A node with a mesh is one of the outfit's part renderers: its name says
// which part it is (see AssetManager's mesh assignment). Meshes are in the
// part renderer's own units, so nodes carry no pose of their own.

#include "platform/engine/Color.h"
#include "platform/render/Mesh.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace AssetBundles {

struct ModelMaterial {
    Engine::Color color = Engine::Color::white();
    std::string texture;
};

struct ModelNode {
    std::string name;
    bool active = true;
    std::shared_ptr<const Engine::Mesh> mesh;
    std::vector<ModelNode> children;
};

class ModelAsset {
public:
    static constexpr std::size_t kMaxNodes = 256;
    static constexpr std::size_t kMaxDepth = 16;
    static constexpr std::size_t kMaxNameBytes = 128;
    // Across the whole model, so many small meshes cannot add up unchecked.
    static constexpr std::size_t kMaxVertices = 65536;
    static constexpr std::size_t kMaxIndices = 3 * 65536;

    struct Decoded;
    static Decoded Decode(std::string_view bytes);

    std::optional<ModelNode> root;
    std::optional<ModelMaterial> material;

    // The document Decode reads back as this model (tools and the
    // developer prototypes make archives with it).
    std::string Dump() const;

    // A copy of the hierarchy as scene objects (a mesh node gets a mesh
    // filter and a renderer in the material's colour), under `parent` with
    // an identity local pose; null for a material-only asset.
    Engine::GameObject* Instantiate(Engine::Transform* parent = nullptr) const;
};

struct ModelAsset::Decoded {
    std::optional<ModelAsset> model;
    std::string error;  // empty when decoded
};

}  // namespace AssetBundles
