#pragma once
// The scroll of a picture at a steady speed on game time (water, belts,
// clouds), worked out after everything has moved for the frame. The mesh
// renderer does not shift pictures yet (SDL takes texture coordinates in
// 0..1 only, so a shifted picture needs its triangles split at the wrap), so
// the offset is held here for it. Main thread only. Nothing fails.

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

#include <string>

class MaterialOffsetMovementScript : public Engine::Component {
public:
    bool m_Scrolling = true;
    float m_xSpeed = 0.0f;
    float m_ySpeed = 0.0f;

    // Where the picture stands after `time` seconds.
    Engine::Vector2 OffsetAt(float time) const { return {time * m_xSpeed, time * m_ySpeed}; }
    Engine::Vector2 textureOffset() const { return offset_; }

    void LateUpdate() override;
    std::string TypeName() const override { return "MaterialOffsetMovementScript"; }

private:
    Engine::Vector2 offset_;
};
