#pragma once
// A see-through, slowly drifting picture (light shafts, haze): on its first
// frame the renderer's colour keeps its tint and takes `alpha`, and the
// picture's offset drifts diagonally with game time on the renderer's
// material, drawn repeating as MaterialOffsetMovementScript's is. Main
// thread only. Nothing fails: without a renderer only the offset is kept.

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

#include <string>

class MaterialAlpha : public Engine::Component {
public:
    float alpha = 255.0f;  // 0..255
    float scrollSpeed = 0.1f;
    Engine::Color col;

    Engine::Vector2 OffsetAt(float time) const
    {
        const float o = time * scrollSpeed * 0.5f;
        return {o, o};
    }
    Engine::Vector2 textureOffset() const { return offset_; }

    void Start() override;
    void Update() override;
    std::string TypeName() const override { return "MaterialAlpha"; }

private:
    Engine::Vector2 offset_;
};
