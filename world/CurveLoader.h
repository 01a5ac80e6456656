#pragma once
// The world's look per screen: on the home screen (the menu state) the map's
// bend and thick fog, in every other state the road's bend and thin fog.
// It drives the curved-world controller and the frame's fog density; the
// last one created is the instance. Main thread only. Nothing fails: without
// a curved-world controller or a run controller a load does nothing.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "run/controller/GameState.h"

#include <string>

namespace Engine {
class GameObject;
}

struct CurveSetting {
    // The point the world bends about; none bends it about the main camera.
    Engine::ObjectRef<Engine::GameObject> pivotObject;
    float XBend = 0.0f;
    float YBend = 0.0f;
    float ZBend = 0.0f;
};

class CurveLoader : public Engine::Component {
public:
    CurveSetting mapSetting;
    CurveSetting roadSetting;
    float InGameFogSetting = 0.01f;
    float MapFogSetting = 0.21f;

    static inline CurveLoader* instance = nullptr;

    void LoadSetting(GameState state);

    ~CurveLoader() override;
    void Awake() override;
    std::string TypeName() const override { return "CurveLoader"; }
};
