#pragma once
// A scene's fog, sky and sunlight, written into the current look when the
// component is enabled and whenever Apply is called (a screen that changes
// the fog changes the fields and applies). The bend belongs to the
// curved-world controller and is left alone. Main thread only.

#include "platform/engine/Component.h"
#include "platform/render/WorldLook.h"

namespace Engine {

class WorldLookSettings : public Component {
public:
    FogSettings fog;
    SkyGradient sky;
    DirectionalLight light;

    void Apply() const;
    void OnEnable() override { Apply(); }
    std::string TypeName() const override { return "WorldLookSettings"; }
};

}  // namespace Engine
