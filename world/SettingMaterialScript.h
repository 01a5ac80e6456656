#pragma once
// Sets the offset, brightness and distance of the plain diffuse shader on a
// set of materials on its first frame, and can swing the offset from one
// side to the other (`ChangeOffset`, driven by the scene), easing by the
// smoothed frame time. The last one started is the instance. Main thread
// only. Nothing fails: a null material is skipped.

#include "platform/engine/Component.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/render/Material.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SettingMaterialScript : public Engine::Component {
public:
    static constexpr std::string_view kShader = "Mobile/Diffuse";
    // The offset swings between these two ends.
    static constexpr float kOffsetReach = 220.0f;

    Engine::Vector4 offset;
    float brightness = 2.78f;
    float distance = 100.0f;
    std::vector<std::shared_ptr<Engine::Material>> materials;
    bool switchDirection = false;

    static inline SettingMaterialScript* instance = nullptr;

    // One easing step of offset.x towards the far end from its side of zero.
    void ChangeOffset();

    void Start() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "SettingMaterialScript"; }
};
