#pragma once
// A floor piece of the track as the scene carries it: the generator's piece
// state (TrackFloor: lanes, item kinds, the one-shot pass event) plus the
// piece's effects and cached transforms, and the building marker that stands
// on it. Pooled like items, so every field outlives a placement unless
// Reset clears it. Main thread only; nothing fails.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "run/track/TrackFloor.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Transform;
}

class FloorItemScript : public TrackFloor {
public:
    Engine::ObjectRef<Engine::GameObject> playerTransform;
    Engine::Transform* myTransform = nullptr;
    std::vector<std::string> FXList;
    bool isEffectPlayed = false;

    void Reset();

    void Start() override;
    void OnEnable() override;
    std::string TypeName() const override { return "FloorItemScript"; }
};

class BuildingScript : public Engine::Component {
public:
    bool isBuildingActive = false;
    std::int32_t BuildingTemplateIndex = 0;

    // Off its floor piece and no longer placed.
    void Reset();
    std::string TypeName() const override { return "BuildingScript"; }
};
