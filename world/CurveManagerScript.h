#pragma once
// Keeps the curved, fading shader's parameters on a set of materials every
// frame, so that a scene's bend and fade colour win over whatever a material
// was saved with. The software fill bends the world through the curved-world
// controller instead; the parameters are kept for a shader back end.
// Main thread only. Nothing fails: a null material is skipped.

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/render/Material.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CurveManagerScript : public Engine::Component {
public:
    static constexpr std::string_view kShader = "Custom/DiffusedCurve";

    Engine::Vector4 NearCurve;
    Engine::Vector4 FarCurve;
    float distance = 0.5f;
    Engine::Color FadeoutColor{0.0f, 1.0f, 1.0f, 1.0f};
    std::vector<std::shared_ptr<Engine::Material>> materials;

    void Update() override;
    std::string TypeName() const override { return "CurveManagerScript"; }
};
