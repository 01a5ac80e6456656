#pragma once
// Lifts an effect's renderer onto the foreground sorting layer, order 2, on
// its first frame, so a burst draws over the track and items it overlaps.
// Main thread only. Nothing fails: without a renderer nothing changes.

#include "platform/engine/Component.h"

#include <string>

class ParticleSortLayerScript : public Engine::Component {
public:
    static constexpr int kSortingOrder = 2;

    void Start() override;
    std::string TypeName() const override { return "ParticleSortLayerScript"; }
};
