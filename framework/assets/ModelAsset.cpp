/*
 * Converts a model between JSON text and a tree of named nodes, and builds scene objects from that
 * tree. Decode parses the text and passes its "root" and "material" to one Decoder, which checks
 * the values it reads and gives up on the whole document at the first fault. Dump writes the same
 * layout back, so reader and writer must agree on keys and on the order of numbers. Instantiate
 * walks the decoded tree and creates one object per node.
 */
#include "framework/assets/ModelAsset.h"

#include "framework/assets/AssetArchive.h"
#include "platform/engine/GameObject.h"
#include "platform/json/Json.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

#include <cmath>

namespace AssetBundles {
namespace {

using Engine::Json;

// Three numbers of position, three of normal and two of uv, in that order. A change here also
// needs the vertex assembly in Mesh and the list in DumpNode changed.
constexpr std::size_t kFloatsPerVertex = 8;

// Counts what the whole document has used so far, so the bounds hold
// across nodes and not just within one.
struct Budget {
    std::size_t nodes = 0;
    std::size_t vertices = 0;
    std::size_t indices = 0;
};

// Meant for a single document: the budget and the error carry over from call to call, so the next
// document needs a fresh one. Failure travels as an empty result, with the reason left in error.
class Decoder {
public:
    std::string error;

    // Reads a node and, by recursion, its children. A fault in any descendant empties the result
    // all the way up, so no partial tree comes out. "active", "mesh" and "children" may be absent,
    // but a present one must have the right type.
    std::optional<ModelNode> Node(const Json& json, std::size_t depth)
    {
        if (!json.is_object()) {
            return Fail("a node is not an object");
        }
        // Tested before going further down, which bounds the recursion on the stack. The root has
        // depth 0, so with a limit of 4 the depths 0 to 3 pass and a fifth level fails.
        if (depth >= ModelAsset::kMaxDepth) {
            return Fail("nodes nested deeper than " + std::to_string(ModelAsset::kMaxDepth));
        }
        if (++budget_.nodes > ModelAsset::kMaxNodes) {
            return Fail("more than " + std::to_string(ModelAsset::kMaxNodes) + " nodes");
        }
        ModelNode node;
        const auto name = json.find("name");
        if (name == json.end() || !name->is_string() || !IsGoodName(name->get_ref<const std::string&>())) {
            return Fail("a node without a usable name");
        }
        node.name = name->get<std::string>();
        if (const auto active = json.find("active"); active != json.end()) {
            if (!active->is_boolean()) {
                return Fail("\"active\" of " + node.name + " is not true or false");
            }
            node.active = active->get<bool>();
        }
        if (const auto mesh = json.find("mesh"); mesh != json.end()) {
            node.mesh = Mesh(*mesh, node.name);
            if (!node.mesh) {
                return std::nullopt;
            }
        }
        if (const auto children = json.find("children"); children != json.end()) {
            if (!children->is_array()) {
                return Fail("\"children\" of " + node.name + " is not a list");
            }
            for (const Json& child : *children) {
                auto decoded = Node(child, depth + 1);
                if (!decoded) {
                    return std::nullopt;
                }
                node.children.push_back(std::move(*decoded));
            }
        }
        return node;
    }

    std::optional<ModelMaterial> Material(const Json& json)
    {
        if (!json.is_object()) {
            return Fail("the material is not an object");
        }
        ModelMaterial material;
        if (const auto color = json.find("color"); color != json.end()) {
            if (!color->is_array() || color->size() < 3 || color->size() > 4) {
                return Fail("the material's colour is not three or four numbers");
            }
            // Alpha starts at 1, so [0.2, 0.4, 0.6] gives an opaque colour; a fourth number
            // replaces it.
            float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
            for (std::size_t i = 0; i < color->size(); ++i) {
                const auto v = Number((*color)[i]);
                if (!v || *v < 0.0f || *v > 1.0f) {
                    return Fail("the material's colour is out of 0..1");
                }
                c[i] = *v;
            }
            material.color = {c[0], c[1], c[2], c[3]};
        }
        if (const auto texture = json.find("texture"); texture != json.end()) {
            // The same rule as member names: a picture name never reaches outside the data root.
            if (!texture->is_string() || !AssetArchive::IsSafeMemberName(texture->get_ref<const std::string&>())) {
                return Fail("the material's texture is not a safe picture name");
            }
            material.texture = texture->get<std::string>();
        }
        return material;
    }

private:
    // Keeps the first reason and ignores later ones. The returned nullopt converts to whichever
    // optional the caller returns; Mesh returns a pointer, so it drops this value and returns null
    // itself.
    std::nullopt_t Fail(std::string why)
    {
        if (error.empty()) {
            error = std::move(why);
        }
        return std::nullopt;
    }

    static bool IsGoodName(std::string_view name)
    {
        if (name.empty() || name.size() > ModelAsset::kMaxNameBytes) {
            return false;
        }
        for (const char ch : name) {
            // The cast matters where char is signed: the bytes of non-ASCII UTF-8 letters, 0x80
            // and up, would turn negative and be refused as control characters.
            if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) {
                return false;
            }
        }
        return true;
    }

    static std::optional<float> Number(const Json& json)
    {
        if (!json.is_number()) {
            return std::nullopt;
        }
        const double v = json.get<double>();
        // A finite double can still overflow a float.
        if (!std::isfinite(v) || std::fabs(v) > 1e30) {
            return std::nullopt;
        }
        // Cannot become infinite here: a float reaches about 3.4e38, far above the 1e30 bound.
        return static_cast<float>(v);
    }

    // Null means failure, with the reason in error. The list sizes are checked before any number
    // is read: 24 vertex numbers make 3 vertices, 20 are refused as partial, and the indices must
    // come in threes.
    std::shared_ptr<const Engine::Mesh> Mesh(const Json& json, const std::string& owner)
    {
        if (!json.is_object()) {
            Fail("the mesh of " + owner + " is not an object");
            return nullptr;
        }
        const auto vertices = json.find("vertices");
        const auto indices = json.find("indices");
        if (vertices == json.end() || !vertices->is_array() || indices == json.end() || !indices->is_array()) {
            Fail("the mesh of " + owner + " lacks its vertices or indices");
            return nullptr;
        }
        if (vertices->empty() || vertices->size() % kFloatsPerVertex != 0 || indices->empty() ||
            indices->size() % 3 != 0) {
            Fail("the mesh of " + owner + " has a partial vertex or triangle");
            return nullptr;
        }
        const std::size_t vertexCount = vertices->size() / kFloatsPerVertex;
        // Charged to the document's totals before the mesh is allocated, so an oversized list is
        // refused before memory is reserved for its copy.
        budget_.vertices += vertexCount;
        budget_.indices += indices->size();
        if (budget_.vertices > ModelAsset::kMaxVertices || budget_.indices > ModelAsset::kMaxIndices) {
            Fail("the model has too many vertices or triangles");
            return nullptr;
        }
        auto mesh = std::make_shared<Engine::Mesh>();
        mesh->vertices.reserve(vertexCount);
        float f[kFloatsPerVertex];
        for (std::size_t v = 0; v < vertexCount; ++v) {
            for (std::size_t i = 0; i < kFloatsPerVertex; ++i) {
                const auto n = Number((*vertices)[v * kFloatsPerVertex + i]);
                if (!n) {
                    Fail("the mesh of " + owner + " has a vertex that is not a finite number");
                    return nullptr;
                }
                f[i] = *n;
            }
            mesh->vertices.push_back({{f[0], f[1], f[2]}, {f[3], f[4], f[5]}, {f[6], f[7]}});
        }
        mesh->indices.reserve(indices->size());
        for (const Json& index : *indices) {
            // Takes whole, non-negative numbers only, so -1 and 1.5 fail the type test. Comparing
            // at 64 bits before the cast keeps a huge value from wrapping into range. With 3
            // vertices, index 2 passes and 3 fails.
            if (!index.is_number_unsigned() || index.get<std::uint64_t>() >= vertexCount) {
                Fail("the mesh of " + owner + " has an index outside its vertices");
                return nullptr;
            }
            mesh->indices.push_back(static_cast<std::uint32_t>(index.get<std::uint64_t>()));
        }
        // Has to follow the filling of the vertices. The mesh leaves here as const, so this is the
        // last chance to complete it.
        mesh->RecalculateBounds();
        return mesh;
    }

    Budget budget_;
};

// Leaves out what has nothing to say: "active" unless it is false, and an absent mesh or empty
// child list. Node accepts all of these keys missing.
Json DumpNode(const ModelNode& node)
{
    Json json = {{"name", node.name}};
    if (!node.active) {
        json["active"] = false;
    }
    if (node.mesh) {
        Json vertices = Json::array();
        for (const Engine::MeshVertex& v : node.mesh->vertices) {
            for (const float f : {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z, v.uv.x,
                                  v.uv.y}) {
                vertices.push_back(f);
            }
        }
        json["mesh"] = {{"vertices", std::move(vertices)}, {"indices", node.mesh->indices}};
    }
    if (!node.children.empty()) {
        Json children = Json::array();
        for (const ModelNode& child : node.children) {
            children.push_back(DumpNode(child));
        }
        json["children"] = std::move(children);
    }
    return json;
}

// Creates the object under the parent, then its children under its own transform, and returns the
// topmost one. The mesh is passed as a shared pointer, not copied. The model's one material goes
// to each node that has a mesh; without a material the renderer keeps its initial look.
Engine::GameObject* Build(const ModelNode& node, const std::optional<ModelMaterial>& material,
                          Engine::Transform* parent)
{
    Engine::GameObject* object = Engine::GameObject::Create(node.name, parent);
    if (node.mesh) {
        object->AddComponent<Engine::MeshFilter>()->SetMesh(node.mesh);
        auto* renderer = object->AddComponent<Engine::MeshRenderer>();
        if (material) {
            renderer->color = material->color;
            if (!material->texture.empty()) {
                renderer->SetTexture(material->texture);
            }
        }
    }
    for (const ModelNode& child : node.children) {
        Build(child, material, &object->transform());
    }
    // Applied after the components and children exist, so the subtree is complete when it is
    // switched off.
    object->SetActive(node.active);
    return object;
}

}  // namespace

ModelAsset::Decoded ModelAsset::Decode(std::string_view bytes)
{
    const Engine::JsonResult parsed = Engine::JsonIO::Parse(bytes);
    if (!parsed) {
        return {std::nullopt, "not JSON: " + parsed.error};
    }
    const Json& doc = *parsed.value;
    if (!doc.is_object()) {
        return {std::nullopt, "not a model document"};
    }
    Decoder decoder;
    ModelAsset model;
    // Either key may be absent, but a present one must decode: a bad material rejects a document
    // whose root was fine.
    if (const auto root = doc.find("root"); root != doc.end()) {
        model.root = decoder.Node(*root, 0);
        if (!model.root) {
            return {std::nullopt, decoder.error};
        }
    }
    if (const auto material = doc.find("material"); material != doc.end()) {
        model.material = decoder.Material(*material);
        if (!model.material) {
            return {std::nullopt, decoder.error};
        }
    }
    // A material on its own is enough for a valid document; Instantiate then returns null.
    if (!model.root && !model.material) {
        return {std::nullopt, "neither a model nor a material"};
    }
    return {std::move(model), {}};
}

// The colour goes out as four numbers even if it was read from three, so its alpha of 1 is then
// spelled out.
std::string ModelAsset::Dump() const
{
    Json doc = Json::object();
    if (root) {
        doc["root"] = DumpNode(*root);
    }
    if (material) {
        doc["material"] = {{"color", {material->color.r, material->color.g, material->color.b, material->color.a}}};
        if (!material->texture.empty()) {
            doc["material"]["texture"] = material->texture;
        }
    }
    return Engine::JsonIO::Dump(doc);
}

// Leaves the model unchanged, so it can be called again; each call builds a separate tree of
// objects.
Engine::GameObject* ModelAsset::Instantiate(Engine::Transform* parent) const
{
    return root ? Build(*root, material, parent) : nullptr;
}

}  // namespace AssetBundles
