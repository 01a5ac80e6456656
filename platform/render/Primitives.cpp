/*
 * Builds the basic shapes as unit meshes and hands out one shared copy per shape and segment
 * count. Primitives::Get looks in a cache first and builds on a miss, either through Mesh's own
 * makers or through Prism, Pyramid and Rungs here, which assemble flat-shaded triangles with
 * AddTriangle and finish by computing bounds. CreatePrimitive puts such a mesh on a new game
 * object and adjusts the renderer for the flat shapes.
 */
#include "platform/render/Primitives.h"

#include "platform/engine/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <map>
#include <utility>

namespace Engine {
namespace {

// Winds each triangle so its front faces away from `inside`: both shapes
// are convex, so that is the outside.
void AddTriangle(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 inside)
{
    Vector3 n = Vector3::Cross(b - a, c - a);
    // The vector from `inside` to the triangle's centre points outwards; a normal against it means
    // the corners run the wrong way, so two are swapped and the normal is turned with them.
    if (Vector3::Dot(n, (a + b + c) * (1.0f / 3.0f) - inside) < 0.0f) {
        std::swap(b, c);
        n = n * -1.0f;
    }
    n = n.normalized();
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    // Corners are not shared between triangles, because each face needs its own normal to look
    // flat.
    m.vertices.push_back({a, n, {0.0f, 1.0f}});
    m.vertices.push_back({b, n, {0.5f, 0.0f}});
    m.vertices.push_back({c, n, {1.0f, 1.0f}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

Mesh Prism(int lengthSegments)
{
    Mesh m;
    const Vector3 inside{0.0f, -0.25f, 0.0f};
    for (float z : {-0.5f, 0.5f}) {
        AddTriangle(m, {-0.5f, -0.5f, z}, {0.0f, 0.5f, z}, {0.5f, -0.5f, z}, inside);
    }
    // The slopes are split along z so a long roof follows the world's bend.
    for (int i = 0; i < lengthSegments; ++i) {
        // With 4 segments the first runs from -0.5 to -0.25 and the last ends at 0.5. A segment's
        // end and the next one's start come from the same formula, so no crack opens between them.
        const float z0 = -0.5f + static_cast<float>(i) / static_cast<float>(lengthSegments);
        const float z1 = -0.5f + static_cast<float>(i + 1) / static_cast<float>(lengthSegments);
        for (float x : {-0.5f, 0.5f}) {
            AddTriangle(m, {x, -0.5f, z0}, {0.0f, 0.5f, z0}, {0.0f, 0.5f, z1}, inside);
            AddTriangle(m, {x, -0.5f, z0}, {0.0f, 0.5f, z1}, {x, -0.5f, z1}, inside);
        }
    }
    m.RecalculateBounds();
    return m;
}

Mesh Pyramid()
{
    Mesh m;
    const Vector3 apex{0.0f, 0.5f, 0.0f};
    const Vector3 inside{0.0f, -0.25f, 0.0f};
    const Vector3 corners[4] = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        AddTriangle(m, corners[i], apex, corners[(i + 1) % 4], inside);
    }
    m.RecalculateBounds();
    return m;
}

// Bars across a unit strip, each a third of its cell deep and centred in it,
// so strips laid end to end keep an even pitch.
Mesh Rungs(int count)
{
    Mesh m;
    const Vector3 below{0.0f, -1.0f, 0.0f};
    const float cell = 1.0f / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        // For a count of 2 a cell is 0.5 deep: the first bar's middle is at -0.25 and it spans
        // about -0.333 to -0.167. The gaps of 0.167 at the strip's ends join with the next strip's
        // to make the 0.333 found between bars.
        const float mid = -0.5f + (static_cast<float>(i) + 0.5f) * cell;
        const float z0 = mid - cell / 6.0f;
        const float z1 = mid + cell / 6.0f;
        AddTriangle(m, {-0.5f, 0.0f, z0}, {-0.5f, 0.0f, z1}, {0.5f, 0.0f, z1}, below);
        AddTriangle(m, {-0.5f, 0.0f, z0}, {0.5f, 0.0f, z1}, {0.5f, 0.0f, z0}, below);
    }
    m.RecalculateBounds();
    return m;
}

}  // namespace

std::shared_ptr<const Mesh> Primitives::Get(PrimitiveType type, int lengthSegments)
{
    static std::map<std::pair<PrimitiveType, int>, std::shared_ptr<const Mesh>> cache;
    // Clamped before the key is made: 0 and 1 share one entry, and the divisions by the count
    // never see zero.
    lengthSegments = std::clamp(lengthSegments, 1, 256);
    const auto key = std::make_pair(type, lengthSegments);
    if (auto it = cache.find(key); it != cache.end()) {
        return it->second;
    }
    Mesh m;
    switch (type) {
    case PrimitiveType::Cube: m = Mesh::Box({1, 1, 1}, lengthSegments); break;
    case PrimitiveType::Ramp: m = Mesh::Ramp({1, 1, 1}, lengthSegments); break;
    case PrimitiveType::Cylinder: m = Mesh::Cylinder(0.5f, 1.0f, 16); break;
    // Coins come by the dozen: twelve sides read as round at track distance.
    case PrimitiveType::Coin: m = Mesh::Coin(0.5f, 0.12f, 12); break;
    case PrimitiveType::Sphere: m = Mesh::Sphere(0.5f, 8, 12); break;
    case PrimitiveType::Plane: m = Mesh::Quad(1, 1, 1, lengthSegments); break;
    case PrimitiveType::Quad: m = Mesh::UprightQuad(1, 1); break;
    case PrimitiveType::Prism: m = Prism(lengthSegments); break;
    case PrimitiveType::Pyramid: m = Pyramid(); break;
    case PrimitiveType::Rungs: m = Rungs(lengthSegments); break;
    }
    auto shared = std::make_shared<const Mesh>(std::move(m));
    // The cache keeps its own reference, so a mesh stays for the whole run even when no object
    // shows it.
    cache.emplace(key, shared);
    return shared;
}

GameObject* CreatePrimitive(PrimitiveType type, std::string name, Transform* parent, int lengthSegments)
{
    GameObject* go = GameObject::Create(std::move(name), parent);
    go->AddComponent<MeshFilter>()->SetMesh(Primitives::Get(type, lengthSegments));
    auto* r = go->AddComponent<MeshRenderer>();
    if (type == PrimitiveType::Plane || type == PrimitiveType::Rungs) {
        r->queue = RenderQueue::kGround;
    }
    if (type == PrimitiveType::Quad) {
        r->doubleSided = true;
    }
    return go;
}

}  // namespace Engine
