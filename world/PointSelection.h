#pragma once
// A marker for laying out a scene: an editor shows a sphere of radius
// `kRadius` in `color` at its position. The game draws nothing for it and
// it does nothing at run time. Main thread only. Nothing fails.

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

#include <string>

class PointSelection : public Engine::Component {
public:
    static constexpr float kRadius = 0.1f;

    Engine::Color color = Engine::Color::white();

    std::string TypeName() const override { return "PointSelection"; }
};
