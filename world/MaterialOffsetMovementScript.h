#pragma once
// The scroll of a picture at a steady speed on game time (water, belts,
// clouds), worked out after everything has moved for the frame and written
// as the main picture's offset of its renderer's material, which the 3D
// renderer repeats where it wraps. Main thread only. Nothing fails: without
// a renderer the offset is only held here.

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
