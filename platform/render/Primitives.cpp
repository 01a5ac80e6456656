#include "platform/render/Primitives.h"

#include "platform/engine/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <map>
#include <utility>

namespace Engine {

std::shared_ptr<const Mesh> Primitives::Get(PrimitiveType type, int lengthSegments)
{
    static std::map<std::pair<PrimitiveType, int>, std::shared_ptr<const Mesh>> cache;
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
    case PrimitiveType::Coin: m = Mesh::Coin(0.5f, 0.1f, 16); break;
    case PrimitiveType::Sphere: m = Mesh::Sphere(0.5f, 8, 12); break;
    case PrimitiveType::Plane: m = Mesh::Quad(1, 1, 1, lengthSegments); break;
    case PrimitiveType::Quad: m = Mesh::UprightQuad(1, 1); break;
    }
    auto shared = std::make_shared<const Mesh>(std::move(m));
    cache.emplace(key, shared);
    return shared;
}

GameObject* CreatePrimitive(PrimitiveType type, std::string name, Transform* parent, int lengthSegments)
{
    GameObject* go = GameObject::Create(std::move(name), parent);
    go->AddComponent<MeshFilter>()->SetMesh(Primitives::Get(type, lengthSegments));
    auto* r = go->AddComponent<MeshRenderer>();
    if (type == PrimitiveType::Plane) {
        r->queue = RenderQueue::kGround;
    }
    if (type == PrimitiveType::Quad) {
        r->doubleSided = true;
    }
    return go;
}

}  // namespace Engine
