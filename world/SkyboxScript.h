#pragma once
// The sky preset of the run: the open sky outside, the default one
// everywhere else, written into the frame's sky gradient. The fog takes the
// horizon's colour so distant track fades into the sky rather than into a
// band of another colour. Main thread only. Nothing fails.

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

#include <string>
#include <string_view>

struct SkySettings {
    Engine::Color SkyColor;
    Engine::Color HorizonColor;
    Engine::Color GroundColor;
    float SkyExponent = 1.0f;
    float GroundExponent = 1.0f;
    float Intensity = 1.0f;
};

class SkyboxScript : public Engine::Component {
public:
    // The environment whose sky is the exterior preset.
    static constexpr std::string_view kExteriorEnvironment = "OutsideEnv";

    SkySettings exteriorSetting;
    SkySettings defaultSetting;

    // Any environment but the exterior one (the run also passes "default")
    // gets the default sky.
    void LoadSetting(std::string_view envType);
    void SetMaterial(const SkySettings& setting);

    std::string TypeName() const override { return "SkyboxScript"; }
};
