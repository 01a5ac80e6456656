#pragma once
// Shared unit-sized meshes of the basic shapes, made once per shape and
// segment count, and a helper that makes a game object showing one. Roofs
// and tree tops leave out the faces that always stand on something. Sizes
// come from the object's scale: a floor strip is a Plane scaled to its width
// and length, with enough segments along z for the curved world to bend it.
// Main thread only.

#include "platform/render/Mesh.h"

#include <memory>
#include <string>

namespace Engine {

class GameObject;
class Transform;

enum class PrimitiveType {
    Cube,      // 1 x 1 x 1
    Ramp,      // 1 x 1 x 1, rising along +z
    Cylinder,  // radius 0.5, height 1, upright
    Coin,      // radius 0.5, thickness 0.1, facing along z
    Sphere,    // radius 0.5
    Plane,     // 1 x 1 on the ground, facing up
    Quad,      // 1 x 1 upright, facing -z
    Prism,     // 1 x 1 x 1 gable: ridge along z at the top, open underneath
    Pyramid,   // 1 x 1 x 1, apex at the top, open underneath
    Rungs,     // 1 x 1 on the ground, facing up: one bar across per length segment (sleepers)
};

class Primitives {
public:
    static std::shared_ptr<const Mesh> Get(PrimitiveType type, int lengthSegments = 1);
};

// A game object with a MeshFilter and MeshRenderer for the shape.
GameObject* CreatePrimitive(PrimitiveType type, std::string name = "Primitive", Transform* parent = nullptr,
                            int lengthSegments = 1);

}  // namespace Engine
