#pragma once
// The mesh a game object shows, shared between objects (the primitives are
// shared by every object of their shape). Main thread only.

#include "platform/engine/Component.h"
#include "platform/render/Mesh.h"

#include <memory>

namespace Engine {

class MeshFilter : public Component {
public:
    const std::shared_ptr<const Mesh>& sharedMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
    std::string TypeName() const override { return "MeshFilter"; }

private:
    std::shared_ptr<const Mesh> mesh_;
};

}  // namespace Engine
