#pragma once
// Shrinks an item of a sideways scroll panel by its distance from the
// panel's middle: full size in the middle, 0.8 of it one grid cell away or
// further. Main thread only. Nothing fails: outside a scroll panel or with a
// cell width of 0 the item keeps its size.

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

#include <string>

namespace Engine {
class Transform;
}

class ScaleScrollItem : public Engine::Component {
public:
    float downScale = 0.2f;
    float m_ScaleAnimationArea = 0.0f;
    float cellWidth = 0.0f;
    Engine::Transform* m_ThisTransform = nullptr;
    Engine::Transform* mParentTransform = nullptr;
    Engine::Vector3 m_CachedLocalScale = Engine::Vector3::one();

    void Start() override;
    void Update() override;
    std::string TypeName() const override { return "ScaleScrollItem"; }
};
